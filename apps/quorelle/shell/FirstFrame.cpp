#include "FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace quorelle {

namespace {

// Qt paints and flushes a window while it handles the window's expose event, so a call queued
// from that event runs once the frame is out.
class FirstFrameWaiter final : public QObject {
  public:
    FirstFrameWaiter(QObject& parent, std::function<void()> work)
        : QObject(&parent), work_(std::move(work)) {}

    void runSoon() {
        QMetaObject::invokeMethod(
            this, [this] { run(); }, Qt::QueuedConnection);
    }

    void run() {
        if (!work_) {
            return;
        }
        const std::function<void()> work = std::move(work_);
        work_ = nullptr;
        deleteLater();
        work();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            runSoon();
        }
        return false;
    }

  private:
    std::function<void()> work_;
};

}  // namespace

void afterFirstFrame(QWidget& window, std::chrono::milliseconds deadline,
                     std::function<void()> work) {
    auto* waiter = new FirstFrameWaiter(window, std::move(work));
    QWindow* handle = window.windowHandle();
    if (window.isMinimized() || !handle || handle->isExposed()) {
        waiter->runSoon();
        return;
    }
    handle->installEventFilter(waiter);
    QTimer::singleShot(deadline, waiter, [waiter] { waiter->run(); });
}

}  // namespace quorelle
