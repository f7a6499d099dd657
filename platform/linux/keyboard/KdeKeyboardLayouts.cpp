/*
 * Reads and switches keyboard layouts through blocking D-Bus calls, translating between the
 * textual identifiers callers use and the list positions the service uses. The current layout and
 * the selection both depend on a freshly fetched list, whose order must be kept for the positions
 * to mean anything. Nothing is cached; the bus connection is the only state.
 */
#include "KdeKeyboardLayouts.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <algorithm>

namespace quorelle {
namespace {

const QString kService = QStringLiteral("org.kde.keyboard");
const QString kPath = QStringLiteral("/Layouts");
const QString kInterface = QStringLiteral("org.kde.KeyboardLayouts");
constexpr int kCallTimeoutMilliseconds = 1000;

std::string layoutIdentifier(const QString& shortName, const QString& variant) {
    if (variant.isEmpty()) {
        return shortName.toStdString();
    }
    // Variant "nodeadkeys" of "de" becomes "de(nodeadkeys)".
    return QStringLiteral("%1(%2)").arg(shortName, variant).toStdString();
}

// Error replies, including timeouts, fail the type test. A matching signature also guarantees that
// the first argument exists and has the expected type.
bool isReplyOfType(const QDBusMessage& reply, const char* signature) {
    return reply.type() == QDBusMessage::ReplyMessage &&
           reply.signature() == QLatin1String(signature);
}

}  // namespace

KdeKeyboardLayouts::KdeKeyboardLayouts(QDBusConnection sessionBus)
    : sessionBus_(std::move(sessionBus)) {}

bool KdeKeyboardLayouts::isAvailable(const QDBusConnection& sessionBus) {
    const QDBusConnectionInterface* bus = sessionBus.interface();
    // A null interface means the bus is not connected; a failed query yields false.
    return bus != nullptr && bus->isServiceRegistered(kService).value();
}

std::vector<std::string> KdeKeyboardLayouts::selectableSourceIdentifiers() {
    const QDBusMessage reply = call(QStringLiteral("getLayoutsList"));
    if (!isReplyOfType(reply, "a(sss)")) {
        return {};
    }
    const auto layouts = reply.arguments().constFirst().value<QDBusArgument>();
    std::vector<std::string> identifiers;
    layouts.beginArray();
    while (!layouts.atEnd()) {
        QString shortName;
        QString variant;
        QString longName;
        layouts.beginStructure();
        // Fields are read in sequence, so the long name has to be extracted even though the
        // identifier leaves it out.
        layouts >> shortName >> variant >> longName;
        layouts.endStructure();
        identifiers.push_back(layoutIdentifier(shortName, variant));
    }
    layouts.endArray();
    return identifiers;
}

// Makes two calls in turn, so it can block for up to two timeouts.
std::optional<std::string> KdeKeyboardLayouts::currentSourceIdentifier() {
    const QDBusMessage reply = call(QStringLiteral("getLayout"));
    if (!isReplyOfType(reply, "u")) {
        return std::nullopt;
    }
    const uint index = reply.arguments().constFirst().toUInt();
    const std::vector<std::string> identifiers = selectableSourceIdentifiers();
    // The list may have changed since the index was read, or be empty after a failed call; even
    // index 0 is then out of range.
    if (index >= identifiers.size()) {
        return std::nullopt;
    }
    return identifiers[index];
}

void KdeKeyboardLayouts::select(const std::string& identifier) {
    const std::vector<std::string> identifiers = selectableSourceIdentifiers();
    // With duplicate identifiers the first one is selected; an unknown one sends nothing.
    const auto found = std::find(identifiers.begin(), identifiers.end(), identifier);
    if (found == identifiers.end()) {
        return;
    }
    // The cast makes the argument travel as a D-Bus unsigned 32-bit integer, the type getLayout
    // returns.
    const auto index = static_cast<uint>(found - identifiers.begin());
    call(QStringLiteral("setLayout"), {QVariant::fromValue(index)});
}

QDBusMessage KdeKeyboardLayouts::call(const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(arguments);
    return sessionBus_.call(message, QDBus::Block, kCallTimeoutMilliseconds);
}

}  // namespace quorelle
