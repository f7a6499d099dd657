/*
 * Brings up one of four compositors in a temporary folder, waits until it is usable, and runs
 * clients and takes screenshots in its session. Each start method prepares files and private
 * buses, launches the process, then polls for the socket, bus name or X display that shows it is
 * ready. What it learns is kept in members, from which clientEnvironment() builds the environment
 * of every later program, so the order of steps inside a start method matters. Methods that return
 * a QString report failure by its text, and an empty string means success. Waiting goes through
 * waitFor(), which keeps the Qt event loop running.
 */
#include "HeadlessCompositor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusUnixFileDescriptor>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTimer>

namespace quorelle::test {
namespace {

// The limit for the steps of a start, twice waitFor()'s default of 10000, as a compositor can be
// slow to come up. It applies to each wait separately, not to the start as a whole.
constexpr int kStartTimeoutMilliseconds = 20000;
// sway refuses to run as root; the account that owns nothing.
constexpr uint kUnprivilegedUser = 65534;

// QFile::write() returns the number of bytes or -1, so writing empty content counts as success.
// Existing content is replaced.
bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) >= 0;
}

// Names the first program that is not on the PATH, in the order given, and returns an empty string
// when all are found.
QString missingProgram(const QStringList& programs) {
    for (const QString& program : programs) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            return program + " is not installed";
        }
    }
    return {};
}

// The process id an X display's lock file names (as ten characters and a newline), 0 if none.
qint64 lockHolder(const QString& lockFile) {
    // The number is padded with spaces, so "      1234\n" has to be trimmed before it reads as
    // 1234. Content that is no number also gives 0, which is not the id of a running compositor.
    QFile lock(lockFile);
    return lock.open(QIODevice::ReadOnly) ? lock.readAll().trimmed().toLongLong() : 0;
}

}  // namespace

// Clients go first, while their compositor still runs, and are killed outright. The compositor
// gets 5 seconds to end by itself before it is killed too. folder_ is declared before the
// processes and buses, so it is destroyed after them and its files stay in place until they are
// gone.
HeadlessCompositor::~HeadlessCompositor() {
    for (const auto& client : clients_) {
        client->kill();
        client->waitForFinished();
    }
    if (compositor_.state() != QProcess::NotRunning) {
        compositor_.terminate();
        if (!compositor_.waitForFinished(5000)) {
            compositor_.kill();
            compositor_.waitForFinished();
        }
    }
}

QString HeadlessCompositor::start(const QString& extensionsFolder) {
    if (!folder_.isValid()) {
        return folder_.errorString();
    }
    runtime_ = folder_.filePath(QStringLiteral("run"));
    QDir().mkpath(runtime_);
    QDir().mkpath(folder_.filePath(QStringLiteral("home")));
    // A runtime folder has to be open to its owner alone, while mkpath() leaves the mode to the
    // umask, which often gives 0755.
    chmod(QFile::encodeName(runtime_).constData(), 0700);
    // Both settings must come before the start methods launch the process. With the channels
    // merged, the log file receives standard error as well, and waitForSocket() quotes from it.
    compositor_.setProcessChannelMode(QProcess::MergedChannels);
    compositor_.setStandardOutputFile(logFile());
    switch (kind_) {
        case Kind::sway:
            return startSway();
        case Kind::kwin:
            return startKWin();
        case Kind::gnomeShell:
            return startGnomeShell(extensionsFolder);
        case Kind::weston:
            return startWeston();
    }
    return QStringLiteral("unknown compositor");
}

QString HeadlessCompositor::logFile() const {
    return folder_.filePath(QStringLiteral("compositor.log"));
}

// The name is set by the start methods, so the path is meaningful after start() has succeeded.
QString HeadlessCompositor::socket() const {
    return runtime_ + QLatin1Char('/') + socketName_;
}

const QString& HeadlessCompositor::runtimeFolder() const {
    return runtime_;
}

// bus_ exists just for KWin and GNOME Shell, after their start methods have made it. This must not
// be called for sway or weston, where the pointer is null.
QDBusConnection HeadlessCompositor::sessionBus() {
    return bus_->connect();
}

// The result reflects what is known at the moment of the call. The start methods call it before
// the X display is found, so the compositor itself gets no DISPLAY, while clients started
// afterwards do.
QProcessEnvironment HeadlessCompositor::clientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These would lead a client to the session the tests were started from, or force a toolkit's
    // backend. Those that this compositor has a value for are set again below.
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM", "GDK_BACKEND",
                             "SWAYSOCK", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY"}) {
        environment.remove(QLatin1String(name));
    }
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName_);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("HOME"), folder_.filePath(QStringLiteral("home")));
    // Terminals run $SHELL, else the account's login shell, which for the session's user may
    // refuse to run (nobody's is nologin): the terminal would end at once.
    environment.insert(QStringLiteral("SHELL"), QStringLiteral("/bin/sh"));
    // Weston gets an empty desktop name, which still replaces a value inherited from the
    // surrounding session.
    const char* desktop = kind_ == Kind::sway         ? "sway"
                          : kind_ == Kind::kwin       ? "KDE"
                          : kind_ == Kind::gnomeShell ? "GNOME"
                                                      : "";
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QLatin1String(desktop));
    if (!x11Display_.isEmpty()) {
        environment.insert(QStringLiteral("DISPLAY"), x11Display_);
    }
    if (!x11Authority_.isEmpty()) {
        environment.insert(QStringLiteral("XAUTHORITY"), x11Authority_);
    }
    if (!swaySocket_.isEmpty()) {
        environment.insert(QStringLiteral("SWAYSOCK"), swaySocket_);
    }
    if (bus_) {
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_->address());
    }
    return environment;
}

// Wraps a command so that it runs as sessionUser_, or returns it unchanged when none is set. As
// root, sway with -c FILE becomes: setpriv --reuid=65534 --regid=65534 --clear-groups -- sway -c
// FILE. The callers start first() with mid(1) as its arguments, which works for both forms.
QStringList HeadlessCompositor::asSessionUser(const QString& program,
                                              const QStringList& arguments) const {
    if (!sessionUser_) {
        return QStringList{program} + arguments;
    }
    return QStringList{QStringLiteral("setpriv"),
                       QStringLiteral("--reuid=%1").arg(*sessionUser_),
                       QStringLiteral("--regid=%1").arg(*sessionUser_),
                       QStringLiteral("--clear-groups"),
                       QStringLiteral("--"),
                       program} +
           arguments;
}

QString HeadlessCompositor::startSway() {
    if (QString missing = missingProgram({QStringLiteral("sway"), QStringLiteral("Xwayland")});
        !missing.isEmpty()) {
        return missing;
    }
    // The folders were made by root, and the runtime folder is closed to others, so sway could not
    // create its sockets there unless it owned them. sessionUser_ must be set before
    // asSessionUser() is called below, and it later applies to the clients as well.
    if (geteuid() == 0) {
        sessionUser_ = kUnprivilegedUser;
        for (const QString& folder : {runtime_, folder_.filePath(QStringLiteral("home"))}) {
            chown(QFile::encodeName(folder).constData(), kUnprivilegedUser, kUnprivilegedUser);
        }
    }
    const QString displayFile = runtime_ + QStringLiteral("/x11-display");
    const QString configuration = folder_.filePath(QStringLiteral("sway.conf"));
    // Sway runs the exec line inside its session, where DISPLAY names its XWayland display. The
    // shell writes that value to the file which readX11Display() polls at the end.
    if (!writeFile(configuration, QStringLiteral("output HEADLESS-1 resolution 1280x1000\n"
                                                 "xwayland enable\n"
                                                 "exec sh -c 'echo \"$DISPLAY\" > %1'\n")
                                      .arg(displayFile)
                                      .toUtf8())) {
        return QStringLiteral("cannot write sway's configuration");
    }
    // QTemporaryDir makes its folder for the owner alone, so an unprivileged sway could neither
    // enter it nor read the configuration. The runtime folder inside keeps its 0700.
    chmod(QFile::encodeName(configuration).constData(), 0644);
    chmod(QFile::encodeName(folder_.path()).constData(), 0755);
    QProcessEnvironment environment = clientEnvironment();
    environment.insert(QStringLiteral("HOME"), runtime_);
    // With these wlroots uses no monitor, needs no input devices and renders in software, so sway
    // runs on a machine without a seat or a GPU.
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    // clientEnvironment() always sets this variable, but a compositor about to start must not be
    // pointed at a Wayland display as if it were a client. The other start methods remove it for
    // the same reason.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    compositor_.setProcessEnvironment(environment);
    const QStringList command =
        asSessionUser(QStringLiteral("sway"), {QStringLiteral("-c"), configuration});
    compositor_.start(command.first(), command.mid(1));
    // No name is passed to sway, so this one is expected of it in the fresh runtime folder. It is
    // set after clientEnvironment() was called, and if sway chose another, waitForSocket() would
    // run into its limit.
    socketName_ = QStringLiteral("wayland-1");
    if (QString failure = waitForSocket(socketName_); !failure.isEmpty()) {
        return failure;
    }
    const bool hasIpc = waitFor([this] {
        // The file name holds varying parts, hence the pattern. Qt lists sockets as system files,
        // so without QDir::System the list would stay empty.
        const QStringList sockets =
            QDir(runtime_).entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        if (!sockets.isEmpty()) {
            swaySocket_ = runtime_ + QLatin1Char('/') + sockets.first();
        }
        return !sockets.isEmpty();
    });
    if (!hasIpc) {
        return QStringLiteral("sway opened no IPC socket");
    }
    return readX11Display(displayFile);
}

QString HeadlessCompositor::startKWin() {
    const QString installed = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
    if (installed.isEmpty()) {
        return QStringLiteral("kwin_wayland is not installed");
    }
    // The bus must be running before clientEnvironment() is called, because its address goes into
    // KWin's environment and waitForService() later looks for KWin on it.
    bus_ = std::make_unique<PrivateBus>();
    if (QString failure = bus_->start(); !failure.isEmpty()) {
        return failure;
    }
    // The installed binary carries a file capability that a container may not grant; a copy
    // carries none.
    const QString kwin = folder_.filePath(QStringLiteral("kwin_wayland"));
    // QFile::copy() carries over the permission bits, so the copy can be executed, and it fails if
    // the target already exists.
    if (!QFile::copy(installed, kwin)) {
        return QStringLiteral("cannot copy kwin_wayland");
    }
    const QString displayFile = runtime_ + QStringLiteral("/x11-display");
    // Here the name is chosen first and passed with --socket, so waitForSocket() knows what to
    // look for.
    socketName_ = QStringLiteral("wayland-kwin");
    QProcessEnvironment environment = clientEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("O2"));
    // Lets the tests call KWin's screenshot service.
    environment.insert(QStringLiteral("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS"), QStringLiteral("1"));
    compositor_.setProcessEnvironment(environment);
    // The last argument is a command that KWin runs in its session. It writes the X display's name
    // to the file, then exec replaces the shell with a sleep of 100000 seconds, almost 28 hours,
    // so the command outlasts the tests.
    compositor_.start(
        kwin,
        {QStringLiteral("--virtual"), QStringLiteral("--xwayland"),
         QStringLiteral("--no-lockscreen"), QStringLiteral("--socket"), socketName_,
         QStringLiteral("--width"), QStringLiteral("1280"), QStringLiteral("--height"),
         QStringLiteral("1000"),
         QStringLiteral("sh -c 'echo \"$DISPLAY\" > %1; exec sleep 100000'").arg(displayFile)});
    if (QString failure = waitForService(QStringLiteral("org.kde.KWin")); !failure.isEmpty()) {
        return failure;
    }
    return readX11Display(displayFile);
}

QString HeadlessCompositor::startGnomeShell(const QString& extensionsFolder) {
    if (QString missing = missingProgram({QStringLiteral("gnome-shell")}); !missing.isEmpty()) {
        return missing;
    }
    bus_ = std::make_unique<PrivateBus>();
    systemBus_ = std::make_unique<PrivateBus>();
    // Both buses have to run before the environment is built below, since the address of each goes
    // into it.
    for (PrivateBus* bus : {bus_.get(), systemBus_.get()}) {
        if (QString failure = bus->start(); !failure.isEmpty()) {
            return failure;
        }
    }
    const QString data = folder_.filePath(QStringLiteral("data"));
    // The Shell looks for a user's extensions in gnome-shell/extensions below XDG_DATA_HOME, which
    // is set to `data` further down.
    const QString extensions = data + QStringLiteral("/gnome-shell/extensions");
    QDir().mkpath(extensions);
    // The "/." makes cp copy the folder's content and not the folder itself: FOLDER/name ends up
    // as extensions/name. With no folder given, nothing is copied and cp is not run.
    if (!extensionsFolder.isEmpty() &&
        QProcess::execute(QStringLiteral("cp"),
                          {QStringLiteral("-r"), extensionsFolder + "/.", extensions}) != 0) {
        return QStringLiteral("cannot install the extension");
    }
    // Two layouts, so that switching shows; read through GSettings' key file backend.
    const QString configuration = folder_.filePath(QStringLiteral("config"));
    QDir().mkpath(configuration + QStringLiteral("/glib-2.0/settings"));
    // The path is where the key file backend looks below XDG_CONFIG_HOME, so it must agree with
    // the two variables set further down. GSettings reads this when the Shell starts, so it is
    // written before.
    writeFile(configuration + QStringLiteral("/glib-2.0/settings/keyfile"),
              "[org/gnome/desktop/input-sources]\nsources=[('xkb', 'us'), ('xkb', 'de')]\n");
    socketName_ = QStringLiteral("wayland-gnome");
    QProcessEnvironment environment = clientEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus_->address());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration);
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    compositor_.setProcessEnvironment(environment);
    compositor_.start(QStringLiteral("gnome-shell"),
                      {QStringLiteral("--headless"), QStringLiteral("--wayland"),
                       QStringLiteral("--wayland-display"), socketName_,
                       QStringLiteral("--virtual-monitor"), QStringLiteral("1280x1000"),
                       // Lets the tests call the Shell's screenshot service.
                       QStringLiteral("--unsafe-mode")});
    if (QString failure = waitForService(QStringLiteral("org.gnome.Shell")); !failure.isEmpty()) {
        return failure;
    }
    QDBusConnection bus = bus_->connect();
    // The Shell reads the extensions once its start-up is over.
    if (!waitFor(
            [&bus] {
                // An error reply or an empty map both mean not yet, so at least one extension has
                // to be listed before start() succeeds. The reply's type is checked before its
                // first argument is read.
                QDBusMessage call = QDBusMessage::createMethodCall(
                    QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
                    QStringLiteral("org.gnome.Shell.Extensions"), QStringLiteral("ListExtensions"));
                const QDBusMessage reply = bus.call(call);
                return reply.type() == QDBusMessage::ReplyMessage &&
                       !qdbus_cast<QVariantMap>(reply.arguments().constFirst()).isEmpty();
            },
            kStartTimeoutMilliseconds)) {
        return QStringLiteral("GNOME Shell listed no extensions");
    }
    // Mutter opens its X display (XWayland, started when the first X client comes) at start,
    // and holds the display's lock file itself; another compositor starting beside it opens one
    // too, so the display is known by the lock's process id.
    for (const QString& x11Socket :
         QDir(QStringLiteral("/tmp/.X11-unix")).entryList(QDir::System)) {
        // For the socket X1 the number is 1, the lock file is /tmp/.X1-lock, and if that holds the
        // Shell's process id, the display becomes :1. If none matches, x11Display_ stays empty and
        // clients get no DISPLAY.
        const QString number = x11Socket.mid(1);
        if (x11Socket.startsWith(QLatin1Char('X')) &&
            lockHolder(QStringLiteral("/tmp/.X%1-lock").arg(number)) == compositor_.processId()) {
            x11Display_ = QLatin1Char(':') + number;
        }
    }
    // The name begins with a dot, so QDir::Hidden is needed to see it, and its ending varies.
    // Without this file's path in XAUTHORITY, X clients could be turned away by XWayland.
    const QStringList authorities = QDir(runtime_).entryList(
        {QStringLiteral(".mutter-Xwaylandauth.*")}, QDir::Hidden | QDir::Files);
    if (!authorities.isEmpty()) {
        x11Authority_ = runtime_ + QLatin1Char('/') + authorities.first();
    }
    return {};
}

// Weston is started with neither a private bus nor an X display, so its socket is all there is to
// wait for.
QString HeadlessCompositor::startWeston() {
    if (QString missing = missingProgram({QStringLiteral("weston")}); !missing.isEmpty()) {
        return missing;
    }
    socketName_ = QStringLiteral("wayland-weston");
    QProcessEnvironment environment = clientEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    compositor_.setProcessEnvironment(environment);
    compositor_.start(QStringLiteral("weston"),
                      {QStringLiteral("--backend=headless-backend.so"),
                       QStringLiteral("--socket=") + socketName_, QStringLiteral("--idle-time=0"),
                       // For its screenshooter: a renderer that can read pixels, and leave to
                       // use it.
                       QStringLiteral("--use-pixman"), QStringLiteral("--debug"),
                       QStringLiteral("--width=1280"), QStringLiteral("--height=1000")});
    return waitForSocket(socketName_);
}

// Waits until the socket exists or the process has ended, so a compositor that fails at once is
// reported without using up the 20 seconds. waitFor() returns true in both cases, which is why the
// state is tested again after it. The message carries the last 2000 bytes of the log, where the
// cause is likely to be.
QString HeadlessCompositor::waitForSocket(const QString& name) {
    const QString path = runtime_ + QLatin1Char('/') + name;
    if (!waitFor(
            [this, &path] {
                return QFile::exists(path) || compositor_.state() == QProcess::NotRunning;
            },
            kStartTimeoutMilliseconds) ||
        compositor_.state() == QProcess::NotRunning) {
        QFile log(logFile());
        log.open(QIODevice::ReadOnly);
        return "the compositor did not start: " + compositor_.errorString() + " " +
               QString::fromLocal8Bit(log.readAll().right(2000));
    }
    return {};
}

// The compositor's socket first, then its name on the private session bus.
QString HeadlessCompositor::waitForService(const QString& name) {
    if (QString failure = waitForSocket(socketName_); !failure.isEmpty()) {
        return failure;
    }
    // Connecting comes after the wait for the socket, and the name gets waitFor()'s default limit
    // of 10 seconds on top of the time already spent.
    QDBusConnection bus = bus_->connect();
    if (!waitFor([&bus, &name] { return bus.interface()->isServiceRegistered(name).value(); })) {
        return name + QStringLiteral(" did not come onto the bus");
    }
    return {};
}

// The shell's redirection creates the file before echo writes to it, so its mere existence proves
// nothing and the wait is for content other than white space. The final read trims the newline, so
// ":0\n" is stored as ":0".
QString HeadlessCompositor::readX11Display(const QString& file) {
    const bool written = waitFor(
        [&file] {
            QFile display(file);
            return display.open(QIODevice::ReadOnly) && !display.readAll().trimmed().isEmpty();
        },
        kStartTimeoutMilliseconds);
    if (!written) {
        return QStringLiteral("the compositor named no X display");
    }
    QFile display(file);
    display.open(QIODevice::ReadOnly);
    x11Display_ = QString::fromLocal8Bit(display.readAll()).trimmed();
    return {};
}

// KWin's branch returns its own result. The others end at the check that the file exists, as a
// program such as grim leaves no other sign here of whether it succeeded.
QString HeadlessCompositor::screenshot(const QString& file) {
    switch (kind_) {
        case Kind::sway:
            run(QStringLiteral("grim"), {file});
            break;
        case Kind::weston: {
            // It names its file itself, in the folder it runs in.
            QTemporaryDir shots;
            QProcess shooter;
            shooter.setProcessEnvironment(clientEnvironment());
            shooter.setWorkingDirectory(shots.path());
            shooter.start(QStringLiteral("weston-screenshooter"));
            waitFor([&shooter] { return shooter.state() == QProcess::NotRunning; });
            const QStringList taken = QDir(shots.path()).entryList({QStringLiteral("*.png")});
            // The screenshooter had an empty folder to itself, so the first PNG found is its
            // picture. QFile::rename() does not overwrite, so `file` must not exist yet.
            if (taken.isEmpty() || !QFile::rename(shots.filePath(taken.first()), file)) {
                return QStringLiteral("weston's screenshooter took no picture");
            }
            break;
        }
        case Kind::gnomeShell: {
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell/Screenshot"),
                QStringLiteral("org.gnome.Shell.Screenshot"), QStringLiteral("Screenshot"));
            // The two flags leave out the mouse pointer and the flash. The Shell writes the file
            // itself and answers the call when it is done.
            call.setArguments({false, false, file});
            const QDBusMessage reply = sessionBus().call(call);
            if (reply.type() != QDBusMessage::ReplyMessage) {
                return reply.errorMessage();
            }
            break;
        }
        case Kind::kwin:
            return captureKWinScreen(file);
    }
    return QFile::exists(file) ? QString() : QStringLiteral("no picture was taken");
}

// KWin writes the raw image into a pipe and describes it in its reply.
QString HeadlessCompositor::captureKWinScreen(const QString& file) {
    // ends[0] is the end read here, and ends[1] is the write end handed to KWin.
    int ends[2];
    if (::pipe(ends) != 0) {
        return QStringLiteral("no pipe");
    }
    // KWin fills the pipe before it answers, so the pipe is read while the call is out; the
    // message's copy of the write end goes with it, so that the end of the data shows.
    QDBusPendingCall pending = [this, &ends] {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
            QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureActiveScreen"));
        call.setArguments({QVariant::fromValue(QVariantMap()),
                           QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]))});
        ::close(ends[1]);
        return sessionBus().asyncCall(call);
    }();
    // A blocking read would stop the event loop inside waitFor(). Without blocking, read() returns
    // -1 when nothing has come yet, and the loop tries again later.
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    QByteArray data;
    char buffer[65536];
    waitFor([&] {
        ssize_t count = 0;
        // Drains what is in the pipe on each round. At four bytes a pixel, a 1280x1000 screen is
        // 5120000 bytes, far more than a pipe usually holds, so KWin can go on writing only as
        // this empties it.
        while ((count = ::read(ends[0], buffer, sizeof buffer)) > 0) {
            data.append(buffer, count);
        }
        // A count of 0 means that every write end is closed and the data is complete, while -1
        // means more may follow. The reply is needed too, because it holds the size and format
        // without which the bytes cannot be read as an image.
        return count == 0 && pending.isFinished();
    });
    ::close(ends[0]);
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return reply.errorMessage();
    }
    const QVariantMap results = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    // This QImage constructor uses the given memory without copying it, so `data` must stay alive
    // and unchanged until the picture is saved. The stride is taken from the reply because rows
    // may be longer than width times bytes per pixel.
    const QImage image(
        reinterpret_cast<const uchar*>(data.constData()),
        results.value(QStringLiteral("width")).toInt(),
        results.value(QStringLiteral("height")).toInt(),
        results.value(QStringLiteral("stride")).toInt(),
        static_cast<QImage::Format>(results.value(QStringLiteral("format")).toInt()));
    return image.save(file) ? QString() : QStringLiteral("KWin's picture could not be saved");
}

// Returns at once, without waiting for the program to start or to open a window. Standard error
// goes to the test's own, and standard output is dropped. The object owns the process, and as the
// vector holds pointers, the returned reference stays valid when more clients are added.
QProcess& HeadlessCompositor::startClient(const QString& program, const QStringList& arguments) {
    auto client = std::make_unique<QProcess>();
    client->setProcessEnvironment(clientEnvironment());
    client->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client->setStandardOutputFile(QProcess::nullDevice());
    // XWayland lets in only the user it runs as.
    const QStringList command = asSessionUser(program, arguments);
    client->start(command.first(), command.mid(1));
    clients_.push_back(std::move(client));
    return *clients_.back();
}

// Unlike startClient(), this runs the program as the test's own user. Failure is not reported: a
// program that cannot start gives an empty result, and one still running after 10 seconds gives
// what it has written so far and is killed with the QProcess.
QByteArray HeadlessCompositor::run(const QString& program, const QStringList& arguments,
                                   const QByteArray& input) {
    QProcess process;
    process.setProcessEnvironment(clientEnvironment());
    process.start(program, arguments);
    process.write(input);
    // Closing the channel lets a program that reads its input to the end finish. The bytes already
    // queued by write() are still delivered first.
    process.closeWriteChannel();
    // The event loop runs meanwhile: the program may be asking this process for the clipboard.
    waitFor([&process] { return process.state() == QProcess::NotRunning; });
    return process.readAllStandardOutput();
}

// Tests the condition before the deadline, so `done` runs at least once even with a timeout of 0,
// and a condition that already holds costs no wait. Between tests the event loop runs for about 10
// milliseconds, which makes at most some 1000 tests in the default 10000. A `done` that blocks can
// carry the wait past its limit.
bool HeadlessCompositor::waitFor(const std::function<bool()>& done, int timeoutMilliseconds) {
    const QDeadlineTimer deadline(timeoutMilliseconds);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // Running a loop instead of sleeping lets process states, D-Bus replies and queued events
        // arrive, and many of the conditions depend on them.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

}  // namespace quorelle::test
