#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "quorelle/screens/CalibrationModel.h"

class QLabel;

namespace quorelle {

class SliderField;
class TrackpadCalibrationPreview;

// The calibration screen as a window-modal sheet of its own fixed size. It owns its model, so
// it is open from its construction: the helper's actions are suppressed and the monitor runs
// with the settings on screen until Done, Escape, closing the window, quitting the
// application or destroying the sheet, whichever comes first. Only Done saves the draft;
// Back to Default writes the defaults at once. A save that fails is told beside Done.
class CalibrationSheet : public QDialog {
    Q_OBJECT

  public:
    CalibrationSheet(RecognizerSettings saved, TrackpadMonitorService& monitor, MainQueue& queue,
                     AnalyticsSink analytics, std::function<void(bool)> setActionsSuppressed,
                     CalibrationModel::SaveSettings onSave, CalibrationModel::ResetSettings onReset,
                     QWidget* parent = nullptr);
    ~CalibrationSheet() override;

    CalibrationModel& model() { return *model_; }

    // Escape and closing the window come here: the draft is dropped.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* makeHeader();
    QWidget* makeSensitivityPanel();
    QWidget* makeFooter();
    // Shows the model as it is now.
    void refresh();

    std::unique_ptr<CalibrationModel> model_;
    TrackpadCalibrationPreview* preview_ = nullptr;
    QLabel* statusLine_ = nullptr;
    QLabel* saveFailureLine_ = nullptr;
    std::array<SliderField*, calibrationSettings.size()> sliderFields_{};
};

}  // namespace quorelle
