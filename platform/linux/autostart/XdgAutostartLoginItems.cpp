/*
 * Keeps the application's autostart entry, with the file itself as the only record: nothing is
 * cached, so changes made by the desktop or the user show at the next status call. Registering
 * writes the whole entry anew, which also drops a Hidden=true left in it, and unregistering
 * deletes the file. Reading looks only for the Hidden key, so an entry with a different Exec line
 * still counts as enabled. Failures come back as message text, and no value means success.
 */
#include "XdgAutostartLoginItems.h"

#include <fstream>
#include <string_view>
#include <system_error>

#include "quorelle/config/AtomicFile.h"

namespace quorelle {

namespace {

constexpr std::string_view kEntryGroup = "[Desktop Entry]";

// Unset, empty and relative values all give none, which lets entryPath fall through to its next
// choice.
std::optional<std::filesystem::path> absoluteLocation(const std::optional<std::string>& value) {
    if (!value || !std::filesystem::path(*value).is_absolute()) {
        return std::nullopt;
    }
    return std::filesystem::path(*value);
}

// One argument of an Exec line: quoted as a whole, with the characters that are special
// inside quotes backslash-escaped, then with the escapes of a desktop-file string value
// (backslash doubled) and of field codes (percent doubled).
std::string execArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (char character : argument) {
        switch (character) {
            case '"':
            case '`':
            case '$':
                // The literal stands for two backslashes, so $ is written as \\$. Reading the
                // string value turns that into \$, and reading the quotes turns it into a plain $.
                quoted += "\\\\";
                quoted += character;
                break;
            case '\\':
                // One backslash becomes four: the string value halves them to two, and the quotes
                // to one.
                quoted += "\\\\\\\\";
                break;
            case '%':
                quoted += "%%";
                break;
            default:
                quoted += character;
        }
    }
    return quoted + "\"";
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// True when the entry's main group says Hidden=true, which means the user deleted the entry
// as far as the desktop is concerned.
bool isHidden(std::istream& entry) {
    bool inEntryGroup = false;
    std::string line;
    while (std::getline(entry, line)) {
        const std::string_view text = trimmed(line);
        if (text.starts_with('[')) {
            // Any group header switches the flag, so a Hidden key in a later group, such as a
            // desktop action's, is not taken for the entry's own.
            inEntryGroup = text == kEntryGroup;
            continue;
        }
        const auto equals = text.find('=');
        if (!inEntryGroup || equals == std::string_view::npos) {
            continue;
        }
        if (trimmed(text.substr(0, equals)) == "Hidden") {
            // The first Hidden key of the group decides, and only the exact lower-case word true
            // hides the entry.
            return trimmed(text.substr(equals + 1)) == "true";
        }
    }
    return false;
}

}  // namespace

std::optional<std::filesystem::path> XdgAutostartLoginItems::entryPath(
    const std::optional<std::string>& xdgConfigHome, const std::optional<std::string>& home) {
    constexpr const char* kEntryName = "quorelle.desktop";
    if (auto configHome = absoluteLocation(xdgConfigHome)) {
        return *configHome / "autostart" / kEntryName;
    }
    if (auto homeFolder = absoluteLocation(home)) {
        return *homeFolder / ".config" / "autostart" / kEntryName;
    }
    return std::nullopt;
}

XdgAutostartLoginItems::XdgAutostartLoginItems(std::filesystem::path entryFile,
                                               std::filesystem::path applicationExecutable)
    : entryFile_(std::move(entryFile)), applicationExecutable_(std::move(applicationExecutable)) {}

LoginItemStatus XdgAutostartLoginItems::status() const {
    std::ifstream entry(entryFile_);
    // A file that is missing or cannot be opened counts as not registered.
    if (!entry || isHidden(entry)) {
        return LoginItemStatus::notRegistered;
    }
    return LoginItemStatus::enabled;
}

std::optional<std::string> XdgAutostartLoginItems::registerApplication() {
    std::error_code error;
    // A folder that already exists is no error here, so registering again simply rewrites the
    // entry.
    std::filesystem::create_directories(entryFile_.parent_path(), error);
    if (!error) {
        error = writeFileAtomically(entryFile_, entryContents());
    }
    if (error) {
        return error.message();
    }
    return std::nullopt;
}

std::optional<std::string> XdgAutostartLoginItems::unregisterApplication() {
    std::error_code error;
    // Removing a file that does not exist sets no error, so unregistering twice succeeds.
    std::filesystem::remove(entryFile_, error);
    if (error) {
        return error.message();
    }
    return std::nullopt;
}

std::string XdgAutostartLoginItems::entryContents() const {
    // An executable at /opt/my app/run gives Exec="/opt/my app/run" --login-item. The quotes keep
    // the path one argument despite its space.
    return std::string(kEntryGroup) + "\nType=Application\nName=Quorelle\nIcon=" + kIconName +
           "\nExec=" + execArgument(applicationExecutable_.string()) + " " + kLoginItemArgument +
           "\n";
}

}  // namespace quorelle
