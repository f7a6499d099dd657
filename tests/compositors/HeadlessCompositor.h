#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

#include "PrivateBus.h"

namespace quorelle::test {

// A real Wayland compositor started headless for the test program, once: sway (as an
// unprivileged user when the test runs as root, since sway refuses root), KWin with a virtual
// output in a private D-Bus session, GNOME Shell headless in a private D-Bus session (with a
// private system bus standing in for the one logind would be on), or weston's headless
// backend. Everything is ended when the object goes away.
//
// Clients started with startClient() run in the compositor's session: as its user, with its
// Wayland socket, its X display (XWayland) where it has one, and its session bus.
class HeadlessCompositor {
  public:
    enum class Kind { sway, kwin, gnomeShell, weston };

    explicit HeadlessCompositor(Kind kind) : kind_(kind) {}
    HeadlessCompositor(const HeadlessCompositor&) = delete;
    HeadlessCompositor& operator=(const HeadlessCompositor&) = delete;
    ~HeadlessCompositor();

    // Starts the compositor and waits until it takes clients; on failure returns why.
    // `extensionsFolder` (GNOME Shell only) is copied into the private data folder.
    QString start(const QString& extensionsFolder = {});

    // The absolute path of the Wayland socket, for WAYLAND_DISPLAY.
    QString socket() const;
    const QString& x11Display() const { return x11Display_; }
    QDBusConnection sessionBus();
    const QString& swaySocket() const { return swaySocket_; }
    const QString& runtimeFolder() const;
    // What the compositor wrote on its standard output and error.
    QString logFile() const;

    // Starts a client of the session; it ends with the compositor at the latest.
    QProcess& startClient(const QString& program, const QStringList& arguments = {});
    // Runs a short program of the session to its end, with the event loop running; its
    // standard output.
    QByteArray run(const QString& program, const QStringList& arguments = {},
                   const QByteArray& input = {});
    QProcessEnvironment clientEnvironment() const;

    // Writes a PNG of the whole screen, through each compositor's own way for programs without
    // a window (grim's screencopy, KWin's and GNOME Shell's screenshot services, weston's
    // screenshooter); on failure returns why.
    QString screenshot(const QString& file);

    // Runs the event loop until `done` holds or `timeoutMilliseconds` pass; whether it holds.
    static bool waitFor(const std::function<bool()>& done, int timeoutMilliseconds = 10000);

  private:
    QString startSway();
    QString startKWin();
    QString startGnomeShell(const QString& extensionsFolder);
    QString startWeston();
    QString waitForSocket(const QString& name);
    QString waitForService(const QString& name);
    QString readX11Display(const QString& file);
    QString captureKWinScreen(const QString& file);
    QStringList asSessionUser(const QString& program, const QStringList& arguments) const;

    Kind kind_;
    QTemporaryDir folder_;
    QString runtime_;
    QString socketName_;
    QString x11Display_;
    QString swaySocket_;
    QString x11Authority_;
    std::optional<uint> sessionUser_;
    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<PrivateBus> systemBus_;
    QProcess compositor_;
    std::vector<std::unique_ptr<QProcess>> clients_;
};

}  // namespace quorelle::test
