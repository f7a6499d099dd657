#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "WindowIdentity.h"

namespace quorelle {

// Finds the installed application a window belongs to from the window's WM_CLASS, trying in
// this order: an entry whose StartupWMClass is the window's class or instance name, an entry
// whose desktop-file id is one of them, and an entry with a reverse-DNS id whose last
// component is one of them (class "Nautilus" for org.gnome.Nautilus). Names compare without
// regard to ASCII letter case, because programs rarely capitalise WM_CLASS the way their
// desktop file is named ("Firefox-esr" for firefox-esr.desktop). Where several entries fit
// equally, the one whose id sorts first wins, so the answer never depends on reading order.
//
// The kind comes from the terminals known by their window names (terminalKindOfWindow), else
// from the entry: one in the TerminalEmulator category is a terminal.
//
// The installed entries are read once, at construction. A copy is a WindowResolver.
class DesktopEntryWindowMatcher {
  public:
    DesktopEntryWindowMatcher();

    WindowApplication resolve(const WindowIdentity& window) const;
    WindowApplication operator()(const WindowIdentity& window) const { return resolve(window); }

  private:
    // Folded name → application identifier.
    using Index = std::map<std::string, std::string>;

    static std::optional<std::string> lookUp(const Index& index, const WindowIdentity& window);
    std::optional<std::string> identifierOf(const WindowIdentity& window) const;

    Index byStartupWMClass_;
    Index byIdentifier_;
    Index byLastComponent_;
    std::set<std::string> terminalEmulators_;
};

}  // namespace quorelle
