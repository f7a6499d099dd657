/*
 * Lists, reads and selects input sources, with one blocking call to the Shell extension for each
 * request. Identifiers pass through unchanged apart from the string conversion, and a failed query
 * gives an empty list or no value.
 */
#include "GnomeShellInputSources.h"

#include <QDBusMessage>
#include <QStringList>

namespace quorelle {

std::vector<std::string> GnomeShellInputSources::selectableSourceIdentifiers() {
    const QDBusMessage reply = extension_.call(QStringLiteral("InputSources"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("as")) {
        return {};
    }
    std::vector<std::string> identifiers;
    for (const QString& identifier : reply.arguments().constFirst().toStringList()) {
        identifiers.push_back(identifier.toStdString());
    }
    return identifiers;
}

std::optional<std::string> GnomeShellInputSources::currentSourceIdentifier() {
    const QDBusMessage reply = extension_.call(QStringLiteral("CurrentInputSource"));
    // The signature is tested before the argument is read. An empty string is a valid reply, but
    // means that there is no current source.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("s") ||
        reply.arguments().constFirst().toString().isEmpty()) {
        return std::nullopt;
    }
    return reply.arguments().constFirst().toString().toStdString();
}

void GnomeShellInputSources::select(const std::string& identifier) {
    // The reply is dropped, so a failed selection goes unnoticed here, though the call still waits
    // for it.
    extension_.call(QStringLiteral("SelectInputSource"), {QString::fromStdString(identifier)});
}

}  // namespace quorelle
