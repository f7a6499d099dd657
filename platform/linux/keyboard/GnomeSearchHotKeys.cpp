#include "GnomeSearchHotKeys.h"

#include <gio/gio.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AcceleratorParser.h"

namespace quorelle {
namespace {

constexpr const char* kSchemaId = "org.gnome.shell.keybindings";
constexpr const char* kKey = "toggle-overview";

// The character code of a stored shortcut is never read; this one means "no character".
constexpr std::int64_t kNoCharacter = 0xFFFF;

// GSettings aborts the process when asked for a schema or key that is not installed, so both
// are looked up first; nothing when they are missing.
std::optional<std::vector<std::string>> installedAccelerators() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return std::nullopt;
    }
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchemaId, TRUE);
    if (schema == nullptr) {
        return std::nullopt;
    }
    if (!g_settings_schema_has_key(schema, kKey)) {
        g_settings_schema_unref(schema);
        return std::nullopt;
    }
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    gchar** values = g_settings_get_strv(settings, kKey);
    std::vector<std::string> accelerators;
    for (gchar** value = values; *value != nullptr; ++value) {
        accelerators.emplace_back(*value);
    }
    g_strfreev(values);
    g_object_unref(settings);
    return accelerators;
}

// Plasma keeps its search in KRunner, and GNOME's schemas are often installed beside it: the
// running desktop decides, not what is installed.
bool isPlasmaSession() {
    const char* desktops = g_getenv("XDG_CURRENT_DESKTOP");
    g_auto(GStrv) names =
        g_strsplit(desktops != nullptr ? desktops : "", G_SEARCHPATH_SEPARATOR_S, 0);
    return g_strv_contains(names, "KDE");
}

PreferenceValue searchHotKey(const std::optional<SystemShortcut>& shortcut) {
    PreferenceValue::Dictionary entry{{"enabled", shortcut.has_value()}};
    if (shortcut) {
        entry["value"] = PreferenceValue::Dictionary{
            {"parameters", PreferenceValue::List{kNoCharacter, std::int64_t{shortcut->keyCode},
                                                 static_cast<std::int64_t>(shortcut->flags)}}};
    }
    return PreferenceValue::Dictionary{{std::string(kShowSearchHotKeyIdentifier), entry}};
}

}  // namespace

PreferenceValue GnomeSearchHotKeys::read() {
    if (isPlasmaSession()) {
        return {};
    }
    const auto accelerators = installedAccelerators();
    if (!accelerators) {
        return {};
    }
    for (const std::string& accelerator : *accelerators) {
        if (const auto shortcut = AcceleratorParser::parse(accelerator)) {
            return searchHotKey(shortcut);
        }
    }
    return searchHotKey(std::nullopt);
}

}  // namespace quorelle
