/*
 * Turns questions about GNOME applications into blocking calls to the Shell extension, and passes
 * its focus signal on to the registered handlers. A reply counts only if both its type and its
 * D-Bus signature fit; otherwise the answer is empty, ordinary or false. Ids from the Shell pass
 * through applicationOf, which maps an empty one to no application, while activate() converts in
 * the other direction.
 */
#include "GnomeShellApplicationTracker.h"

#include <QDBusMessage>
#include <QStringList>

#include "DesktopId.h"

namespace quorelle {
namespace {

std::optional<std::string> applicationOf(const QString& desktopFileId) {
    if (desktopFileId.isEmpty()) {
        return std::nullopt;
    }
    return applicationIdentifier(desktopFileId.toStdString());
}

}  // namespace

GnomeShellApplicationTracker::GnomeShellApplicationTracker(const GnomeShellExtension& extension,
                                                           WindowResolver resolver)
    : extension_(extension), resolver_(std::move(resolver)) {}

std::optional<std::string> GnomeShellApplicationTracker::frontmostApplicationIdentifier() {
    const QDBusMessage reply = extension_.call(QStringLiteral("FocusedApp"));
    // An error reply can carry a string too, so the type is checked as well as the signature. The
    // signature in turn guarantees the argument that constFirst() needs.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("s")) {
        return std::nullopt;
    }
    return applicationOf(reply.arguments().constFirst().toString());
}

ApplicationKind GnomeShellApplicationTracker::frontmostApplicationKind() {
    const std::optional<std::string> frontmost = frontmostApplicationIdentifier();
    if (!frontmost) {
        return ApplicationKind::ordinary;
    }
    return resolver_({*frontmost, *frontmost, std::nullopt}).kind;
}

std::vector<RunningApplication> GnomeShellApplicationTracker::runningApplications() {
    const QDBusMessage reply = extension_.call(QStringLiteral("RunningApps"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("as")) {
        return {};
    }
    std::vector<RunningApplication> applications;
    for (const QString& desktopFileId : reply.arguments().constFirst().toStringList()) {
        // The Shell lists the applications that have windows.
        applications.push_back({applicationOf(desktopFileId), true});
    }
    return applications;
}

void GnomeShellApplicationTracker::observeActivations(Workspace::ActivationHandler handler) {
    activationHandlers_.add(std::move(handler));
    // One connection serves all handlers. The flag holds the result of connect(), so after a
    // failure the next call tries again.
    if (!isObserving_) {
        // The match rule stands whether or not the extension runs yet.
        QDBusConnection bus = extension_.sessionBus();
        isObserving_ = bus.connect(
            QStringLiteral("org.gnome.Shell"), QLatin1String(GnomeShellExtension::kObjectPath),
            QLatin1String(GnomeShellExtension::kInterface), QStringLiteral("FocusedAppChanged"),
            this, SLOT(focusedAppChanged(QString)));
    }
    // Asked only after the signal is connected: a focus change between the two steps then still
    // arrives as a signal, whereas in the other order it would be lost.
    activationHandlers_.startFrom(frontmostApplicationIdentifier());
}

// An empty id is a moment without a focused application, or one without a desktop entry;
// neither is reported.
void GnomeShellApplicationTracker::focusedAppChanged(const QString& desktopId) {
    if (std::optional<std::string> application = applicationOf(desktopId)) {
        activationHandlers_.report(std::move(application));
    }
}

bool GnomeShellApplicationTracker::activate(const std::string& desktopId) {
    const QDBusMessage reply = extension_.call(
        QStringLiteral("ActivateApp"), {QString::fromStdString(quorelle::desktopId(desktopId))});
    // A timeout, an error or a reply of another type counts as not activated, just like a plain
    // false.
    return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("b") &&
           reply.arguments().constFirst().toBool();
}

}  // namespace quorelle
