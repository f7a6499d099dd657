#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

namespace quorelle {

// Quorelle's GNOME Shell extension as its users on the session bus see it: its state in the
// Shell, enabling it, and calls to the interface it exports. Every call is given up after one
// second, and a call that fails or times out reads as an answer of the wrong type.
class GnomeShellExtension {
  public:
    static constexpr const char* kUuid = "quorelle@quorelle.app";
    static constexpr const char* kObjectPath = "/app/quorelle/Shell";
    static constexpr const char* kInterface = "app.quorelle.Shell";

    enum class State { notInstalled, disabled, enabled };

    explicit GnomeShellExtension(QDBusConnection sessionBus) : sessionBus_(std::move(sessionBus)) {}

    // What the Shell says of the extension; not installed also when no GNOME Shell answers.
    State state() const;
    // Asks the Shell to enable the extension, as its own settings would; false when refused.
    bool enable() const;
    // A method of the extension's interface; the reply, or an error message.
    QDBusMessage call(const QString& method, const QVariantList& arguments = {}) const;
    const QDBusConnection& sessionBus() const { return sessionBus_; }

  private:
    QDBusMessage callShell(const QString& interface, const QString& method,
                           const QVariantList& arguments) const;

    QDBusConnection sessionBus_;
};

}  // namespace quorelle
