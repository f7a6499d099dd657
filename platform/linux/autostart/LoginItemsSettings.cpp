/*
 * Takes the user to the startup programs: it starts the desktop's settings program when that is
 * found on the search path, and opens the folder's file URL in the workspace when it is not found
 * or yields no process identifier.
 */
#include "LoginItemsSettings.h"

#include <QStandardPaths>
#include <QUrl>
#include <system_error>

namespace quorelle {

namespace {

// GNOME's; other desktops list autostart entries in their own settings without a program of
// their own for it.
constexpr const char* kStartupApplicationsProgram = "gnome-session-properties";

// Climbs until a folder exists: /home/u/.config/autostart gives /home/u/.config when only the last
// part is missing. The root is its own parent, which ends the loop there.
std::filesystem::path nearestExistingFolder(std::filesystem::path folder) {
    std::error_code error;
    while (folder.has_parent_path() && folder != folder.parent_path() &&
           !std::filesystem::is_directory(folder, error)) {
        folder = folder.parent_path();
    }
    return folder;
}

}  // namespace

void openLoginItemsSettings(const std::filesystem::path& autostartFolder, ProcessRunner& processes,
                            Workspace& workspace) {
    const QString program =
        QStandardPaths::findExecutable(QString::fromLatin1(kStartupApplicationsProgram));
    if (!program.isEmpty() && processes.start(program.toStdString(), {}).processIdentifier) {
        return;
    }
    workspace.openURL(
        QUrl::fromLocalFile(QString::fromStdString(nearestExistingFolder(autostartFolder).string()))
            .toString(QUrl::FullyEncoded)
            .toStdString());
}

}  // namespace quorelle
