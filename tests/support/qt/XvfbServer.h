#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorelle::test {

// An X server of the test's own (Xvfb on a free display number, no TCP), optionally with the
// openbox window manager, which keeps the EWMH properties of the root window up to date. Both
// are ended when the server goes away.
class XvfbServer {
  public:
    // `screenSize` as Xvfb takes it, such as "1280x720".
    explicit XvfbServer(QString screenSize = QStringLiteral("1280x1024"))
        : screenSize_(std::move(screenSize)) {}
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer();

    // Starts Xvfb and waits until it accepts clients; on failure returns why.
    QString start();
    // Starts Xvfb and makes it the display of the Qt application this process creates next.
    QString startForThisProcess();
    // Starts openbox and waits until it announces itself on the root window; on failure
    // returns why.
    QString startWindowManager();

    // The display name, such as ":7", for DISPLAY.
    const QString& display() const { return display_; }

  private:
    QString startServer();
    QString startOpenbox();
    bool windowManagerIsRunning() const;
    // What xprop says about the root window; none when the display does not answer.
    std::optional<QString> queryRootWindow(const QStringList& properties) const;
    QProcessEnvironment environment() const;

    QString screenSize_;
    QProcess server_;
    QProcess windowManager_;
    QString display_;
};

}  // namespace quorelle::test
