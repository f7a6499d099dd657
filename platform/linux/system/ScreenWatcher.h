#pragma once

#include <QObject>
#include <functional>
#include <string>

class QScreen;

namespace quorelle {

// Reports "display change" when a screen is added or removed or a screen's geometry changes.
// Needs a QGuiApplication.
class ScreenWatcher final : public QObject {
    Q_OBJECT

  public:
    using Notify = std::function<void(const std::string& reason)>;

    explicit ScreenWatcher(Notify notify);

  private:
    void watchScreen(QScreen* screen);
    void onScreenAdded(QScreen* screen);
    void onDisplayChanged();

    Notify notify_;
};

}  // namespace quorelle
