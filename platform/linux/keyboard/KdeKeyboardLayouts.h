#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>
#include <optional>
#include <string>
#include <vector>

#include "quorelle/ports/InputSources.h"

namespace quorelle {

// The keyboard layouts of a KDE Plasma session, through the service "org.kde.keyboard" on the
// session bus. A layout is identified as "shortName", or "shortName(variant)" when it has a
// variant.
//
// Every call blocks for at most one second: the actions run on the main thread, and a service
// that hangs must not freeze the helper for long. A call that fails or times out reads as no
// layouts, no current layout, or a selection that did not happen.
class KdeKeyboardLayouts final : public InputSources {
  public:
    explicit KdeKeyboardLayouts(QDBusConnection sessionBus);

    // Whether the service runs in the session.
    static bool isAvailable(const QDBusConnection& sessionBus);

    std::vector<std::string> selectableSourceIdentifiers() override;
    std::optional<std::string> currentSourceIdentifier() override;
    void select(const std::string& identifier) override;

  private:
    QDBusMessage call(const QString& method, const QVariantList& arguments = {});

    QDBusConnection sessionBus_;
};

}  // namespace quorelle
