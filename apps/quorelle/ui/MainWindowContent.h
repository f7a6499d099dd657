#pragma once

#include <QWidget>
#include <array>
#include <optional>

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
    // The height the content is seen in, such as a scroll area's; the drawing takes what the
    // other sections leave of it. Until told, the content's own height.
    void setVisibleHeight(int height);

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
    NoticeBanner* saveFailureNotice_ = nullptr;
    NoticeBanner* gesturesOffNotice_ = nullptr;
    NoticeBanner* permissionNotice_ = nullptr;
    NoticeBanner* extensionNotice_ = nullptr;
    NoticeBanner* notice_ = nullptr;
    TrackpadPanel* trackpadPanel_ = nullptr;
    QLabel* actionsTitle_ = nullptr;
    std::array<ActionRowView*, 2> actionRows_{};
    CornerTableView* cornerTable_ = nullptr;
    std::optional<int> visibleHeight_;
};

}  // namespace quorelle
