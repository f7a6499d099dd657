/*
 * Puts the calibration sheet on screen over a scripted multitouch framework, a manual clock and a
 * hand-run queue, so that taps and waiting times are exact. open() builds the monitor first and
 * then the sheet on top of it, with callbacks that record what the sheet asks for: suppression,
 * saving, resetting. The tests act through mouse, keyboard or scripted touch frames and read the
 * outcome from the model, the labels, the recorded calls or grabbed pixels. The sheet is handed
 * the monitor by reference, so it has to go before the monitor is replaced or released.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <vector>

#include "AppSlider.h"
#include "CalibrationSheet.h"
#include "GhostButton.h"
#include "PrimaryButton.h"
#include "SliderField.h"
#include "TrackpadCalibrationPreview.h"
#include "support/FrameBuilder.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/scripted-framework/ScriptedFramework.h"

namespace quorelle {
namespace {

using testing::ElementsAre;

// How much greener than red a pixel is: the accent shows as a clear surplus of green over the
// grey-blue of the trackpad.
int accentTint(const QColor& pixel) {
    // Brightness cancels out: a neutral grey gives 0 whether light or dark, while red 100 and
    // green 150 give 50.
    return pixel.green() - pixel.red();
}

class CalibrationSheetTest : public testing::Test {
  protected:
    // The device has to be there before open() creates the monitor that looks for it.
    CalibrationSheetTest() { framework.setDeviceCount(1); }

    // The sheet goes first because it refers to the monitor. Leaving it to the members' own
    // destruction would also take away the vectors declared after it, which its callbacks write
    // to, while it still exists.
    ~CalibrationSheetTest() override {
        sheet.reset();
        monitor->stop();
    }

    // May be called again within a test, but only after sheet.reset(): the first assignment drops
    // the previous monitor, which an older sheet would still refer to.
    void open(const char* frameworkPath = QUORELLE_SCRIPTED_FRAMEWORK_PATH) {
        monitor = TrackpadMonitorService::create(frameworkPath, queue, clock, logger, nullptr);
        sheet = std::make_unique<CalibrationSheet>(
            stored, *monitor, queue, [](const AnalyticsEvent&) {},
            [this](bool on) { suppressions.push_back(on); },
            [this](const RecognizerSettings& settings) {
                // The attempt is recorded before the answer, so a refused save counts in `saved`
                // too. An empty answer means success.
                saved.push_back(settings);
                return saveFailure;
            },
            [this] {
                ++resetCount;
                return saveFailure;
            });
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    }

    TrackpadCalibrationPreview& preview() {
        return *sheet->findChild<TrackpadCalibrationPreview*>();
    }
    // Index 0 is the corner zone, 1 the double-tap window and 2 the triple-tap window. at() throws
    // on an index that has no field.
    SliderField& field(std::size_t index) { return *sheet->findChildren<SliderField*>().at(index); }

    template <typename Button>
    Button& button(const QString& text) {
        for (Button* candidate : sheet->findChildren<Button*>()) {
            if (candidate->text() == text) {
                return *candidate;
            }
        }
        // A missing button throws, which fails the test with the button's name instead of handing
        // back a reference to nothing.
        throw std::runtime_error("no button " + text.toStdString());
    }

    std::vector<QString> visibleLabelTexts() {
        std::vector<QString> texts;
        for (QLabel* label : sheet->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                texts.push_back(label->text());
            }
        }
        return texts;
    }

    // `point` is in the widget's own coordinates. The whole sheet is grabbed, so the pixel
    // includes whatever is painted behind the widget.
    QColor pixelAt(const QWidget& widget, QPointF point) {
        const QImage image = sheet->grab().toImage();
        return image.pixelColor(widget.mapTo(sheet.get(), point.toPoint()));
    }

    // A press at `from`, a drag to `to` and a release there, on a slider.
    void drag(AppSlider& slider, QPointF from, QPointF to) {
        // The move is built by hand to keep the fractional position and to report the left button
        // as held, which is what makes it a drag and not a hover.
        QTest::mousePress(&slider, Qt::LeftButton, {}, from.toPoint());
        QMouseEvent move(QEvent::MouseMove, to, slider.mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&slider, &move);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, to.toPoint());
    }

    // Fraction 0 is the track's left end and 1 its right end; a larger one, such as 1.3, lies
    // beyond the end and tests clamping.
    QPointF trackPoint(AppSlider& slider, double fraction) {
        const QRectF track = slider.trackRect();
        return {track.left() + track.width() * fraction, track.center().y()};
    }

    double now() const { return std::chrono::duration<double>(clock.now() - begin).count(); }

    // The queue advances by a length of time, so the target is turned into what remains until
    // then. A target already past becomes 0 and never moves time backwards.
    void advanceTo(double seconds) {
        queue.advance(MainQueue::Duration(std::max(0.0, seconds - now())));
    }

    // Two quick taps from `start`; the second ends at start + 0.2.
    void doubleTap(TrackpadPoint at, double start) {
        // From 1.0 the fingers land at 1.0 and 1.15 and lift at 1.05 and 1.2. Each tap has its own
        // finger number, a frame without fingers is the lift, and the queue runs after each frame
        // so that its work is done before time moves on.
        for (int index = 0; index < 2; ++index) {
            const double down = start + 0.15 * index;
            advanceTo(down);
            ASSERT_TRUE(framework.deliver(test::frameAt(down, {test::fingertip(index + 1, at)})));
            queue.runPending();
            advanceTo(down + 0.05);
            ASSERT_TRUE(framework.deliver(test::frameAt(down + 0.05)));
            queue.runPending();
        }
    }

    // Order matters here: `begin` reads the clock and the queue is built on it, so the clock has
    // to be initialised before both.
    test::ManualClock clock;
    const Clock::TimePoint begin = clock.now();
    test::ManualMainQueue queue{clock};
    test::RecordingLogger logger;
    test::ScriptedFramework framework{QUORELLE_SCRIPTED_FRAMEWORK_PATH};
    std::shared_ptr<TrackpadMonitorService> monitor;
    // Differs from the defaults in all three sliders (25% against 30%, 500 ms against 450 ms, 150
    // ms against 200 ms), so a reset shows in each.
    RecognizerSettings stored{0.25, 0.5, 0.15, 0.3, 0.1};
    std::unique_ptr<CalibrationSheet> sheet;

    std::vector<bool> suppressions;
    std::vector<RecognizerSettings> saved;
    int resetCount = 0;
    // What the next save answers.
    std::optional<SaveFailure> saveFailure;
};

TEST_F(CalibrationSheetTest, ShowsTheStoredSettingsAsSlidersInOrder) {
    open();
    std::vector<QString> values;
    for (SliderField* field : sheet->findChildren<SliderField*>()) {
        values.push_back(field->valueText());
    }
    EXPECT_THAT(values, ElementsAre("25%", "500 ms", "150 ms"));
    EXPECT_EQ(sheet->size(), QSize(720, 720));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // Suppression starts as the sheet opens and is not yet lifted.
    EXPECT_THAT(suppressions, ElementsAre(true));
}

TEST_F(CalibrationSheetTest, DraggingASliderChangesTheDraftFromThePressOn) {
    open();
    AppSlider& slider = field(0).slider();

    // Three quarters along gives 0.35 and, in the Done test, half way gives 0.3, which fits a
    // linear range from 0.2 to 0.4. The tolerance covers rounding to whole pixels.
    QTest::mousePress(&slider, Qt::LeftButton, {}, trackPoint(slider, 0.75).toPoint());
    EXPECT_NEAR(sheet->model().draft().cornerZone, 0.35, 0.005) << "a press moves at once";
    EXPECT_EQ(field(0).valueText(), "35%");
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, trackPoint(slider, 0.75).toPoint());

    drag(field(2).slider(), trackPoint(field(2).slider(), 0.5), trackPoint(field(2).slider(), 1.3));
    EXPECT_DOUBLE_EQ(sheet->model().draft().tripleTapWindow, 0.3) << "clamped at the end";
    EXPECT_EQ(field(2).valueText(), "300 ms");
    EXPECT_EQ(sheet->model().draft().doubleTapWindow, 0.5) << "other values stay";
}

// The defaults are written through the reset callback alone: nothing arrives in `saved`, and
// unlike Done the sheet stays open.
TEST_F(CalibrationSheetTest, BackToDefaultShowsAndWritesTheDefaults) {
    open();
    drag(field(1).slider(), trackPoint(field(1).slider(), 0.1), trackPoint(field(1).slider(), 0.9));

    QTest::mouseClick(&button<GhostButton>("Back to Default"), Qt::LeftButton);
    EXPECT_EQ(sheet->model().draft(), RecognizerSettings{});
    EXPECT_EQ(resetCount, 1);
    EXPECT_EQ(field(0).valueText(), "30%");
    EXPECT_EQ(field(1).valueText(), "450 ms");
    EXPECT_EQ(field(2).valueText(), "200 ms");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(saved.empty());
}

TEST_F(CalibrationSheetTest, DoneSavesTheDraftAndCloses) {
    open();
    drag(field(0).slider(), trackPoint(field(0).slider(), 0.2), trackPoint(field(0).slider(), 0.5));

    QTest::mouseClick(&button<PrimaryButton>("Done"), Qt::LeftButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NEAR(saved[0].cornerZone, 0.3, 0.005);
    EXPECT_EQ(saved[0].doubleTapWindow, 0.5);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    // Closing lifts the suppression exactly once and stops the monitor.
    EXPECT_THAT(suppressions, ElementsAre(true, false));
    EXPECT_FALSE(monitor->isRunning());
}

TEST_F(CalibrationSheetTest, ADoneThatCouldNotSaveStaysOpenAndSaysWhyBesideIt) {
    open();
    saveFailure = SaveFailure{std::make_error_code(std::errc::read_only_file_system),
                              "Read-only file system"};

    QTest::mouseClick(&button<PrimaryButton>("Done"), Qt::LeftButton);

    EXPECT_TRUE(sheet->isVisible());
    EXPECT_THAT(visibleLabelTexts(),
                testing::Contains(QString("Not saved: Read-only file system. Done tries again.")));

    // The same sheet retries with its draft intact. Two entries in `saved` are the refused attempt
    // and the successful one.
    saveFailure.reset();
    QTest::mouseClick(&button<PrimaryButton>("Done"), Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(saved.size(), 2u);
}

TEST_F(CalibrationSheetTest, EscapeOrClosingTheWindowDropsTheDraft) {
    const struct {
        const char* name;
        void (*closeIt)(CalibrationSheet&);
    } ways[] = {
        {"Escape", [](CalibrationSheet& s) { QTest::keyClick(&s, Qt::Key_Escape); }},
        {"window closed", [](CalibrationSheet& s) { s.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Both ways share one fixture, so the record starts afresh for each. `saved` and
        // `resetCount` need no clearing, as they must stay empty and zero throughout.
        suppressions.clear();
        open();
        drag(field(1).slider(), trackPoint(field(1).slider(), 0.1),
             trackPoint(field(1).slider(), 0.9));

        way.closeIt(*sheet);
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_TRUE(saved.empty());
        EXPECT_EQ(resetCount, 0);
        EXPECT_THAT(suppressions, ElementsAre(true, false));
        EXPECT_FALSE(monitor->isRunning());
        sheet.reset();
        // Destroying a sheet that has already closed must not lift the suppression a second time.
        EXPECT_THAT(suppressions, ElementsAre(true, false));
    }
}

TEST_F(CalibrationSheetTest, ClickingAZoneSelectsItAndOnlyThatZoneLooksSelected) {
    open();
    // The same point, 8 below the zone's top edge, is both clicked and sampled.
    auto probe = [this](TrackpadCorner corner) {
        const QRectF zone = preview().zoneRect(corner);
        return QPointF(zone.center().x(), zone.top() + 8);
    };
    for (TrackpadCorner corner : allTrackpadCorners) {
        QTest::mouseClick(&preview(), Qt::LeftButton, {}, probe(corner).toPoint());
        EXPECT_EQ(sheet->model().selectedCorner(), corner);
        for (TrackpadCorner other : allTrackpadCorners) {
            // The gap between the two limits, 6 and 12, makes a half-tinted zone fail either way.
            const int tint = accentTint(pixelAt(preview(), probe(other)));
            if (other == corner) {
                EXPECT_GE(tint, 12) << displayTitle(other) << " should look selected";
            } else {
                EXPECT_LE(tint, 6) << displayTitle(other) << " should look unselected";
            }
        }
    }
}

TEST_F(CalibrationSheetTest, AGestureShowsItsCalloutUntilItsTimeIsUp) {
    open();
    // Touch coordinates grow upwards, so x 0.9 and y 0.1 is the bottom right. The last lift is at
    // 1.2, and 1.4 is past the stored triple-tap window of 0.15 after it.
    doubleTap({0.9, 0.1}, 1.0);
    advanceTo(1.4);
    EXPECT_EQ(sheet->model().selectedCorner(), TrackpadCorner::bottomRight);
    const std::optional<QRectF> callout = preview().calloutRect();
    ASSERT_TRUE(callout);
    // Above the zone, towards the middle of the trackpad.
    const QRectF zone = preview().zoneRect(TrackpadCorner::bottomRight);
    EXPECT_NEAR(callout->center().x(), zone.center().x(), 1);
    EXPECT_NEAR(callout->center().y(), zone.top() - 24, 1);
    // The fade runs in real time while the callout's lifetime follows the manual clock, so waiting
    // here cannot use the callout up.
    EXPECT_TRUE(QTest::qWaitFor([this] { return preview().isSettled(); }));
    // Beside the text, inside the capsule.
    const QPointF capsule(callout->left() + 6, callout->center().y());
    EXPECT_GE(accentTint(pixelAt(preview(), capsule)), 60);

    // The sample point is kept from before, since there is no callout rectangle left to derive it
    // from.
    advanceTo(1.4 + 1.6);
    EXPECT_FALSE(preview().calloutRect());
    EXPECT_TRUE(QTest::qWaitFor([this] { return preview().isSettled(); }));
    EXPECT_LT(accentTint(pixelAt(preview(), capsule)), 30);
}

TEST_F(CalibrationSheetTest, OnlyAMonitorThatCannotStartHasItsStatusShown) {
    open();
    EXPECT_THAT(visibleLabelTexts(),
                testing::Not(testing::Contains(QString::fromStdString(monitor->statusMessage()))));
    // Has to come before the second open(), which replaces the monitor this sheet refers to.
    sheet.reset();

    open("/nonexistent/libmultitouch.so");
    EXPECT_THAT(visibleLabelTexts(),
                testing::Contains(QString("Could not load multitouch framework")));
}

}  // namespace
}  // namespace quorelle
