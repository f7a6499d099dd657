#include "DesktopEntryWindowMatcher.h"

#include <glib.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "DesktopEntryFiles.h"
#include "DesktopEntryKeyFile.h"
#include "DesktopId.h"
#include "ExecutableSearchPath.h"
#include "TerminalWindowClasses.h"

namespace quorelle {

namespace {

struct DesktopEntry {
    std::string identifier;
    std::string startupWMClass;
    bool isTerminalEmulator;
};

// ASCII only, whatever the locale: WM_CLASS and desktop-file ids are ASCII in practice, and a
// locale's own rules (Turkish dotless i) must not decide a match.
std::string folded(std::string_view name) {
    std::string result(name);
    std::transform(result.begin(), result.end(), result.begin(), g_ascii_tolower);
    return result;
}

// Every entry GIO would launch by its id, including those the menus do not show: their
// windows are applications all the same. Read as the catalogue reads them, not through
// g_app_info_get_all(), which opens every file it finds and waits on a named pipe for ever.
std::vector<DesktopEntry> installedEntries() {
    std::vector<DesktopEntry> entries;
    const ExecutableSearchPath programs;
    for (const std::vector<DesktopEntryFile>& folder : desktopEntryFilesByFolder()) {
        for (const DesktopEntryFile& file : folder) {
            const auto entry = DesktopEntryKeyFile::load(file.path);
            if (entry && entry->isLaunchable(programs)) {
                entries.push_back({applicationIdentifier(file.desktopId), entry->startupWMClass(),
                                   entry->isInCategory("TerminalEmulator")});
            }
        }
    }
    std::sort(entries.begin(), entries.end(), [](const DesktopEntry& lhs, const DesktopEntry& rhs) {
        return lhs.identifier < rhs.identifier;
    });
    return entries;
}

std::string_view lastComponent(std::string_view identifier) {
    const std::size_t dot = identifier.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : identifier.substr(dot + 1);
}

}  // namespace

DesktopEntryWindowMatcher::DesktopEntryWindowMatcher() {
    for (const DesktopEntry& entry : installedEntries()) {
        // Entries come sorted, so emplace keeps the first id for each name.
        if (!entry.startupWMClass.empty()) {
            byStartupWMClass_.emplace(folded(entry.startupWMClass), entry.identifier);
        }
        byIdentifier_.emplace(folded(entry.identifier), entry.identifier);
        if (entry.isTerminalEmulator) {
            terminalEmulators_.insert(entry.identifier);
        }
        if (const std::string_view component = lastComponent(entry.identifier);
            !component.empty()) {
            byLastComponent_.emplace(folded(component), entry.identifier);
        }
    }
}

WindowApplication DesktopEntryWindowMatcher::resolve(const WindowIdentity& window) const {
    WindowApplication application{identifierOf(window)};
    if (const auto kind = terminalKindOfWindow(window)) {
        application.kind = *kind;
    } else if (application.identifier && terminalEmulators_.contains(*application.identifier)) {
        application.kind = ApplicationKind::terminal;
    }
    return application;
}

std::optional<std::string> DesktopEntryWindowMatcher::identifierOf(
    const WindowIdentity& window) const {
    for (const Index* index : {&byStartupWMClass_, &byIdentifier_, &byLastComponent_}) {
        if (auto identifier = lookUp(*index, window)) {
            return identifier;
        }
    }
    return std::nullopt;
}

std::optional<std::string> DesktopEntryWindowMatcher::lookUp(const Index& index,
                                                             const WindowIdentity& window) {
    for (const std::string* name : {&window.className, &window.instanceName}) {
        if (const auto match = index.find(folded(*name)); match != index.end()) {
            return match->second;
        }
    }
    return std::nullopt;
}

}  // namespace quorelle
