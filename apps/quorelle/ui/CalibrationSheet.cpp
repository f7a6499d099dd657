/*
 * Builds a dialog that shows one calibration model and sends every input back to it. Corner
 * clicks, slider drags and button presses call the model; its change callback runs refresh(),
 * which copies the model's state into the widgets. The widgets hold no settings of their own that
 * are read back. The model is created before any widget, and all widgets must exist before the
 * first refresh(), which uses the preview, both text lines and every slider field without checking
 * them.
 */
#include "CalibrationSheet.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ContinuousRoundedRect.h"
#include "GhostButton.h"
#include "PlainLabel.h"
#include "PrimaryButton.h"
#include "SheetWindow.h"
#include "SliderField.h"
#include "ThemePainting.h"
#include "TrackpadCalibrationPreview.h"
#include "quorelle/screens/CalibrationLayout.h"
#include "quorelle/screens/MainWindowLayout.h"

namespace quorelle {

namespace {

namespace Layout = CalibrationLayout;

// Drops the fraction instead of rounding: 12.5 becomes 12. Qt's layouts take whole numbers.
int points(double value) {
    return static_cast<int>(value);
}

// A string_view need not end in a null character, so its length goes along with the pointer.
QString qString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The label belongs to `parent`. Empty text is fine here: refresh() fills the status and save
// failure lines later.
QLabel* label(const char* text, TextStyle style, Rgba color, QWidget& parent) {
    auto* result = new PlainLabel(QString::fromUtf8(text), &parent);
    ThemePainting::applyTextStyle(*result, style, color);
    return result;
}

// A title with its explanation below it.
QVBoxLayout* titleColumn(QLabel* title, QLabel* subtitle, double spacing) {
    // The column has no parent yet; the caller must hand it to a layout, which then owns it.
    auto* column = new QVBoxLayout;
    column->setSpacing(points(spacing));
    column->addWidget(title);
    column->addWidget(subtitle);
    return column;
}

// The "Test It" tag of the header: text on a pale accent tile.
class Badge : public PlainLabel {
  public:
    Badge(const QString& text, QWidget* parent) : PlainLabel(text, parent) {
        ThemePainting::applyTextStyle(*this, Layout::badgeFont, Layout::badgeText);
        // The margins count towards the label's size, so the tile painted over rect() is larger
        // than the text by this padding.
        setContentsMargins(
            points(Layout::badgeHorizontalPadding), points(Layout::badgeVerticalPadding),
            points(Layout::badgeHorizontalPadding), points(Layout::badgeVerticalPadding));
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(continuousRoundedRect(rect(), AppTheme::cardCornerRadius),
                         ThemePainting::color(AppTheme::accentSoft));
        // A widget takes one active painter at a time, so this one must end before the label
        // paints its text over the tile.
        painter.end();
        PlainLabel::paintEvent(event);
    }
};

// A white card outlined in the line colour.
class Card : public QWidget {
  public:
    explicit Card(QWidget* parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ThemePainting::paintCard(painter, rect(), AppTheme::panel, AppTheme::line);
    }
};

}  // namespace

// The model's last callback closes the dialog through QDialog::accept(), so the model decides when
// the sheet ends as finished. The callbacks are moved into the model and must not be used from the
// parameters afterwards.
CalibrationSheet::CalibrationSheet(RecognizerSettings saved, TrackpadMonitorService& monitor,
                                   MainQueue& queue, AnalyticsSink analytics,
                                   std::function<void(bool)> setActionsSuppressed,
                                   CalibrationModel::SaveSettings onSave,
                                   CalibrationModel::ResetSettings onReset, QWidget* parent)
    : QDialog(parent),
      model_(std::make_unique<CalibrationModel>(
          saved, monitor, queue, std::move(analytics), std::move(setActionsSuppressed),
          std::move(onSave), std::move(onReset), [this] { QDialog::accept(); })) {
    setWindowTitle(QString::fromUtf8(CalibrationModel::kTitle));
    setUpSheet(*this, ThemePainting::size(MainWindowLayout::calibrationSheetSize).toSize());

    preview_ = new TrackpadCalibrationPreview(this);
    connect(preview_, &TrackpadCalibrationPreview::cornerClicked, this,
            [this](TrackpadCorner corner) { model_->selectCorner(corner); });
    statusLine_ = label("", AppTheme::callout, AppTheme::muted, *this);

    const int padding = points(Layout::contentPadding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(points(Layout::rowSpacing));
    // The rows appear in the order they are added. The make functions also set sliderFields_ and
    // saveFailureLine_, so they have to run before refresh().
    layout->addWidget(makeHeader());
    // The only row with a stretch factor, so it takes the height the others leave.
    layout->addWidget(preview_, 1);
    layout->addWidget(statusLine_);
    layout->addWidget(makeSensitivityPanel());
    layout->addWidget(makeFooter());

    // Quitting may skip destroying the sheet; the helper must not stay silenced.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { model_->close(); });
    // Set once every widget exists, because refresh() touches them all. The direct call after it
    // shows the starting state, which no change has announced.
    model_->setOnChange([this] { refresh(); });
    refresh();
}

// The model goes with the sheet's members, while the child widgets live on until the QDialog base
// deletes them.
CalibrationSheet::~CalibrationSheet() = default;

// On a screen too short for the sheet and its title bar the drawing gives up the difference.
void CalibrationSheet::showEvent(QShowEvent* event) {
    // Runs on each show and passes the full layout height, not the sheet's present one.
    fitSheetToScreen(*this, points(MainWindowLayout::calibrationSheetSize.height));
    QDialog::showEvent(event);
}

void CalibrationSheet::reject() {
    // Closed before the dialog hides. A sheet that is finished but not yet destroyed gets close()
    // again when the application quits, so the model has to accept repeated calls.
    model_->close();
    QDialog::reject();
}

QWidget* CalibrationSheet::makeHeader() {
    auto* header = new QWidget(this);
    auto* subtitle =
        label(CalibrationModel::kSubtitle, AppTheme::callout, AppTheme::muted, *header);
    subtitle->setWordWrap(true);
    // The titles take the room the badge leaves, so the subtitle wraps only when it must.
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(
        titleColumn(label(CalibrationModel::kTitle, AppTheme::screenTitle, AppTheme::ink, *header),
                    subtitle, Layout::headerTitleSpacing),
        1);
    // Without the alignment the layout would stretch the badge, and its painted tile, to the full
    // height of the titles.
    layout->addWidget(new Badge(QString::fromUtf8(CalibrationModel::kBadgeTitle), header), 0,
                      Qt::AlignVCenter);
    return header;
}

// The sliders reach half a thumb further out than the rest of the panel's content, so that
// a thumb at either end still lies within the padding.
QWidget* CalibrationSheet::makeSensitivityPanel() {
    auto* panel = new Card(this);
    const int padding = points(Layout::panelPadding);
    const int thumbOverhang = points(Layout::sliderThumbDiameter / 2);

    auto* top = new QHBoxLayout;
    // Gives the title row back what the panel's side margins lose below. With a padding of 16 and
    // a thumb of 20, the margins are 6 and this adds 10, so the titles start at 16 and the slider
    // fields at 6.
    top->setContentsMargins(thumbOverhang, 0, thumbOverhang, 0);
    top->addLayout(titleColumn(
        label(CalibrationModel::kSensitivityTitle, AppTheme::headline, AppTheme::ink, *panel),
        label(CalibrationModel::kSensitivitySubtitle, AppTheme::callout, AppTheme::muted, *panel),
        Layout::panelTitleSpacing));
    // Takes the spare width, which pushes the button to the right edge.
    top->addStretch(1);
    auto* backToDefault =
        new GhostButton(QString::fromUtf8(CalibrationModel::kBackToDefaultTitle), panel);
    connect(backToDefault, &QAbstractButton::clicked, this, [this] { model_->backToDefault(); });
    top->addWidget(backToDefault, 0, Qt::AlignVCenter);

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(padding - thumbOverhang, padding, padding - thumbOverhang, padding);
    layout->setSpacing(points(Layout::panelSpacing));
    layout->addLayout(top);
    for (std::size_t index = 0; index < calibrationSettings.size(); ++index) {
        const CalibrationSetting& setting = calibrationSettings[index];
        auto* field = new SliderField(qString(setting.title), setting.range, setting.format, panel);
        // The lambda refers to the element of calibrationSettings, not to the loop's variable, so
        // it stays valid after the loop ends.
        connect(field, &SliderField::valueDragged, this,
                [this, &setting](double value) { model_->setValue(setting, value); });
        layout->addWidget(field);
        // Stored under the setting's own index, by which refresh() finds the field again.
        sliderFields_[index] = field;
    }
    return panel;
}

QWidget* CalibrationSheet::makeFooter() {
    auto* footer = new QWidget(this);
    auto* done = new PrimaryButton(QString::fromUtf8(CalibrationModel::kDoneTitle), footer);
    // Calls the model instead of accept(), so pressing the button does not by itself close the
    // sheet.
    connect(done, &QAbstractButton::clicked, this, [this] { model_->done(); });
    setDefaultButton(*this, *done);
    saveFailureLine_ = label("", AppTheme::callout, MainWindowLayout::noticeText, *footer);
    saveFailureLine_->setObjectName(QStringLiteral("saveFailureLine"));
    // With QLabel's automatic format, a message that contains tags would be shown as markup.
    saveFailureLine_->setTextFormat(Qt::PlainText);
    saveFailureLine_->setWordWrap(true);
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch holds Done at the right edge even while the line is empty.
    layout->addWidget(saveFailureLine_, 1);
    layout->addWidget(done);
    return footer;
}

void CalibrationSheet::refresh() {
    preview_->setState(model_->selectedCorner(), model_->draft().cornerZone, model_->feedback());
    const std::optional<std::string> status = model_->statusLine();
    // A hidden line takes no room in the layout, so the preview gets its height.
    statusLine_->setVisible(status.has_value());
    statusLine_->setText(status ? QString::fromStdString(*status) : QString());
    const std::optional<std::string> saveFailure = model_->saveFailureLine();
    // Emptied but not hidden, unlike the status line: hiding it would take its stretch out of the
    // footer's row.
    saveFailureLine_->setText(saveFailure ? QString::fromStdString(*saveFailure) : QString());
    for (std::size_t index = 0; index < calibrationSettings.size(); ++index) {
        const CalibrationSetting& setting = calibrationSettings[index];
        sliderFields_[index]->setValue(model_->value(setting),
                                       QString::fromStdString(model_->valueText(setting)));
    }
}

}  // namespace quorelle
