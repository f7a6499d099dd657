/*
 * Splits $PATH into folders at construction and keeps the set of names found in each. A lookup
 * walks the folders in order, skips those whose listing lacks the name and tests the file itself
 * in the others. The listings are not refreshed, so a program added to a listed folder later is
 * not found by the same object.
 */
#include "ExecutableSearchPath.h"

#include <glib.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace quorelle {

namespace {

namespace fs = std::filesystem;

// GLib's own search path when $PATH is unset.
constexpr std::string_view kDefaultSearchPath = "/bin:/usr/bin:.";

std::optional<std::unordered_set<std::string>> namesIn(const std::string& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        return std::nullopt;
    }
    std::unordered_set<std::string> names;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        names.insert(entries->path().filename().string());
    }
    // A failed step also ends the loop. A partial listing would hide programs that are there, so
    // it counts as no listing.
    if (error) {
        return std::nullopt;
    }
    return names;
}

bool isExecutableFile(const std::string& path) {
    return g_file_test(path.c_str(), G_FILE_TEST_IS_EXECUTABLE) &&
           !g_file_test(path.c_str(), G_FILE_TEST_IS_DIR);
}

}  // namespace

ExecutableSearchPath::ExecutableSearchPath() {
    const char* variable = g_getenv("PATH");
    const std::string_view searchPath = variable != nullptr ? variable : kDefaultSearchPath;
    std::size_t start = 0;
    // The bound includes the size so that a trailing colon still yields its empty element: "/bin:"
    // has size 5, and the second round starts at 5 and adds ".".
    while (start <= searchPath.size()) {
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        // An empty element is the current folder.
        std::string folder(end == start ? "." : searchPath.substr(start, end - start));
        auto names = namesIn(folder);
        folders_.push_back({std::move(folder), std::move(names)});
        start = end + 1;
    }
}

bool ExecutableSearchPath::finds(const std::string& program) const {
    if (program.find('/') != std::string::npos) {
        return isExecutableFile(program);
    }
    for (const Folder& folder : folders_) {
        if (folder.names && !folder.names->contains(program)) {
            continue;
        }
        // A listed name may still be a folder or lack the execute permission, so the search goes
        // on after a failed test.
        if (isExecutableFile(folder.path + "/" + program)) {
            return true;
        }
    }
    return false;
}

}  // namespace quorelle
