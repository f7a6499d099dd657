#pragma once

#include "quorelle/ports/ApplicationSources.h"

namespace quorelle {

// The "applications" folders of the XDG data directories, least important first: those of
// $XDG_DATA_DIRS in reverse order, then the one of $XDG_DATA_HOME. Each folder's desktop
// entries are read by GIO's rules, sub-folders included; entries the desktop would not show in
// its menus are left out. An entry also hides every entry with the same desktop-file id in less
// important folders, even when it is not shown itself: that is how a user removes a system
// application from the menus (Hidden=true or NoDisplay=true in a copy of their own).
class GioApplicationSources : public ApplicationSources {
  public:
    std::vector<std::vector<InstalledApplication>> applicationsBySource() override;
    // The default handler of "https" addresses.
    std::optional<InstalledApplication> webBrowser() override;
};

}  // namespace quorelle
