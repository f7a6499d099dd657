#pragma once

#include <vector>

#include "quorelle/ports/ApplicationSources.h"
#include "quorelle/ports/InstalledApplication.h"

namespace quorelle {

// The applications the user can open, for the action picker and for finding an application
// by name. Nothing is cached: every call reads the sources again.
class InstalledAppCatalog {
  public:
    explicit InstalledAppCatalog(ApplicationSources& sources) : sources_(sources) {}

    // One entry per identity, the later source winning, the web browser always present;
    // sorted by name as a person reads it (letter case ignored, numbers by their value).
    std::vector<InstalledApplication> loadApplications() const;

  private:
    ApplicationSources& sources_;
};

}  // namespace quorelle
