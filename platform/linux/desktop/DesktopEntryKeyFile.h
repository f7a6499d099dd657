#pragma once

#include <glib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ExecutableSearchPath.h"

namespace quorelle {

// The desktops the menus are shown on, from $XDG_CURRENT_DESKTOP.
std::vector<std::string> currentDesktops();

// A desktop entry read with GLib's key-file parser, for what decides whether the desktop's
// menus list it and under which name. The rules are those of GIO's GDesktopAppInfo, which
// also prepares everything needed to launch an entry: too much work for a list of a thousand
// entries that is read while the user waits.
class DesktopEntryKeyFile {
  public:
    // None when the file cannot be read as a key file. Desktop entries are anybody's files:
    // only a regular file of at most 1 MiB is read, and opening one never waits (a named pipe
    // would hold its reader for ever, a huge file fill its memory).
    static std::optional<DesktopEntryKeyFile> load(const std::filesystem::path& path);

    // An application entry whose programs are installed and that is not removed (Hidden):
    // one that GIO would launch by its id, whether the menus show it or not.
    bool isLaunchable(const ExecutableSearchPath& programs) const;
    // An application entry whose programs are installed, neither removed (Hidden) nor kept
    // out of the menus (NoDisplay, OnlyShowIn, NotShowIn).
    bool isShown(const ExecutableSearchPath& programs,
                 const std::vector<std::string>& desktops) const;
    // X-GNOME-FullName, else Name, in the user's language.
    std::string displayName() const;
    // The Icon key: a theme icon's name or an image file's path; empty when there is none.
    std::string iconName() const;
    // The StartupWMClass key; empty when there is none.
    std::string startupWMClass() const;
    // Whether the Categories key names `category`.
    bool isInCategory(const std::string& category) const;

  private:
    using KeyFile = std::unique_ptr<GKeyFile, decltype(&g_key_file_unref)>;

    explicit DesktopEntryKeyFile(KeyFile keyFile) : keyFile_(std::move(keyFile)) {}

    bool isApplication() const;
    bool hasInstalledPrograms(const ExecutableSearchPath& programs) const;
    bool isShownOn(const std::vector<std::string>& desktops) const;

    bool hasKey(const char* key) const;
    bool hasLocalisedKey(const char* key) const;
    bool booleanValue(const char* key) const;
    std::optional<std::string> stringValue(const char* key) const;
    std::optional<std::string> localeStringValue(const char* key) const;
    std::optional<std::vector<std::string>> listValue(const char* key) const;

    KeyFile keyFile_;
};

}  // namespace quorelle
