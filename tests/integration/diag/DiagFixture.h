/*
 * Gives the diagnostic tests what they need to run the program and read its answer: paths to
 * samples and temporary files, a process call, and parsing of line-by-line JSON output. A test
 * usually gets a path, passes it to runDiag and filters the parsed lines by event.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/ProcessRunner.h"
#include "support/ReadFile.h"
#include "support/TemporaryDirectory.h"

namespace quorelle::test {

// Runs the built quorelle-diag as a real process, with files in a fresh temporary folder.
class DiagFixture : public ::testing::Test {
  protected:
    static ProcessResult runDiag(const std::vector<std::string>& arguments,
                                 std::string_view standardInput = {}) {
        return runProcess(QUORELLE_DIAG_PATH, arguments, standardInput);
    }

    static std::string samplePath(std::string_view name) {
        const char* sourceDir = std::getenv("QUORELLE_SOURCE_DIR");
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded and the code goes on; the fallback below keeps a null pointer out of the path.
        EXPECT_NE(sourceDir, nullptr) << "QUORELLE_SOURCE_DIR is not set";
        return (std::filesystem::path(sourceDir ? sourceDir : ".") / "samples" / name).string();
    }

    std::string writeFile(std::string_view name, std::string_view content) const {
        const std::filesystem::path path = folder_.path() / name;
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path reaches another process.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // Holds as long as no test writes a file of this name.
    std::string missingPath() const { return (folder_.path() / "missing.json").string(); }

    // Each output line parsed on its own, keeping the members in their written order.
    static std::vector<nlohmann::ordered_json> jsonLines(const std::string& text) {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);) {
            // A blank or malformed line throws, which fails the test that called this.
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }

    static std::vector<nlohmann::ordered_json> linesOfEvent(
        const std::vector<nlohmann::ordered_json>& lines, std::string_view event) {
        std::vector<nlohmann::ordered_json> matching;
        for (const auto& line : lines) {
            if (line.at("event") == event) {
                matching.push_back(line);
            }
        }
        return matching;
    }

  private:
    TemporaryDirectory folder_;
};

}  // namespace quorelle::test
