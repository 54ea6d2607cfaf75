// Alt and a letter drop a menu of the bar down, a letter then runs an item: within one menu no two
// entries share their underlined letter, or the letter only moves between them and runs nothing
// (Alt+O, E in Contributions moved between the gift window and the envelope list).
#include "companions/frontdesk/TFrontDeskMainForm.h"
#include "companions/lookup/TLookupMainForm.h"
#include "core/mainwindow/TQELMainMenu.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Fails for every letter that two entries of `entries` (one menu, or the bar) share, then looks
// into their sub-menus.
void expectOwnLetters(const QString& where, const QList<QAction*>& entries)
{
    QHash<QKeySequence, QString> taken;
    for (const QAction* entry : entries) {
        if (entry->isSeparator())
            continue;
        const QKeySequence letter = QKeySequence::mnemonic(entry->text());
        if (!letter.isEmpty()) {
            EXPECT_FALSE(taken.contains(letter))
                << qPrintable(where) << ": \"" << qPrintable(entry->text()) << "\" and \""
                << qPrintable(taken.value(letter)) << "\" share " << qPrintable(letter.toString());
            taken.insert(letter, entry->text());
        }
        if (const QMenu* sub = entry->menu())
            expectOwnLetters(where + QStringLiteral(" > ") + entry->text(), sub->actions());
    }
}

TEST(MenuLettersTest, NoTwoEntriesOfAMenuOfTheThreeProgramsShareTheirLetter)
{
    QMainWindow main;
    const qel::core::TQELMainMenu mainMenu(&main);
    qel::companions::TLookupMainForm lookup(nullptr);
    qel::companions::TFrontDeskMainForm frontDesk(nullptr);
    const std::pair<const char*, const QMenuBar*> bars[] = {
        {"QEL2009", mainMenu.MenuBar()}, {"QELLookup2009", lookup.menuBar()}, {"QELFrontDesk2009", frontDesk.menuBar()}};
    for (const auto& [program, bar] : bars) {
        ASSERT_FALSE(bar->actions().isEmpty()) << program;
        expectOwnLetters(QString::fromLatin1(program), bar->actions());
    }
}

} // namespace
