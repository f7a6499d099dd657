#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "quorelle/ports/LoginItems.h"

namespace quorelle {

// Opening at login through the desktop's autostart folder: the application is registered
// while its entry exists and is not hidden. Registering never needs approval here.
class XdgAutostartLoginItems : public LoginItems {
  public:
    // What the entry passes to the application, so that it knows it was opened at login.
    static constexpr const char* kLoginItemArgument = "--login-item";
    // The installed application icon (hicolor theme), so that session managers that list
    // autostart entries show Quorelle's own icon.
    static constexpr const char* kIconName = "app.quorelle.Quorelle";

    // $XDG_CONFIG_HOME/autostart/quorelle.desktop, else ~/.config/autostart/quorelle.desktop;
    // none when neither is an absolute location.
    static std::optional<std::filesystem::path> entryPath(
        const std::optional<std::string>& xdgConfigHome, const std::optional<std::string>& home);

    XdgAutostartLoginItems(std::filesystem::path entryFile,
                           std::filesystem::path applicationExecutable);

    LoginItemStatus status() const override;
    std::optional<std::string> registerApplication() override;
    std::optional<std::string> unregisterApplication() override;

  private:
    std::string entryContents() const;

    std::filesystem::path entryFile_;
    std::filesystem::path applicationExecutable_;
};

}  // namespace quorelle
