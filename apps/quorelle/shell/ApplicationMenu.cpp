/*
 * Fills the menu bar's single menu and moves each command's callback into its action.
 */
#include "ApplicationMenu.h"

#include <QMenu>
#include <QMenuBar>

namespace quorelle {

QMenu* addApplicationMenu(QMenuBar& menuBar, ApplicationMenuCommands commands) {
    QMenu* menu = menuBar.addMenu(QMenu::tr("Quorelle"));
    // Menu roles matter on macOS, where Qt moves such actions into the system's application menu;
    // elsewhere they stay in this order.
    menu->addAction(QMenu::tr("About Quorelle"), menu, std::move(commands.showAbout))
        ->setMenuRole(QAction::AboutRole);
    menu->addAction(QMenu::tr("Check for Updates..."), menu, std::move(commands.checkForUpdates))
        ->setMenuRole(QAction::ApplicationSpecificRole);
    menu->addSeparator();
    menu->addAction(QMenu::tr("Quit Quorelle"), QKeySequence(Qt::CTRL | Qt::Key_Q), menu,
                    std::move(commands.quit))
        ->setMenuRole(QAction::QuitRole);
    return menu;
}

}  // namespace quorelle
