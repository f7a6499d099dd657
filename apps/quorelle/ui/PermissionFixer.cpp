/*
 * Either starts a tool with raised rights or shows the commands to type by hand, and reports a run
 * that did not work. fix() raises the running flag and hands the launcher a callback; finished()
 * lowers the flag and opens a message if the outcome calls for one. Nothing here waits: the tool
 * and the dialogs run on while control returns to the event loop.
 */
#include "PermissionFixer.h"

#include <QAbstractButton>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

#include "MessageSheet.h"
#include "PermissionCommandsDialog.h"
#include "quorelle/screens/PermissionFix.h"

namespace quorelle {

PermissionFixer::PermissionFixer(Settings settings, Launch launch, Workspace& workspace,
                                 QWidget* window)
    : QObject(window),
      settings_(std::move(settings)),
      launch_(std::move(launch)),
      workspace_(workspace),
      window_(window) {}

void PermissionFixer::fix() {
    if (isRunning_) {
        return;
    }
    // With an error code the check does not throw; a path that is missing or cannot be examined
    // counts as no tool.
    std::error_code error;
    const bool toolExists = std::filesystem::is_regular_file(settings_.grantAccessTool, error);
    if (!PermissionFix::runsInstalledTool(toolExists, settings_.runsFromBuildTree)) {
        showCommands();
        return;
    }
    // Raised before the launch: a launcher that calls back at once would otherwise have its reset
    // overwritten, and the flag would stay up for good.
    isRunning_ = true;
    launch_(QString::fromLatin1(PermissionFix::kPolkitRunner),
            {QString::fromStdString(settings_.grantAccessTool.string())},
            [fixer = QPointer<PermissionFixer>(this)](int exitStatus, const QString& startError) {
                if (fixer) {
                    fixer->finished(exitStatus, startError);
                }
            });
}

void PermissionFixer::showCommands() {
    auto* dialog = new PermissionCommandsDialog(
        QString::fromStdString(PermissionFix::manualCommands(settings_.udevRule)), window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Success needs no word: the line goes away once the helper sees the devices.
void PermissionFixer::finished(int exitStatus, const QString& startError) {
    // Lowered before the outcome is looked at, so the person can try again after a failure too.
    isRunning_ = false;
    const std::optional<std::string> message =
        PermissionFix::outcomeMessage(exitStatus, startError.toStdString());
    if (!message) {
        return;
    }
    auto* box = new MessageSheet(QStringLiteral("Quorelle"), QString::fromStdString(*message),
                                 QString(), window_);
    // Its text is shown as it is: the tool's error names files and programs, which are no
    // markup.
    box->setObjectName(QStringLiteral("permissionFixOutcome"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QAbstractButton* help = box->addButton(QStringLiteral("Help"));
    connect(help, &QAbstractButton::clicked, this, [this] {
        workspace_.openURL(QUrl::fromLocalFile(QString::fromStdString(settings_.helpPage.string()))
                               .toString(QUrl::FullyEncoded)
                               .toStdString());
    });
    box->open();
}

// The launcher keeps `owner` as a plain pointer and makes it the parent of its processes, so
// `owner` must be alive whenever the launcher is called.
PermissionFixer::Launch PermissionFixer::processLauncher(QObject* owner) {
    return [owner](const QString& program, const QStringList& arguments, Finished done) {
        auto* process = new QProcess(owner);
        process->setProgram(program);
        process->setArguments(arguments);
        process->setStandardInputFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, done](int exitCode, QProcess::ExitStatus status) {
                             // An exit code means nothing after a crash, so a text goes along and
                             // marks the run as failed.
                             done(exitCode, status == QProcess::CrashExit
                                                ? QStringLiteral("the tool crashed")
                                                : QString());
                             // Deleted later, not here, because the process is still in the middle
                             // of emitting this signal.
                             process->deleteLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, done](QProcess::ProcessError error) {
                             // A process that never started emits no finished(), so this is its
                             // one report. A crash is followed by finished(); handling it here as
                             // well would call `done` twice.
                             if (error == QProcess::FailedToStart) {
                                 done(-1, process->errorString());
                                 process->deleteLater();
                             }
                         });
        process->start();
    };
}

}  // namespace quorelle
