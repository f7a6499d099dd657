#include "XvfbServer.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QThread>

namespace quorelle::test {
namespace {

constexpr int kStartTimeoutMilliseconds = 15000;
constexpr int kWindowManagerTimeoutMilliseconds = 5000;
constexpr int kPollMilliseconds = 20;
// Under load a start occasionally goes wrong (a display number reused while the server that
// had it is still shutting down, or openbox missing the display): starting again helps.
constexpr int kAttempts = 3;

void stop(QProcess& process) {
    if (process.state() != QProcess::NotRunning) {
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished();
        }
    }
}

// Runs `startOnce` until it succeeds, stopping what a failed attempt left of `process`; returns
// the last failure.
template <typename StartOnce>
QString startWithRetries(QProcess& process, StartOnce startOnce) {
    QString error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        error = startOnce();
        if (error.isEmpty()) {
            return error;
        }
        stop(process);
    }
    return error;
}

}  // namespace

XvfbServer::~XvfbServer() {
    stop(windowManager_);
    stop(server_);
}

QString XvfbServer::start() {
    return startWithRetries(server_, [this] { return startServer(); });
}

QString XvfbServer::startForThisProcess() {
    const QString error = start();
    if (error.isEmpty()) {
        qputenv("DISPLAY", display_.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    return error;
}

QString XvfbServer::startWindowManager() {
    return startWithRetries(windowManager_, [this] { return startOpenbox(); });
}

QString XvfbServer::startServer() {
    // -displayfd makes Xvfb pick a free display and print its number once it accepts clients;
    // -noreset keeps settings such as keyboard layouts when the last client disconnects.
    server_.setProcessChannelMode(QProcess::SeparateChannels);
    server_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-noreset",
                                           "-screen", "0", screenSize_ + "x24"});
    const QDeadlineTimer deadline(kStartTimeoutMilliseconds);
    while (!server_.canReadLine() && !deadline.hasExpired()) {
        if (!server_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return "Xvfb did not start: " + server_.errorString() + " " +
                   QString::fromLocal8Bit(server_.readAllStandardError());
        }
    }
    const QString number = QString::fromLocal8Bit(server_.readLine()).trimmed();
    if (number.isEmpty()) {
        return QStringLiteral("Xvfb gave no display number");
    }
    display_ = ":" + number;
    if (!queryRootWindow({}).has_value()) {
        return "Xvfb on " + display_ + " does not accept clients";
    }
    return QString();
}

QString XvfbServer::startOpenbox() {
    windowManager_.setProcessEnvironment(environment());
    windowManager_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager_.start(QStringLiteral("openbox"), {"--sm-disable"});
    if (!windowManager_.waitForStarted(kStartTimeoutMilliseconds)) {
        return "openbox did not start: " + windowManager_.errorString();
    }
    const QDeadlineTimer deadline(kWindowManagerTimeoutMilliseconds);
    while (!windowManagerIsRunning()) {
        if (deadline.hasExpired() || windowManager_.state() == QProcess::NotRunning) {
            return QStringLiteral("openbox did not take over the display");
        }
        QThread::msleep(kPollMilliseconds);
    }
    return QString();
}

bool XvfbServer::windowManagerIsRunning() const {
    // An EWMH window manager announces itself with _NET_SUPPORTING_WM_CHECK on the root window.
    const auto answer = queryRootWindow({"_NET_SUPPORTING_WM_CHECK"});
    return answer && answer->contains("window id");
}

std::optional<QString> XvfbServer::queryRootWindow(const QStringList& properties) const {
    QProcess probe;
    probe.setProcessEnvironment(environment());
    probe.start(QStringLiteral("xprop"), QStringList{"-root"} + properties);
    probe.waitForFinished();
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(probe.readAllStandardOutput());
}

QProcessEnvironment XvfbServer::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display_);
    return environment;
}

}  // namespace quorelle::test
