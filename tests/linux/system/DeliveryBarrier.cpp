/*
 * Sends a marker signal on one bus connection and counts its arrivals on another, running the
 * event loop until both counts agree.
 */
#include "DeliveryBarrier.h"

#include <QDBusMessage>
#include <QTest>

#include "PrivateBus.h"

namespace quorelle::test {
namespace {

const QString kPath = QStringLiteral("/org/quorelle/Test");
const QString kInterface = QStringLiteral("org.quorelle.Test");
const QString kMember = QStringLiteral("Barrier");

}  // namespace

DeliveryBarrier::DeliveryBarrier(QDBusConnection sender, const QDBusConnection& receiver)
    : sender_(std::move(sender)) {
    QDBusConnection(receiver).connect(QString(), kPath, kInterface, kMember, this,
                                      SLOT(onArrived()));
    // Makes sure that the bus knows the subscription before pass() sends; a signal sent earlier
    // would not be delivered here.
    PrivateBus::roundTrip(receiver);
}

bool DeliveryBarrier::pass() {
    sender_.send(QDBusMessage::createSignal(kPath, kInterface, kMember));
    ++sent_;
    return QTest::qWaitFor([this] { return arrived_ == sent_; }, 5000);
}

void DeliveryBarrier::onArrived() {
    ++arrived_;
}

}  // namespace quorelle::test
