// Feeds what other programs control when the desktop's applications are listed and windows
// matched to them: a desktop entry's text, and the WM_CLASS names a window gives itself.
//
// Input: the window's instance name on the first line, its class name on the second, and the
// text of a desktop entry after them.

#include <gio/gio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "DesktopEntryKeyFile.h"
#include "DesktopEntryWindowMatcher.h"
#include "DesktopId.h"
#include "FuzzCheck.h"

namespace {

using namespace quorelle;
using fuzz::require;

struct InstalledEntry {
    std::string_view identifier;
    std::string_view text;
};

// A few entries as distributions install them, so that every way of matching has something
// to find. Their programs are started through env, which every system has: GIO leaves out an
// entry whose program is missing.
constexpr std::array kInstalledEntries{
    InstalledEntry{"org.gnome.Nautilus",
                   "[Desktop Entry]\nType=Application\nName=Files\n"
                   "Exec=env nautilus --new-window %U\nIcon=org.gnome.Nautilus\n"},
    InstalledEntry{"firefox-esr",
                   "[Desktop Entry]\nType=Application\nName=Firefox ESR\n"
                   "Exec=env /usr/lib/firefox-esr/firefox-esr %u\n"
                   "StartupWMClass=Firefox-esr\nIcon=firefox-esr\n"},
    InstalledEntry{"code",
                   "[Desktop Entry]\nType=Application\nName=Visual Studio Code\n"
                   "Exec=env /usr/share/code/code %F\nStartupWMClass=Code\nIcon=vscode\n"},
    InstalledEntry{"libreoffice-writer",
                   "[Desktop Entry]\nType=Application\nName=LibreOffice Writer\n"
                   "Exec=env libreoffice --writer %U\nStartupWMClass=libreoffice-writer\n"},
};

// The installed entries live in a folder of their own for the whole run; the desktop's own
// entries are kept out so that every run matches against the same list.
std::filesystem::path installEntries() {
    char folder[] = "/tmp/quorelle-fuzz-desktop-XXXXXX";
    require(mkdtemp(folder) != nullptr, "a scratch folder can be made");
    const std::filesystem::path root(folder);
    std::filesystem::create_directories(root / "applications");
    for (const InstalledEntry& entry : kInstalledEntries) {
        std::ofstream(root / "applications" / desktopId(entry.identifier)) << entry.text;
    }
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    setenv("XDG_DATA_DIRS", (root / "none").c_str(), 1);
    return root;
}

struct Fixture {
    std::filesystem::path root = installEntries();
    DesktopEntryWindowMatcher matcher;
    ExecutableSearchPath programs;

    ~Fixture() { std::filesystem::remove_all(root); }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

bool isInstalled(const std::string& identifier) {
    return std::any_of(
        kInstalledEntries.begin(), kInstalledEntries.end(),
        [&identifier](const InstalledEntry& entry) { return entry.identifier == identifier; });
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), g_ascii_toupper);
    return result;
}

std::string_view takeLine(std::string_view& input) {
    const std::size_t end = std::min(input.find('\n'), input.size());
    const std::string_view line = input.substr(0, end);
    input.remove_prefix(std::min(end + 1, input.size()));
    return line;
}

void checkWindowMatching(std::string_view instanceName, std::string_view className) {
    const WindowIdentity window{std::string(instanceName), std::string(className), std::nullopt};
    const std::optional<std::string> application = fixture().matcher.resolve(window).identifier;
    require(!application || isInstalled(*application), "a window matches an installed entry");
    const WindowIdentity shouting{upperCase(instanceName), upperCase(className), std::nullopt};
    require(fixture().matcher.resolve(shouting).identifier == application,
            "window names match without regard to case");
    require(applicationIdentifier(desktopId(className)) == className,
            "an application identifier survives its desktop-file id");
}

// The entry text goes through a memory file: GLib reads key files by path, and the fuzzer
// leaves nothing on disk.
void checkEntry(std::string_view text) {
    const int file = memfd_create("entry.desktop", MFD_CLOEXEC);
    require(file >= 0, "a memory file can be made");
    require(write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size()),
            "the entry is written whole");
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    if (const auto entry = DesktopEntryKeyFile::load(path)) {
        entry->isShown(fixture().programs, {"GNOME", "KDE"});
        const std::string name = entry->displayName();
        const std::string icon = entry->iconName();
        require(g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr),
                "a display name is UTF-8");
        require(g_utf8_validate(icon.data(), static_cast<gssize>(icon.size()), nullptr),
                "an icon name is UTF-8");
    }
    close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view instanceName = takeLine(input);
    const std::string_view className = takeLine(input);
    checkWindowMatching(instanceName, className);
    checkEntry(input);
    return 0;
}
