#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <iostream>
#include <map>

#include "HeadlessCompositor.h"

using quorelle::test::HeadlessCompositor;

// Starts the compositor, shows the configuration application with a fresh home folder, lets it
// settle and takes a picture of the screen.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::map<QString, HeadlessCompositor::Kind> kinds = {
        {"sway", HeadlessCompositor::Kind::sway},
        {"kwin", HeadlessCompositor::Kind::kwin},
        {"gnome-shell", HeadlessCompositor::Kind::gnomeShell},
        {"weston", HeadlessCompositor::Kind::weston}};
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3 || !kinds.contains(arguments[1])) {
        std::cerr << "usage: compositor-screenshot sway|kwin|gnome-shell|weston FILE.png\n";
        return 2;
    }
    HeadlessCompositor compositor(kinds.at(arguments[1]));
    if (const QString failure = compositor.start(QStringLiteral(QUORELLE_GNOME_SHELL_EXTENSIONS));
        !failure.isEmpty()) {
        std::cerr << failure.toStdString() << '\n';
        return 77;
    }
    compositor.startClient(QStringLiteral(QUORELLE_APPLICATION));
    // Long enough for the window to open and draw, under a software renderer.
    HeadlessCompositor::waitFor([] { return false; }, 4000);
    // GNOME Shell starts in its overview; a person's first look goes past it.
    if (kinds.at(arguments[1]) == HeadlessCompositor::Kind::gnomeShell) {
        QDBusMessage hide = QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        hide.setArguments({QStringLiteral("org.gnome.Shell"), QStringLiteral("OverviewActive"),
                           QVariant::fromValue(QDBusVariant(false))});
        compositor.sessionBus().call(hide);
        HeadlessCompositor::waitFor([] { return false; }, 1000);
    }
    if (const QString failure = compositor.screenshot(QDir().absoluteFilePath(arguments[2]));
        !failure.isEmpty()) {
        std::cerr << failure.toStdString() << '\n';
        return 1;
    }
    return 0;
}
