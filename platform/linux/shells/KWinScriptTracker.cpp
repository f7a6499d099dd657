/*
 * Has KWin run JavaScript from a temporary folder and takes that script's D-Bus calls back in as
 * window reports. load() puts the receiver on the bus before it starts the tracker script, because
 * the script sends its first report as soon as it runs. Each accepted report goes from the
 * receiver to update(), which replaces the whole window list and then notes the active window.
 * activate() picks a window from that list and runs a second script made for its id.
 */
#include "KWinScriptTracker.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QStringList>

namespace quorelle {
namespace {

const QString kKWinService = QStringLiteral("org.kde.KWin");
const QString kScriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString kTrackerScriptName = QStringLiteral("quorelle-tracker");
const QString kActivationScriptName = QStringLiteral("quorelle-activate");
constexpr int kKWinCallTimeoutMilliseconds = 1000;

// What both scripts need: Plasma 6's names where they exist, Plasma 5's otherwise.
const char* const kScriptPrelude = R"js(
const plasma6 = workspace.windowList !== undefined;
function windows() { return plasma6 ? workspace.windowList() : workspace.clientList(); }
)js";

// Reports the active window's id and one line per window: id, desktop file name, window
// class, instance name, and whether it is a normal window of the taskbar. The text is joined
// by hand, since KWin hands arrays to D-Bus as variants.
const char* const kTrackerScript = R"js(
function field(value) { return String(value || "").replace(/[\t\n]/g, " "); }
function describe(w) {
    return [w.internalId.toString(), field(w.desktopFileName), field(w.resourceClass),
            field(w.resourceName), w.normalWindow && !w.skipTaskbar ? "1" : "0"].join("\t");
}
function report() {
    const active = plasma6 ? workspace.activeWindow : workspace.activeClient;
    callDBus("%1", "%2", "%3", "update", active ? active.internalId.toString() : "",
             windows().map(describe).join("\n"));
}
(plasma6 ? workspace.windowActivated : workspace.clientActivated).connect(report);
(plasma6 ? workspace.windowAdded : workspace.clientAdded).connect(report);
(plasma6 ? workspace.windowRemoved : workspace.clientRemoved).connect(report);
report();
)js";

// The placeholder takes the internal id from a report. If that window has closed in the meantime,
// no id matches and the script changes nothing.
const char* const kActivationScript = R"js(
for (const w of windows()) {
    if (w.internalId.toString() === "%1") {
        if (plasma6) { workspace.activeWindow = w; } else { workspace.activeClient = w; }
    }
}
)js";

QString kwinOwner(const QDBusConnection& sessionBus) {
    const QDBusConnectionInterface* bus = sessionBus.interface();
    if (bus == nullptr) {
        return {};
    }
    // This is the owner's unique name, such as :1.42, which is also what a received message gives
    // as its sender; the well-known name would not match there. A failed lookup yields an empty
    // string, which load() takes as no KWin.
    return bus->serviceOwner(kKWinService).value();
}

// A JavaScript string literal's content: the bus name is ours, but quoting costs nothing.
QString quoted(QString text) {
    // Backslashes must come first. A quote then becomes a backslash and a quote; in the other
    // order that new backslash would be doubled, and the quote would end the literal.
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('"'), QLatin1String("\\\""));
}

}  // namespace

// Takes KWin's reports off the bus; nobody else's.
class KWinScriptTracker::Receiver final : public QDBusVirtualObject {
  public:
    explicit Receiver(KWinScriptTracker& tracker) : tracker_(tracker) {}

    QString introspect(const QString& /*path*/) const override {
        return QStringLiteral(
            "<interface name=\"app.quorelle.KWinTracker\"><method name=\"update\">"
            "<arg name=\"activeId\" type=\"s\" direction=\"in\"/>"
            "<arg name=\"windows\" type=\"s\" direction=\"in\"/></method></interface>");
    }

    // Returning false leaves the message to QtDBus, which answers it with an error. Returning true
    // claims it, and then the reply has to be sent from here, for a refusal as well as for a
    // report.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QLatin1String(kInterface) ||
            message.member() != QLatin1String("update") || message.signature() != "ss") {
            return false;
        }
        if (message.service() != tracker_.kwinOwner_) {
            connection.send(message.createErrorReply(QDBusError::AccessDenied,
                                                     QStringLiteral("Only KWin reports here")));
            return true;
        }
        // The signature checked above guarantees two string arguments, so both indexes exist.
        const QVariantList arguments = message.arguments();
        tracker_.update(arguments.at(0).toString(), arguments.at(1).toString());
        connection.send(message.createReply());
        return true;
    }

  private:
    KWinScriptTracker& tracker_;
};

std::unique_ptr<KWinScriptTracker> KWinScriptTracker::load(QDBusConnection sessionBus,
                                                           WindowResolver resolver) {
    QString owner = kwinOwner(sessionBus);
    if (owner.isEmpty()) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<KWinScriptTracker> tracker(
        new KWinScriptTracker(sessionBus, std::move(resolver), std::move(owner)));
    if (!tracker->scriptFolder_.isValid() ||
        !sessionBus.registerVirtualObject(QLatin1String(kObjectPath), tracker->receiver_.get())) {
        return nullptr;
    }
    // The script calls back to this connection's unique name, so no well-known name has to be
    // claimed. Passing all three values to one arg() call replaces them in a single pass, so a
    // percent sign within a value is not taken for a placeholder.
    const QString script = QLatin1String(kTrackerScript)
                               .arg(quoted(sessionBus.baseService()), QLatin1String(kObjectPath),
                                    QLatin1String(kInterface));
    if (!tracker->runScript(kTrackerScriptName, script)) {
        sessionBus.unregisterObject(QLatin1String(kObjectPath));
        return nullptr;
    }
    return tracker;
}

// The receiver keeps a reference to this tracker, whose address must therefore not change; load()
// creates it on the heap.
KWinScriptTracker::KWinScriptTracker(QDBusConnection sessionBus, WindowResolver resolver,
                                     QString kwinOwner)
    : sessionBus_(std::move(sessionBus)),
      resolver_(std::move(resolver)),
      kwinOwner_(std::move(kwinOwner)),
      receiver_(std::make_unique<Receiver>(*this)) {}

KWinScriptTracker::~KWinScriptTracker() {
    // The scripts go first, so that KWin stops reporting before the object disappears. The object
    // must leave the bus here, before the members are destroyed, because the bus holds only a
    // plain pointer to the receiver. With a KWin that does not answer, the two unload calls can
    // take two seconds.
    unloadScript(kActivationScriptName);
    unloadScript(kTrackerScriptName);
    sessionBus_.unregisterObject(QLatin1String(kObjectPath));
}

bool KWinScriptTracker::runScript(const QString& name, const QString& source) {
    // A script of that name left by a helper that died would keep reporting to nobody.
    unloadScript(name);
    const QString path = scriptFolder_.filePath(name + QStringLiteral(".js"));
    QFile file(path);
    // Truncating matters for the activation script, which is written to the same path each time
    // with another window id.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write((QLatin1String(kScriptPrelude) + source).toUtf8()) < 0) {
        return false;
    }
    // KWin reads the file from its own process, so the buffered text has to be written out before
    // loadScript is called.
    file.close();
    QDBusMessage load =
        QDBusMessage::createMethodCall(kKWinService, QStringLiteral("/Scripting"),
                                       kScriptingInterface, QStringLiteral("loadScript"));
    load.setArguments({path, name});
    const QDBusMessage loaded = sessionBus_.call(load, QDBus::Block, kKWinCallTimeoutMilliseconds);
    // KWin answers with the script's number, or a negative one when it does not load it, as for a
    // name that is still loaded.
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
        loaded.arguments().constFirst().toInt() < 0) {
        return false;
    }
    const QString id = QString::number(loaded.arguments().constFirst().toInt());
    // Plasma 6 keeps its scripts under /Scripting, Plasma 5 at the root.
    for (const QString& scriptPath :
         {QStringLiteral("/Scripting/Script") + id, QLatin1Char('/') + id}) {
        // For script number 3 this tries /Scripting/Script3 and then /3. A path that does not
        // exist gives an error reply, and the loop moves on.
        const QDBusMessage run = QDBusMessage::createMethodCall(
            kKWinService, scriptPath, QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"));
        if (sessionBus_.call(run, QDBus::Block, kKWinCallTimeoutMilliseconds).type() ==
            QDBusMessage::ReplyMessage) {
            return true;
        }
    }
    return false;
}

void KWinScriptTracker::unloadScript(const QString& name) {
    QDBusMessage unload =
        QDBusMessage::createMethodCall(kKWinService, QStringLiteral("/Scripting"),
                                       kScriptingInterface, QStringLiteral("unloadScript"));
    unload.setArguments({name});
    // The reply is ignored, since it is normal that no script of that name is loaded.
    sessionBus_.call(unload, QDBus::Block, kKWinCallTimeoutMilliseconds);
}

WindowApplication KWinScriptTracker::applicationOf(const QString& desktopFileName,
                                                   const QString& resourceClass,
                                                   const QString& resourceName) const {
    // The desktop file name stands for both instance name and class, and its result counts only if
    // the resolver finds an identifier. Otherwise the window's own names decide, and that result
    // is returned even without an identifier.
    if (!desktopFileName.isEmpty()) {
        const std::string name = desktopFileName.toStdString();
        if (WindowApplication application = resolver_({name, name, std::nullopt});
            application.identifier) {
            return application;
        }
    }
    return resolver_({resourceName.toStdString(), resourceClass.toStdString(), std::nullopt});
}

void KWinScriptTracker::update(const QString& activeId, const QString& windowLines) {
    std::vector<ApplicationWindows::Window> windows;
    for (const QString& line : windowLines.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Empty fields are kept, so a window without a desktop file name still gives five parts.
        // The script replaces tabs and line breaks inside values with spaces, so they cannot shift
        // the fields; a line with any other count is skipped.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 5) {
            windows.push_back({fields[0].toStdString(),
                               applicationOf(fields[1], fields[2], fields[3]),
                               fields[4] == QLatin1String("1")});
        }
    }
    // The list is replaced before the active window is noted, so that the id of a window just
    // opened is already in it.
    windows_.replaceAll(std::move(windows));
    hasReported_ = true;
    if (!activeId.isEmpty()) {
        windows_.noteActive(activeId.toStdString());
    }
}

bool KWinScriptTracker::activate(const std::string& desktopId) {
    const std::optional<std::string> id = windows_.windowToActivate(desktopId);
    if (!id) {
        return false;
    }
    // True means that KWin started the script, not that the window came to the front. The script
    // stays loaded until the next activation or the destructor unloads it.
    return runScript(kActivationScriptName,
                     QLatin1String(kActivationScript).arg(QString::fromStdString(*id)));
}

}  // namespace quorelle
