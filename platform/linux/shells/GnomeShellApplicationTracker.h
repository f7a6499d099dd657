#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "ActivationHandlers.h"
#include "ActiveApplicationTracker.h"
#include "GnomeShellExtension.h"
#include "WindowIdentity.h"

namespace quorelle {

// Follows the applications of a GNOME session through our Shell extension, which knows them
// from the Shell's window tracker: the focused application, the running ones, and the
// extension's signal when the focus moves to another application. Ids are desktop-file ids;
// applications without a desktop entry are not reported; the resolver, asked with the id as
// window class, tells terminals apart. While the extension is not enabled nothing is in front,
// nothing runs and nothing is reported; once it is, everything works without a restart.
class GnomeShellApplicationTracker final : public QObject, public ActiveApplicationTracker {
    Q_OBJECT

  public:
    GnomeShellApplicationTracker(const GnomeShellExtension& extension, WindowResolver resolver);

    std::optional<std::string> frontmostApplicationIdentifier() override;
    ApplicationKind frontmostApplicationKind() override;
    std::vector<RunningApplication> runningApplications() override;
    void observeActivations(Workspace::ActivationHandler handler) override;
    bool activate(const std::string& desktopId) override;

  private Q_SLOTS:
    void focusedAppChanged(const QString& desktopId);

  private:
    const GnomeShellExtension& extension_;
    WindowResolver resolver_;
    ActivationHandlers activationHandlers_;
    bool isObserving_ = false;
};

}  // namespace quorelle
