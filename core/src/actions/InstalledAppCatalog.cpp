#include "quorelle/actions/InstalledAppCatalog.h"

#include <algorithm>
#include <map>
#include <string>

#include "quorelle/actions/TextOrdering.h"

namespace quorelle {

std::vector<InstalledApplication> InstalledAppCatalog::loadApplications() const {
    std::map<std::string, InstalledApplication> byIdentity;
    const auto store = [&byIdentity](const InstalledApplication& application) {
        byIdentity.insert_or_assign(application.id(), application);
    };
    for (const auto& source : sources_.applicationsBySource()) {
        std::for_each(source.begin(), source.end(), store);
    }
    // The browser is listed even where no source holds it, and wins over a scanned entry.
    if (const auto browser = sources_.webBrowser()) {
        store(*browser);
    }

    std::vector<InstalledApplication> applications;
    applications.reserve(byIdentity.size());
    for (auto& [identity, application] : byIdentity) {
        applications.push_back(std::move(application));
    }
    std::stable_sort(applications.begin(), applications.end(),
                     [](const InstalledApplication& lhs, const InstalledApplication& rhs) {
                         return caseInsensitiveCompare(lhs.name, rhs.name) < 0;
                     });
    return applications;
}

}  // namespace quorelle
