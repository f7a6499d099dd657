#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <filesystem>
#include <functional>

#include "quorelle/ports/Workspace.h"

class QWidget;

namespace quorelle {

// What "Fix…" does: runs the installed permission tool through pkexec without blocking the
// window, and tells when that did not work; an application run from its build tree shows the
// commands to run instead.
class PermissionFixer : public QObject {
    Q_OBJECT

  public:
    // `startError` is empty when the program ran; then `exitStatus` is its exit status.
    using Finished = std::function<void(int exitStatus, const QString& startError)>;
    // Starts `program` and calls `finished` on the main thread once it ended.
    using Launch =
        std::function<void(const QString& program, const QStringList& arguments, Finished)>;

    struct Settings {
        std::filesystem::path grantAccessTool;
        bool runsFromBuildTree = false;
        // The rule file of the source tree, which the shown commands install.
        std::filesystem::path udevRule;
        // The page that explains the permissions, offered when the fix did not work.
        std::filesystem::path helpPage;
    };

    // `workspace` opens the help page and must outlive the fixer.
    PermissionFixer(Settings settings, Launch launch, Workspace& workspace, QWidget* window);

    // A second call while the tool runs changes nothing.
    void fix();
    bool isRunning() const { return isRunning_; }

    // Launches through QProcess, without a terminal or standard input.
    static Launch processLauncher(QObject* owner);

  private:
    void showCommands();
    void finished(int exitStatus, const QString& startError);

    Settings settings_;
    Launch launch_;
    Workspace& workspace_;
    QPointer<QWidget> window_;
    bool isRunning_ = false;
};

}  // namespace quorelle
