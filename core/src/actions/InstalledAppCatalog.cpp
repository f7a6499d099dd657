#include "quorelle/actions/InstalledAppCatalog.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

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

    // Each name is folded once: folding at every comparison made sorting a thousand
    // applications cost as much as reading them.
    std::vector<std::pair<std::string, InstalledApplication>> byFoldedName;
    byFoldedName.reserve(byIdentity.size());
    for (auto& [identity, application] : byIdentity) {
        byFoldedName.emplace_back(caseFolded(application.name), std::move(application));
    }
    std::stable_sort(byFoldedName.begin(), byFoldedName.end(),
                     [](const auto& lhs, const auto& rhs) {
                         return naturalCompareFolded(lhs.first, rhs.first) < 0;
                     });

    std::vector<InstalledApplication> applications;
    applications.reserve(byFoldedName.size());
    for (auto& [foldedName, application] : byFoldedName) {
        applications.push_back(std::move(application));
    }
    return applications;
}

}  // namespace quorelle
