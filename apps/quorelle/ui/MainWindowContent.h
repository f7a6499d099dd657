#pragma once

#include <QWidget>
#include <array>

class QLabel;

namespace quorelle {

class ActionRowView;
class CornerTableView;
class MainWindowModel;
class NoticeBanner;
class TrackpadPanel;

// Everything inside the main window: the header, the notices while there are any, the trackpad
// drawing, the selected corner's
// two slots and the table of all corners, in one column pinned to the top. It paints the
// model and hands every click to it.
class MainWindowContent : public QWidget {
    Q_OBJECT

  public:
    explicit MainWindowContent(MainWindowModel& model, QWidget* parent = nullptr);

    // Shows the model as it is now.
    void refresh();

  Q_SIGNALS:
    // The person asked to fix the permission the helper lacks.
    void fixPermissionsClicked();
    // The person asked to enable the desktop shell's extension.
    void enableShellExtensionClicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* makeActionsSection();
    QWidget* makeAllCornersSection();
    void fitTrackpadPanel();
    double restOfColumnHeight() const;

    MainWindowModel& model_;
    NoticeBanner* notice_;
    NoticeBanner* saveFailureNotice_;
    NoticeBanner* permissionNotice_;
    NoticeBanner* extensionNotice_;
    TrackpadPanel* trackpadPanel_;
    QLabel* actionsTitle_ = nullptr;
    std::array<ActionRowView*, 2> actionRows_{};
    CornerTableView* cornerTable_ = nullptr;
};

}  // namespace quorelle
