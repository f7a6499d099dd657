#pragma once

#include <QSettings>

#include "quorelle/ports/UserDefaults.h"

namespace quorelle {

// The application's flags in its QSettings. Each change is written out at once, so a flag
// set just before a crash is not set again on the next launch.
class QSettingsUserDefaults : public UserDefaults {
  public:
    explicit QSettingsUserDefaults(QSettings& settings) : settings_(settings) {}

    bool boolValue(std::string_view key) const override;
    void setBoolValue(std::string_view key, bool value) override;

  private:
    QSettings& settings_;
};

}  // namespace quorelle
