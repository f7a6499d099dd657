#pragma once

#include <optional>
#include <vector>

#include "quorelle/ports/InstalledApplication.h"

namespace quorelle {

// Where installed applications are found: the platform's application folders (or desktop
// entry folders), each read in full.
class ApplicationSources {
  public:
    virtual ~ApplicationSources() = default;

    // The applications of each source that exists, sources in ascending priority: a later
    // source's entry replaces an earlier one with the same identity.
    virtual std::vector<std::vector<InstalledApplication>> applicationsBySource() = 0;
    // The system web browser, which the catalogue always lists.
    virtual std::optional<InstalledApplication> webBrowser() = 0;
};

}  // namespace quorelle
