// quorelle-shortcuts list | run NAME
//
// The user's shortcuts are the executable files in the Shortcuts folder inside the shared
// folder. Names come from the configuration, so a name can only ever address a file directly
// inside that folder.

#include <sysexits.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorelle/config/SharedPaths.h"

namespace fs = std::filesystem;

namespace {

// Exit statuses of this tool. Once a script has started, its own status takes their place, so a
// caller can see the same numbers from a script.
constexpr int kUnknownShortcut = 1;
constexpr int kRefusedName = 2;
// The shell's customary status for a command that was found but could not be executed.
constexpr int kNotRunnable = 126;

std::optional<fs::path> shortcutsFolder() {
    const auto shared = quorelle::SharedPaths::applicationSupportDirectory();
    if (!shared) {
        return std::nullopt;
    }
    return *shared / "Shortcuts";
}

bool isRunnableShortcut(const fs::path& path) {
    std::error_code error;
    // The file type matters because directories usually carry the execute permission too. Symbolic
    // links are followed, so a link to an executable file counts, while a dangling one gives false
    // instead of an exception.
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// A name that could leave the folder, or address a hidden file, is never a shortcut.
bool isAcceptableName(std::string_view name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos;
}

int usage() {
    std::cerr << "usage: quorelle-shortcuts list\n"
                 "       quorelle-shortcuts run NAME\n";
    return EX_USAGE;
}

int listShortcuts(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing or unreadable folder sets the error and the loop never runs: the list is empty and
    // the tool still succeeds. An error partway ends the loop, and the names found so far are
    // printed.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (isAcceptableName(name) && isRunnableShortcut(entry->path())) {
            names.push_back(name);
        }
    }
    // Directory order is unspecified. The comparison goes by bytes, so "Zoom" comes before
    // "alarm".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::cout << name << '\n';
    }
    return EXIT_SUCCESS;
}

int runShortcut(const fs::path& folder, const std::string& name) {
    // Must come before the path is joined: an absolute name such as "/bin/sh" would replace the
    // folder altogether.
    if (!isAcceptableName(name)) {
        std::cerr << "quorelle-shortcuts: refusing the shortcut name \"" << name << "\"\n";
        return kRefusedName;
    }
    const fs::path script = folder / name;
    if (!isRunnableShortcut(script)) {
        std::cerr << "quorelle-shortcuts: no shortcut named \"" << name << "\"\n";
        return kUnknownShortcut;
    }
    // The script gets its own path as the only argument. The cast is needed for the signature of
    // execv, which does not modify the strings.
    char* const argv[] = {const_cast<char*>(script.c_str()), nullptr};
    ::execv(script.c_str(), argv);
    // Reached only when execv fails, since success replaces this process. An executable text file
    // without a "#!" line passes the check above and ends up here.
    std::cerr << "quorelle-shortcuts: cannot run \"" << name << "\": " << std::strerror(errno)
              << '\n';
    return kNotRunnable;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // The counts are exact, so a name with spaces must arrive as one quoted argument; otherwise
    // the usage is shown.
    const bool isList = arguments.size() == 1 && arguments[0] == "list";
    const bool isRun = arguments.size() == 2 && arguments[0] == "run";
    if (!isList && !isRun) {
        return usage();
    }
    const std::optional<fs::path> folder = shortcutsFolder();
    if (!folder) {
        std::cerr << "quorelle-shortcuts: the shared folder is unknown (no home folder)\n";
        return EXIT_FAILURE;
    }
    // Not being a list means it is a run with two arguments, so the second one exists.
    return isList ? listShortcuts(*folder) : runShortcut(*folder, arguments[1]);
}
