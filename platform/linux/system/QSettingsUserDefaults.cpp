/*
 * Maps string-view keys to QSettings entries, reading a flag that was never stored as false.
 */
#include "QSettingsUserDefaults.h"

namespace quorelle {

namespace {

// A view need not end in a null, so its length is passed along.
QString settingsKey(std::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

bool QSettingsUserDefaults::boolValue(std::string_view key) const {
    return settings_.value(settingsKey(key), false).toBool();
}

void QSettingsUserDefaults::setBoolValue(std::string_view key, bool value) {
    settings_.setValue(settingsKey(key), value);
    settings_.sync();
}

}  // namespace quorelle
