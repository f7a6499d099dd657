// The calibration screen as a person has it, beside the real helper.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ApplicationWithHelperTest.h"
#include "CalibrationSheet.h"
#include "GhostButton.h"
#include "PrimaryButton.h"
#include "quorelle/config/SuppressionMarker.h"

namespace quorelle {
namespace {

using test::findByText;
using test::kWaitMilliseconds;

// Gives null for a hidden sheet as well as a missing one, which lets the tests wait for it to
// close.
CalibrationSheet* openSheet() {
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (auto* sheet = topLevel->findChild<CalibrationSheet*>(); sheet && sheet->isVisible()) {
            return sheet;
        }
    }
    return nullptr;
}

// Adds the steps shared by the three tests: open the screen, show that a tap is displayed but not
// run, and show that it runs once the screen is gone.
class CalibrationWithHelperTest : public test::ApplicationWithHelperTest {
  protected:
    void openCalibration() {
        GhostButton* calibrate = findByText<GhostButton>(QStringLiteral("Calibrate"));
        ASSERT_NE(calibrate, nullptr);
        QTest::mouseClick(calibrate, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return openSheet() != nullptr; }, kWaitMilliseconds));
        // The helper's pipe plus the application's own make two; only then does a tap reach both.
        ASSERT_TRUE(QTest::qWaitFor([&] { return padReaders() == 2; }, kWaitMilliseconds));
    }

    // A double tap in the top-left corner shows its callout on the open screen and reaches the
    // helper, which runs nothing.
    void expectTapShownButNotRun() {
        tap(2, "topLeft");
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                CalibrationSheet* sheet = openSheet();
                return sheet && sheet->model().feedback() &&
                       sheet->model().feedback()->pattern == TapPattern::doubleTap;
            },
            kWaitMilliseconds));
        EXPECT_EQ(openSheet()->model().selectedCorner(), TrackpadCorner::topLeft);
        // The log line shows that the helper has dealt with the tap, so the check below that
        // nothing was opened is not merely early.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return helperLog().find("Ignoring gesture because actions are suppressed") !=
                       std::string::npos;
            },
            kWaitMilliseconds))
            << helperLog();
        EXPECT_FALSE(hasOpened());
    }

    // Once the screen is gone the application's trackpad is stopped and the same tap runs the
    // action again.
    void expectTapRunsTheAction() {
        // The marker must be gone already, without a wait, once the screen has ended.
        EXPECT_FALSE(SuppressionMarker::exists(sharedFolder()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return padReaders() == 1; }, kWaitMilliseconds));
        tap(2, "topLeft");
        // hasOpened accepts a single line only, so this also shows that the earlier, suppressed
        // tap was not run late.
        EXPECT_TRUE(QTest::qWaitFor([&] { return hasOpened(); }, kWaitMilliseconds)) << helperLog();
    }
};

TEST_F(CalibrationWithHelperTest, TapsShowOnTheScreenAndRunNothingUntilDone) {
    openCalibration();
    expectTapShownButNotRun();

    PrimaryButton* done = findByText<PrimaryButton>(QStringLiteral("Done"));
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done, Qt::LeftButton);

    EXPECT_TRUE(QTest::qWaitFor([] { return openSheet() == nullptr; }, kWaitMilliseconds));
    expectTapRunsTheAction();
}

// Takes the keyboard's way out of the sheet; the result must be the same as with the Done button.
TEST_F(CalibrationWithHelperTest, EscapeEndsTheSilenceToo) {
    openCalibration();
    expectTapShownButNotRun();

    QTest::keyClick(openSheet(), Qt::Key_Escape);

    EXPECT_TRUE(QTest::qWaitFor([] { return openSheet() == nullptr; }, kWaitMilliseconds));
    expectTapRunsTheAction();
}

TEST_F(CalibrationWithHelperTest, QuittingWithTheScreenOpenEndsTheSilence) {
    openCalibration();
    expectTapShownButNotRun();

    // The sheet is still open here, so destroying the application has to remove the marker and
    // close its pipe.
    application.reset();

    expectTapRunsTheAction();
}

}  // namespace
}  // namespace quorelle
