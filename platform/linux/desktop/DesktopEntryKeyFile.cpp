#include "DesktopEntryKeyFile.h"

#include <gio/gdesktopappinfo.h>

#include <algorithm>
#include <string_view>

#include "quorelle/config/FileContents.h"

namespace quorelle {

namespace {

constexpr const char* kGroup = G_KEY_FILE_DESKTOP_GROUP;

std::string ownedString(gchar* value) {
    g_autofree gchar* owned = value;
    return owned;
}

bool contains(const std::vector<std::string>& values, const std::string& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The program an Exec line starts; none when the line does not parse as GLib's shell syntax.
std::optional<std::string> programOf(const std::string& commandLine) {
    g_auto(GStrv) arguments = nullptr;
    if (!g_shell_parse_argv(commandLine.c_str(), nullptr, &arguments, nullptr)) {
        return std::nullopt;
    }
    return arguments[0];
}

}  // namespace

std::vector<std::string> currentDesktops() {
    const char* value = g_getenv("XDG_CURRENT_DESKTOP");
    g_auto(GStrv) names = g_strsplit(value != nullptr ? value : "", G_SEARCHPATH_SEPARATOR_S, 0);
    return {names, names + g_strv_length(names)};
}

std::optional<DesktopEntryKeyFile> DesktopEntryKeyFile::load(const std::filesystem::path& path) {
    std::string contents;
    if (readFileContents(path, contents)) {
        return std::nullopt;
    }
    KeyFile keyFile(g_key_file_new(), &g_key_file_unref);
    if (!g_key_file_load_from_data(keyFile.get(), contents.data(), contents.size(), G_KEY_FILE_NONE,
                                   nullptr)) {
        return std::nullopt;
    }
    return DesktopEntryKeyFile(std::move(keyFile));
}

bool DesktopEntryKeyFile::isLaunchable(const ExecutableSearchPath& programs) const {
    return isApplication() && hasInstalledPrograms(programs) && !booleanValue("Hidden");
}

bool DesktopEntryKeyFile::isShown(const ExecutableSearchPath& programs,
                                  const std::vector<std::string>& desktops) const {
    return isLaunchable(programs) && !booleanValue("NoDisplay") && isShownOn(desktops);
}

std::string DesktopEntryKeyFile::displayName() const {
    if (auto fullName = localeStringValue("X-GNOME-FullName")) {
        return *std::move(fullName);
    }
    if (auto name = localeStringValue("Name")) {
        return *std::move(name);
    }
    // A nameless entry is named by GIO, in the user's language.
    g_autoptr(GDesktopAppInfo) info = g_desktop_app_info_new_from_keyfile(keyFile_.get());
    return info != nullptr ? g_app_info_get_display_name(G_APP_INFO(info)) : "";
}

// As GIO reads it: a theme icon's name loses an image file's extension, a path stays a path.
std::string DesktopEntryKeyFile::iconName() const {
    std::string icon = localeStringValue("Icon").value_or("");
    if (icon.empty() || icon.front() == '/') {
        return icon;
    }
    for (const std::string_view extension : {".png", ".svg", ".xpm"}) {
        if (icon.ends_with(extension)) {
            icon.resize(icon.size() - extension.size());
            break;
        }
    }
    return icon;
}

std::string DesktopEntryKeyFile::startupWMClass() const {
    return stringValue("StartupWMClass").value_or("");
}

bool DesktopEntryKeyFile::isInCategory(const std::string& category) const {
    const auto categories = listValue("Categories");
    return categories && contains(*categories, category);
}

bool DesktopEntryKeyFile::isApplication() const {
    g_autofree gchar* startGroup = g_key_file_get_start_group(keyFile_.get());
    return startGroup != nullptr && std::string_view(startGroup) == kGroup &&
           stringValue("Type") == "Application";
}

// An entry whose TryExec or Exec program is missing is left out, as GIO leaves it out: it
// belongs to an uninstalled or broken package.
bool DesktopEntryKeyFile::hasInstalledPrograms(const ExecutableSearchPath& programs) const {
    const auto tryExec = stringValue("TryExec");
    if (tryExec && !tryExec->empty() && !programs.finds(*tryExec)) {
        return false;
    }
    const auto exec = stringValue("Exec");
    if (!exec || exec->empty()) {
        return true;
    }
    const auto program = programOf(*exec);
    return program && programs.finds(*program);
}

// The first current desktop named in OnlyShowIn or NotShowIn decides; with none named, an
// entry restricted to other desktops is not shown.
bool DesktopEntryKeyFile::isShownOn(const std::vector<std::string>& desktops) const {
    const auto onlyShowIn = listValue("OnlyShowIn");
    const auto notShowIn = listValue("NotShowIn");
    for (const std::string& desktop : desktops) {
        if (onlyShowIn && contains(*onlyShowIn, desktop)) {
            return true;
        }
        if (notShowIn && contains(*notShowIn, desktop)) {
            return false;
        }
    }
    return !onlyShowIn;
}

// Asking for a missing key costs GLib a formatted error, so presence is tested first.
bool DesktopEntryKeyFile::hasKey(const char* key) const {
    return g_key_file_has_key(keyFile_.get(), kGroup, key, nullptr);
}

bool DesktopEntryKeyFile::booleanValue(const char* key) const {
    return hasKey(key) && g_key_file_get_boolean(keyFile_.get(), kGroup, key, nullptr);
}

std::optional<std::string> DesktopEntryKeyFile::stringValue(const char* key) const {
    gchar* value =
        hasKey(key) ? g_key_file_get_string(keyFile_.get(), kGroup, key, nullptr) : nullptr;
    return value != nullptr ? std::optional(ownedString(value)) : std::nullopt;
}

// The parser keeps only the translations into the user's languages, so the keys left are few.
bool DesktopEntryKeyFile::hasLocalisedKey(const char* key) const {
    g_auto(GStrv) keys = g_key_file_get_keys(keyFile_.get(), kGroup, nullptr, nullptr);
    const std::string_view name(key);
    for (gchar** candidate = keys; candidate != nullptr && *candidate != nullptr; ++candidate) {
        const std::string_view found(*candidate);
        if (found.starts_with(name) && (found.size() == name.size() || found[name.size()] == '[')) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> DesktopEntryKeyFile::localeStringValue(const char* key) const {
    gchar* value = hasLocalisedKey(key)
                       ? g_key_file_get_locale_string(keyFile_.get(), kGroup, key, nullptr, nullptr)
                       : nullptr;
    return value != nullptr ? std::optional(ownedString(value)) : std::nullopt;
}

std::optional<std::vector<std::string>> DesktopEntryKeyFile::listValue(const char* key) const {
    g_auto(GStrv) values =
        hasKey(key) ? g_key_file_get_string_list(keyFile_.get(), kGroup, key, nullptr, nullptr)
                    : nullptr;
    if (values == nullptr) {
        return std::nullopt;
    }
    return std::vector<std::string>(values, values + g_strv_length(values));
}

}  // namespace quorelle
