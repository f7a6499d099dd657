/*
 * Answers with the applications and browser that the test has set.
 */
#pragma once

#include <optional>
#include <vector>

#include "quorelle/ports/ApplicationSources.h"

namespace quorelle::test {

class FakeApplicationSources : public ApplicationSources {
  public:
    std::vector<std::vector<InstalledApplication>> applicationsBySource() override {
        // Lets a test tell a fresh scan from a remembered result; asking for the browser is not
        // counted.
        ++scans;
        return sources;
    }
    std::optional<InstalledApplication> webBrowser() override { return browser; }

    std::vector<std::vector<InstalledApplication>> sources;
    std::optional<InstalledApplication> browser;
    int scans = 0;
};

}  // namespace quorelle::test
