#include "DesktopEntryWindowMatcher.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "DesktopId.h"
#include "TerminalWindowClasses.h"

namespace quorelle {

namespace {

struct DesktopEntry {
    std::string identifier;
    std::string startupWMClass;
    bool isTerminalEmulator;
};

bool inTerminalEmulatorCategory(GDesktopAppInfo* info) {
    const char* categories = g_desktop_app_info_get_categories(info);
    if (categories == nullptr) {
        return false;
    }
    g_auto(GStrv) names = g_strsplit(categories, ";", -1);
    return g_strv_contains(names, "TerminalEmulator");
}

// ASCII only, whatever the locale: WM_CLASS and desktop-file ids are ASCII in practice, and a
// locale's own rules (Turkish dotless i) must not decide a match.
std::string folded(std::string_view name) {
    std::string result(name);
    std::transform(result.begin(), result.end(), result.begin(), g_ascii_tolower);
    return result;
}

// Every entry GIO would launch by its id, including those the menus do not show: their
// windows are applications all the same.
std::vector<DesktopEntry> installedEntries() {
    std::vector<DesktopEntry> entries;
    g_autolist(GAppInfo) applications = g_app_info_get_all();
    for (GList* item = applications; item != nullptr; item = item->next) {
        auto* info = static_cast<GAppInfo*>(item->data);
        const char* desktopId = g_app_info_get_id(info);
        if (desktopId == nullptr || !G_IS_DESKTOP_APP_INFO(info)) {
            continue;
        }
        GDesktopAppInfo* entry = G_DESKTOP_APP_INFO(info);
        const char* startupWMClass = g_desktop_app_info_get_startup_wm_class(entry);
        entries.push_back({applicationIdentifier(desktopId),
                           startupWMClass != nullptr ? startupWMClass : "",
                           inTerminalEmulatorCategory(entry)});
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
