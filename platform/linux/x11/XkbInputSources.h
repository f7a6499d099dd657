#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XcbConnection.h"
#include "XkbRulesNamesProperty.h"
#include "quorelle/ports/InputSources.h"

namespace quorelle {

// The keyboard layouts of an X11 session as XKB groups: the layouts the session was set up
// with (as setxkbmap records them on the root window), the layout of the locked group, and
// locking another group to switch.
class XkbInputSources final : public InputSources {
  public:
    // Null when no X server answers or it lacks the keyboard extension.
    static std::unique_ptr<XkbInputSources> connect(
        const std::optional<std::string>& displayName = std::nullopt);

    std::vector<std::string> selectableSourceIdentifiers() override;
    std::optional<std::string> currentSourceIdentifier() override;
    void select(const std::string& identifier) override;

  private:
    XkbInputSources(XcbConnection connection, XkbRulesNamesProperty rulesNames);

    XcbConnection connection_;
    XkbRulesNamesProperty rulesNames_;
};

}  // namespace quorelle
