#include "QtMainQueue.h"

#include <QPointer>
#include <QThread>
#include <QTimer>
#include <limits>

namespace quorelle {
namespace {

// Rounded up, so that a task never runs before its delay has passed, and limited to what a
// timer holds (about 24.8 days): a longer delay, say from a hand-edited tuning value, would
// wrap around. A delay that is not a number runs at once.
std::chrono::milliseconds timerInterval(MainQueue::Duration delay) {
    constexpr std::chrono::milliseconds kLongest(std::numeric_limits<int>::max());
    if (!(delay > MainQueue::Duration::zero())) {
        return std::chrono::milliseconds::zero();
    }
    if (delay >= kLongest) {
        return kLongest;
    }
    return std::chrono::ceil<std::chrono::milliseconds>(delay);
}

}  // namespace

void QtMainQueue::post(std::function<void()> task) {
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

std::shared_ptr<WorkItem> QtMainQueue::postAfter(Duration delay, std::function<void()> task) {
    Q_ASSERT(QThread::currentThread() == thread());
    auto item = std::make_shared<WorkItem>(std::move(task));
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [timer, item] {
        timer->deleteLater();
        item->perform();
    });
    // A cancelled timer goes at once: a tuning of weeks would otherwise keep one timer, and
    // everything its task holds, alive for weeks per schedule.
    item->setCancelHandler([timer = QPointer<QTimer>(timer)] {
        if (timer) {
            timer->deleteLater();
        }
    });
    timer->start(timerInterval(delay));
    return item;
}

}  // namespace quorelle
