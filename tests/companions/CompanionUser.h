#pragma once

// What a user does in the companion programs' dialogs, for tests of both programs.

#include "companions/CompanionFinders.h"
#include "companions/CompanionMainWindow.h"
#include "core/help/TUseHTMLHelp.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalShow.h"
#include "support/StoredMembers.h"
#include "support/Typing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

// In the individual finder: chooses person `indivId` and calls it. A modal result.
inline int CallIndividual(QDialog& dialog, qint32 indivId)
{
    auto& finder = dynamic_cast<qel::companions::CompanionIndividualFinder&>(dialog);
    finder.FormActivate();
    EXPECT_TRUE(finder.table().locate({QStringLiteral("Indiv ID Num")}, {indivId}));
    finder.CallButtonClick();
    return int(QDialog::Accepted);
}

// In the family finder: chooses household `familyId` and calls it. A modal result.
inline int CallFamily(QDialog& dialog, qint32 familyId)
{
    auto& finder = dynamic_cast<qel::companions::CompanionFamilyFinder&>(dialog);
    finder.FormActivate();
    EXPECT_TRUE(finder.table().locate({QStringLiteral("Family ID Num")}, {familyId}));
    finder.CallButtonClick();
    return int(QDialog::Accepted);
}

// Another workstation posts household "Foster" of George and Sarah; its number.
inline qint32 PostFosterElsewhere(qel::db::Connection& peer)
{
    peer.exec(QStringLiteral(R"(INSERT INTO "FamilyRecords" ("Family Name", "Front Desk OK") VALUES (?, ?))"),
              {QStringLiteral("Foster"), 1});
    const qint32 foster =
        peer.scalar(QStringLiteral(R"(SELECT "Family ID Num" FROM "FamilyRecords" WHERE "Family Name" = ?)"),
                    {QStringLiteral("Foster")})
            .toInt();
    for (const auto& [rank, first] : {std::pair{1, "George"}, std::pair{2, "Sarah"}})
        peer.exec(QStringLiteral(R"(INSERT INTO "Individuals" ("Family ID Num", "Family Rank Order", "Last Name", )"
                                 R"("First Name", "Goes By") VALUES (?, ?, ?, ?, ?))"),
                  {foster, rank, QStringLiteral("Foster"), QString::fromLatin1(first), QString::fromLatin1(first)});
    return foster;
}

// A way of moving a companion window to another household, named for the failure message.
struct CompanionMove {
    const char* road;
    std::function<void()> move;
};

// Before each finder opens household `familyId` again (Find Family on it, Find Individual on its
// member `indivId`), another workstation renames it and changes that member's e-mail address: the
// window shows what is stored, not the rows it read before. `findFamily` and `findIndividual` click
// the window's finder buttons.
inline void ExpectFindersShowWhatIsStored(qel::companions::CompanionMainWindow& window, qel::db::Connection& otherDesk,
                                          qint32 familyId, qint32 indivId, const std::function<void()>& findFamily,
                                          const std::function<void()>& findIndividual)
{
    const std::vector<CompanionMove> roads{
        {"find family", [&] {
             qel::ui::ModalShowOverride user([familyId](QDialog& dialog) { return CallFamily(dialog, familyId); });
             findFamily();
         }},
        {"find individual", [&] {
             qel::ui::ModalShowOverride user([indivId](QDialog& dialog) { return CallIndividual(dialog, indivId); });
             findIndividual();
         }}};
    int round = 0;
    for (const CompanionMove& road : roads) {
        SCOPED_TRACE(road.road);
        ++round;
        const QString name = QStringLiteral("Renamed %1").arg(round);
        const QString mail = QStringLiteral("desk%1@example.org").arg(round);
        otherDesk.exec(QStringLiteral(R"(UPDATE "FamilyRecords" SET "Family Name" = ? WHERE "Family ID Num" = ?)"),
                       {name, familyId});
        otherDesk.exec(QStringLiteral(R"(UPDATE "Individuals" SET "EMail Address" = ? WHERE "Indiv ID Num" = ?)"),
                       {mail, indivId});
        road.move();
        EXPECT_EQ(window.FamilyNameEdit->text(), name);
        EXPECT_EQ(window.EMailEdit->text(), mail);
    }
}

// After each move: the tabs read the stored "Goes By" of the household's members in rank order and
// each tab shows its own member; with `typedBox` (the e-mail box), an address typed under the
// second tab is stored on that member once the first tab is chosen again.
inline void ExpectEachCompanionMoveShowsItsMembers(qel::companions::CompanionMainWindow& window, qel::db::Connection& db,
                                                   const std::vector<CompanionMove>& moves, QLineEdit* typedBox)
{
    int typed = 0;
    for (const CompanionMove& move : moves) {
        SCOPED_TRACE(move.road);
        move.move();
        const QVariant familyId = window.tbFam().value(QStringLiteral("Family ID Num"));
        const QList<qel::test::StoredMember> members = qel::test::storedMembers(db, familyId);
        ASSERT_EQ(qel::test::tabCaptions(*window.NamePages), qel::test::goesByOf(members)) << "family " << familyId.toLongLong();
        if (members.isEmpty())
            continue; // a household without members shows no tab
        ASSERT_GE(window.NamePages->currentIndex(), 0);
        EXPECT_EQ(window.tbInd().value(QStringLiteral("Indiv ID Num")).toLongLong(),
                  members[window.NamePages->currentIndex()].id);
        for (int tab = int(members.size()) - 1; tab >= 0; --tab) {
            window.NamePages->setCurrentIndex(tab);
            EXPECT_EQ(window.tbInd().value(QStringLiteral("Indiv ID Num")).toLongLong(), members[tab].id) << "tab " << tab;
        }
        if (!typedBox || members.size() < 2)
            continue;
        const QString address = QStringLiteral("second%1@example.org").arg(++typed);
        window.NamePages->setCurrentIndex(1);
        typedBox->selectAll();
        qel::test::typeInto(typedBox, address);
        window.NamePages->setCurrentIndex(0);
        const auto addressOf = [&](qint64 id) {
            return db.scalar(QStringLiteral(R"(SELECT "EMail Address" FROM "Individuals" WHERE "Indiv ID Num" = ?)"), {id})
                .toString();
        };
        EXPECT_EQ(addressOf(members[1].id), address);
        EXPECT_NE(addressOf(members[0].id), address);
    }
    if (typedBox) {
        EXPECT_GT(typed, 0) << "no household of two members was shown";
    }
}

// The object names of the dialogs that Enter, pressed in `window`, opened (each given up at once).
inline QStringList DialogsOpenedByEnter(QWidget& window)
{
    QStringList opened;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        opened << dialog.objectName();
        return int(QDialog::Rejected);
    });
    qel::test::pressKey(window, Qt::Key_Return);
    return opened;
}

// Clicks the dialog's Help button. A modal result.
inline int ClickHelp(QDialog& dialog)
{
    dialog.findChild<QPushButton*>(QStringLiteral("HelpBtn"))->click();
    return int(QDialog::Rejected);
}

// The help page of `topic`: no pages are installed for tests, so the message shown names it.
inline QString HelpPageOf(int topic)
{
    using qel::core::TUseHTMLHelp;
    return TUseHTMLHelp::TopicUrl(qel::core::HTMLHelp().HelpFile(),
                                  TUseHTMLHelp::Translate(TUseHTMLHelp::HELP_CONTEXT, topic))
        .toLocalFile();
}

// The message said of a person whose household is gone.
inline const QString HouseholdGoneText = QStringLiteral("This person's household is no longer in the data file.");

// Runs `findFamily` (the window's "Find family"); while the family finder is on screen the idle
// logout comes, then `typed` is searched and the family called. Whether the finder's table was
// open again right after the logout.
inline bool FamilyFinderOpenAfterIdleLogout(qel::companions::CompanionMainWindow& window, const QString& typed,
                                            const std::function<void()>& findFamily)
{
    qel::companions::CompanionFamilyFinder* finder = window.FamilyFinder();
    EXPECT_NE(finder, nullptr);
    bool reopened = false;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        dialog.show();
        window.zTimerApplicationIdle();
        reopened = finder->table().isOpen();
        finder->searchList()->SearchEdit()->setText(typed);
        finder->CallButtonClick();
        return dialog.result();
    });
    findFamily();
    return reopened;
}
