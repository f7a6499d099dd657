#pragma once

#include <QDBusConnection>
#include <QObject>

namespace quorelle::test {

// Tells when every signal that one connection sent so far has reached another. A bus keeps
// the order of the messages from one sender to one receiver, so once the barrier's own signal
// has arrived, everything sent before it has arrived too and nothing more is on its way.
class DeliveryBarrier final : public QObject {
    Q_OBJECT

  public:
    DeliveryBarrier(QDBusConnection sender, const QDBusConnection& receiver);

    // Sends the barrier signal and runs the event loop until it has come through; false when
    // it did not within five seconds.
    bool pass();

  private slots:
    void onArrived();

  private:
    QDBusConnection sender_;
    int sent_ = 0;
    int arrived_ = 0;
};

}  // namespace quorelle::test
