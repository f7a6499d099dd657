/*
 * Checks the menu that addApplicationMenu puts into a menu bar: its title, the order of its items
 * and the command behind each one. The fixture builds a new menu for each test, and its three
 * commands append their names to one list, so that list shows what a triggered item ran.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>

#include "ApplicationMenu.h"

namespace quorelle {
namespace {

using testing::ElementsAre;

QStringList itemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        texts.append(action->isSeparator() ? QStringLiteral("---") : action->text());
    }
    return texts;
}

class ApplicationMenuTest : public testing::Test {
  protected:
    // Declared before the menu, whose initialiser already uses it.
    QMenuBar menuBar;
    QStringList ran;
    QMenu* menu = addApplicationMenu(
        menuBar, {[this] { ran.append("about"); }, [this] { ran.append("check"); },
                  [this] { ran.append("quit"); }});
};

TEST_F(ApplicationMenuTest, IsTheOnlyMenuWithTheUpdateCheckRightAfterAbout) {
    ASSERT_EQ(menuBar.actions().size(), 1);
    EXPECT_EQ(menuBar.actions().front()->menu(), menu);
    EXPECT_EQ(menu->title(), "Quorelle");
    EXPECT_THAT(itemTexts(*menu),
                ElementsAre("About Quorelle", "Check for Updates...", "---", "Quit Quorelle"));
    EXPECT_EQ(menu->actions().back()->shortcut(), QKeySequence("Ctrl+Q"));
}

TEST_F(ApplicationMenuTest, EachItemRunsItsOwnCommand) {
    const QList<QAction*> items = menu->actions();
    items[0]->trigger();
    items[1]->trigger();
    // Index 2 is the separator, so the quit item is at 3.
    items[3]->trigger();

    EXPECT_THAT(ran, ElementsAre("about", "check", "quit"));
}

}  // namespace
}  // namespace quorelle
