#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <memory>

#include "FirstFrame.h"

namespace quorelle {
namespace {

// Longer than the waits below, the longest of which is 10 seconds, so work seen to run was not set
// off by the deadline.
constexpr std::chrono::seconds kDeadline{30};

class CountingWidget : public QWidget {
  public:
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(FirstFrameTest, WorkRunsOnceAfterTheWindowsFirstPaint) {
    CountingWidget window;
    window.resize(200, 100);
    window.show();
    int runs = 0;
    int paintsWhenRun = -1;

    afterFirstFrame(window, kDeadline, [&] {
        ++runs;
        paintsWhenRun = window.paints;
    });

    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 10000));
    EXPECT_GE(paintsWhenRun, 1);
    const int paintsBefore = window.paints;
    window.hide();
    window.show();
    window.update();
    // Work that a later frame set off would be queued by the time that frame is painted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.paints > paintsBefore; }, 10000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(runs, 1);
}

// A window opened minimised shows no frame; what waits for one must not wait for ever.
TEST(FirstFrameTest, AMinimisedWindowHasItsWorkRunOnTheNextTurnOfTheEventLoop) {
    CountingWidget window;
    window.showMinimized();
    bool ran = false;

    afterFirstFrame(window, kDeadline, [&] { ran = true; });

    EXPECT_FALSE(ran);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ran);
}

// Its deadline is due at once, so that no time has to pass before looking: the work would run
// as soon as the event loop turns.
TEST(FirstFrameTest, AWindowClosedForGoodBeforeItsFirstFrameNeverRunsTheWork) {
    auto window = std::make_unique<CountingWidget>();
    window->show();
    bool ran = false;
    afterFirstFrame(*window, std::chrono::milliseconds::zero(), [&] { ran = true; });

    window.reset();
    QCoreApplication::processEvents();

    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace quorelle
