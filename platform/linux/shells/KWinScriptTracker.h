#pragma once

#include <QDBusConnection>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WindowIdentity.h"
#include "WindowListTracker.h"

namespace quorelle {

// Follows the applications of a KDE Plasma session (X11 and Wayland windows alike) through a
// script that KWin loads over D-Bus: the script reports the active window and the window list
// to an object of ours on the session bus whenever one of them changes, and a second script,
// loaded for the moment, activates a window. Both the names of Plasma 5 (activeClient,
// clientActivated, clientList) and of Plasma 6 (activeWindow, windowActivated, windowList) are
// served. Windows are named by their desktop file name where KWin knows one, else by their
// window class, through the resolver.
//
// The windows follow the rules of ApplicationWindows, in the order of KWin's window list; a
// window is regular when it is a normal window shown in the taskbar.
//
// Only KWin may report: calls from any other sender are refused. KWin's calls arrive from the
// event loop, so nothing is known before the first report. Every call to KWin is given up
// after one second.
class KWinScriptTracker final : public WindowListTracker {
  public:
    static constexpr const char* kObjectPath = "/app/quorelle/KWinTracker";
    static constexpr const char* kInterface = "app.quorelle.KWinTracker";

    // Null when KWin does not run on the bus or refuses the script.
    static std::unique_ptr<KWinScriptTracker> load(QDBusConnection sessionBus,
                                                   WindowResolver resolver);
    KWinScriptTracker(const KWinScriptTracker&) = delete;
    KWinScriptTracker& operator=(const KWinScriptTracker&) = delete;
    ~KWinScriptTracker() override;

    bool activate(const std::string& desktopId) override;

    // Whether KWin has reported at least once.
    bool hasReported() const { return hasReported_; }

  private:
    class Receiver;

    KWinScriptTracker(QDBusConnection sessionBus, WindowResolver resolver, QString kwinOwner);

    bool runScript(const QString& name, const QString& source);
    void unloadScript(const QString& name);
    void update(const QString& activeId, const QString& windowLines);
    WindowApplication applicationOf(const QString& desktopFileName, const QString& resourceClass,
                                    const QString& resourceName) const;

    QDBusConnection sessionBus_;
    WindowResolver resolver_;
    QString kwinOwner_;
    QTemporaryDir scriptFolder_;
    std::unique_ptr<Receiver> receiver_;
    bool hasReported_ = false;
};

}  // namespace quorelle
