// quorelle-shortcuts list | run NAME
//
// The user's shortcuts are the executable files in the Shortcuts folder inside the shared
// folder. Names come from the configuration, so a name can only ever address a file directly
// inside that folder, and that folder and the shared folder must be the user's own, with no
// other account able to put a program there.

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

#include "quorelle/config/PrivateFolder.h"
#include "quorelle/config/SharedPaths.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUnknownShortcut = 1;
constexpr int kRefusedName = 2;
constexpr int kRefusedFolder = 3;
// The shell's customary status for a command that was found but could not be executed.
constexpr int kNotRunnable = 126;

// A folder that is missing has no shortcuts; one of another account's, or one others may write
// to, holds programs that would run as this account.
bool isRefused(const fs::path& folder) {
    const std::error_code error = quorelle::checkPrivateFolder(folder);
    if (!error || error == std::errc::no_such_file_or_directory) {
        return false;
    }
    std::cerr << "quorelle-shortcuts: refusing to run anything: "
              << quorelle::folderProblem(folder, error) << '\n';
    return true;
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
    const bool isList = arguments.size() == 1 && arguments[0] == "list";
    const bool isRun = arguments.size() == 2 && arguments[0] == "run";
    if (!isList && !isRun) {
        return usage();
    }
    const std::optional<fs::path> shared = quorelle::SharedPaths::applicationSupportDirectory();
    if (!shared) {
        std::cerr << "quorelle-shortcuts: the shared folder is unknown (no home folder)\n";
        return EXIT_FAILURE;
    }
    const fs::path folder = *shared / quorelle::SharedPaths::kShortcutsFolderName;
    if (isRefused(*shared) || isRefused(folder)) {
        return kRefusedFolder;
    }
    return isList ? listShortcuts(folder) : runShortcut(folder, arguments[1]);
}
