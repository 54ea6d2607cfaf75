#include "AttendanceSet.h"

#include "attendance/AttendanceWindows.h"
#include "attendance/entry/AttendanceRows.h"
#include "attendance/entry/TAttendanceUpdateForm.h"
#include "core/login/MenuRights.h"
#include "core/mainwindow/AppliedMenuRights.h"
#include "core/mainwindow/StartupFunction.h"
#include "core/mainwindow/TQELMainForm.h"
#include "core/mainwindow/TQELMainMenu.h"
#include "core/settings/TPreferences.h"
#include "widgets/DatasetGrid.h"
#include "platform/db/Query.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "support/ActiveWindow.h"
#include "widgets/SearchingList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QTest>

#include <functional>

using namespace qel::core;
using namespace qel::attendance;
using qel::test::ScriptedPrompts;
using qel::ui::Answer;

namespace {

class AttendanceEntryTest : public AttendanceSetTest {
protected:
    // Chooses group `group` and, for groups with a second list, its item `item`.
    static void chooseGroup(TAttendanceUpdateForm& form, AttendanceGroup group, const QString& item = {})
    {
        form.GroupCombo->setCurrentIndex(int(group));
        if (item.isEmpty())
            return;
        const auto found = form.ListItems->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(item);
        form.ListItems->setCurrentItem(found.first());
        form.ListItemsClick();
    }

    static void scan(TAttendanceUpdateForm& form, qint32 id)
    {
        form.SearchEdit->setText(QString::number(id));
        form.SaveButtonClick();
    }

    // Another desk, on a connection of its own, marks `indivId` present at Sunday's church service;
    // `more` runs on that connection after.
    void markAtOtherDesk(qint32 indivId, const std::function<void(qel::db::Connection&)>& more = {})
    {
        qel::db::Connection otherDesk;
        set.open(otherDesk);
        qel::db::Table attendance(otherDesk, *qel::core::schema::findTable(QStringLiteral("Attendance")));
        attendance.open();
        AppendAttendance(attendance, Sunday, Church, indivId);
        if (more)
            more(otherDesk);
    }

    QList<qint32> groupIds(AttendanceGroup group, const QVariant& item)
    {
        qel::db::Query names(db);
        names.setSelect(GroupSelect(db, group, item));
        names.setIndexName(NamesOrder);
        names.open();
        return listed(names);
    }
};

TEST_P(AttendanceEntryTest, EachGroupSelectsThePeopleHoldingItsItemApostropheIncluded)
{
    for (const GroupCase& c : groupCases())
        EXPECT_EQ(groupIds(c.group, c.item), c.ids) << int(c.group) << " " << qPrintable(c.item.toString());
}

TEST_P(AttendanceEntryTest, TheRememberedAffiliationNarrowsTheFirstList)
{
    Program().AffiliationChoiceIndex = 1;
    const auto form = openEntryForm();
    EXPECT_EQ(form->ChurchAffCombo->currentText(), Affiliation);
    EXPECT_EQ(listed(form->SQLAttIndivInfo()), (QList<qint32>{patMarys, quinn}));
    EXPECT_EQ(form->NamesToProcessLabel->text(), QStringLiteral("Processing all names"));
}

TEST_P(AttendanceEntryTest, AScannedIdMarksThatNamesakeAndMovesToTheNextName)
{
    const auto form = openEntryForm();
    form->show();
    // Digits and Enter, as the scanner types them.
    QTest::keyClicks(form->SearchEdit, QString::number(patMarys));
    QTest::keyClick(form->SearchEdit, Qt::Key_Return);

    EXPECT_EQ(attendanceRows(patMarys), 1);
    EXPECT_EQ(attendanceRows(patGrace), 0);
    const int att = stored(QStringLiteral("SELECT \"Att ID Num\" FROM \"Attendance\" WHERE \"Indiv ID Num\" = ?"),
                           {patMarys}).toInt();
    EXPECT_EQ(form->MarkedIDs(), QStringList{QStringLiteral("%1/%2").arg(patMarys).arg(att)});
    EXPECT_EQ(form->MarkedNamesList->item(0)->text(), QStringLiteral("Pat O'Brien"));
    EXPECT_EQ(form->MarkedLabel->text(), QStringLiteral("Pat O'Brien marked present."));
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Event\" FROM \"Attendance\" WHERE \"Att ID Num\" = ?"), {att}).toString(), Church);
    // The box names the next name, whom Enter marks, selected: the next scan replaces it.
    EXPECT_EQ(form->SearchEdit->text(), form->Names->ChosenName());
    EXPECT_EQ(form->SearchEdit->selectedText(), form->SearchEdit->text());
    // A name of nobody typed over it, and Enter, marks no one and selects the name: the card
    // scanned next replaces it. Whichever of the two the name order puts second is found as well.
    QTest::keyClicks(form->SearchEdit, QStringLiteral("Church"));
    ASSERT_TRUE(form->Names->MatchesNobody());
    QTest::keyClick(form->SearchEdit, Qt::Key_Return);
    EXPECT_EQ(form->SearchEdit->selectedText(), QStringLiteral("Church"));
    QTest::keyClicks(form->SearchEdit, QString::number(patGrace));
    EXPECT_EQ(form->SearchEdit->text(), QString::number(patGrace));
    QTest::keyClick(form->SearchEdit, Qt::Key_Return);
    EXPECT_EQ(attendanceRows(patGrace), 1);
    EXPECT_EQ(attendanceRows(patMarys), 1);
    // The list stands on the name after the one marked: Quinn Adams comes before Bob Anderson.
    QTest::keyClicks(form->SearchEdit, QString::number(quinn));
    QTest::keyClick(form->SearchEdit, Qt::Key_Enter);
    EXPECT_EQ(attendanceRows(quinn), 1);
    EXPECT_EQ(form->SQLAttIndivInfo().value(QStringLiteral("Indiv ID Num")).toInt(), 1);
    EXPECT_EQ(prompts.shown().size(), 0u);
}

TEST_P(AttendanceEntryTest, AScanMovesTheNamesListToThePersonFoundAndOnNotThroughANamesake)
{
    const auto form = openEntryForm();
    qel::db::Query& names = form->SQLAttIndivInfo();
    // Every stop of the list: the grid and the attendance table follow each one.
    QList<qint32> stops;
    QObject::connect(&names, &qel::db::Dataset::afterScroll, form.get(),
                     [&] { stops << names.value(QStringLiteral("Indiv ID Num")).toInt(); });
    for (const qint32 namesake : {patMarys, patGrace}) {
        names.first();
        stops.clear();
        scan(*form, namesake);
        // The person scanned first, then the name after it (none after the last name).
        ASSERT_FALSE(stops.isEmpty()) << namesake;
        EXPECT_EQ(stops.first(), namesake);
        EXPECT_LE(stops.size(), 2);
        EXPECT_EQ(attendanceRows(namesake), 1);
    }
}

TEST_P(AttendanceEntryTest, EnterMarksOnlyFromTheSearchBoxAndTheNamesListAndElsewhereMovesOn)
{
    const auto form = openEntryForm();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const auto marked = [this] { return stored(QStringLiteral("SELECT COUNT(*) FROM \"Attendance\""), {}).toInt(); };
    const int before = marked();
    for (QWidget* box : {static_cast<QWidget*>(form->EventCombo), static_cast<QWidget*>(form->ChurchAffCombo),
                         static_cast<QWidget*>(form->GroupCombo), static_cast<QWidget*>(form->ListItems)}) {
        box->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(marked(), before) << qPrintable(box->objectName());
        EXPECT_FALSE(box->hasFocus()) << qPrintable(box->objectName()) << " keeps the focus";
    }
    EXPECT_EQ(form->EventCombo->currentText(), Church);

    form->NamesList->setFocus();
    const qint32 highlighted = form->SQLAttIndivInfo().value(QStringLiteral("Indiv ID Num")).toInt();
    QTest::keyClick(form->NamesList, Qt::Key_Return);
    EXPECT_EQ(attendanceRows(highlighted), 1);
    ASSERT_NE(highlighted, patMarys);
    QTest::keyClicks(form->SearchEdit, QString::number(patMarys));
    QTest::keyClick(form->SearchEdit, Qt::Key_Return);
    EXPECT_EQ(attendanceRows(patMarys), 1);
}

TEST_P(AttendanceEntryTest, UnknownIdsAndPeopleOutsideTheGroupAreRefusedAndMarkNobody)
{
    const auto form = openEntryForm();
    const int before = count(QStringLiteral("Attendance"));

    // Typing an ID leaves the list where it was; the refusal too.
    form->SQLAttIndivInfo().last();
    const qint32 lastName = form->SQLAttIndivInfo().value(QStringLiteral("Indiv ID Num")).toInt();
    scan(*form, 99999);
    EXPECT_TRUE(form->MarkedLabel->text().contains(QStringLiteral("No one on file has the ID number 99999")));
    EXPECT_EQ(form->SQLAttIndivInfo().value(QStringLiteral("Indiv ID Num")).toInt(), lastName);

    chooseGroup(*form, AttendanceGroup::Offices, Office);
    scan(*form, patMarys);
    EXPECT_TRUE(form->MarkedLabel->text().contains(QStringLiteral("Pat O'Brien (ID %1) is not in the list").arg(patMarys)));
    EXPECT_EQ(count(QStringLiteral("Attendance")), before);
    EXPECT_EQ(form->MarkedIDs().size(), 0);

    scan(*form, patGrace);
    EXPECT_EQ(attendanceRows(patGrace), 1);

    // Outside the chosen affiliation.
    chooseGroup(*form, AttendanceGroup::AllNames);
    form->ChurchAffCombo->setCurrentIndex(form->ChurchAffCombo->findText(Affiliation));
    EXPECT_EQ(listed(form->SQLAttIndivInfo()), (QList<qint32>{patMarys, quinn}));
    scan(*form, patGrace);
    EXPECT_EQ(attendanceRows(patGrace), 1);
    EXPECT_TRUE(form->MarkedLabel->text().contains(QStringLiteral("is not in the list")));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_P(AttendanceEntryTest, ARefusedScanIsSaidOnTheStatusLineAndTheNextScanMarks)
{
    const QString repeat = QStringLiteral("Quinn Adams is already marked present for Church on 3/15/2009");
    const QString unknown = QStringLiteral("No one on file has the ID number 99999. Nobody was marked present.");
    const struct {
        const char* what;
        qint32 refused;
        bool tag;           // "Mark attendance & print name tag"
        const QString& said;
        int tagsPrinted;    // a repeat gets its tag again
    } cases[] = {
        {"repeat scan", quinn, false, repeat, 0},
        {"unknown ID", 99999, false, unknown, 0},
        {"repeat scan with name tags", quinn, true, repeat, 3},
        {"unknown ID with name tags", 99999, true, unknown, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM \"Attendance\""));
        db.storedRowsChanged(QStringLiteral("Attendance"));
        const auto form = openEntryForm();
        form->MarkMode = true;
        form->NameTagMode = c.tag;
        int tags = 0;
        form->PreviewLabel = [&tags](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++tags; };
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->SearchEdit->setFocus();
        // A scanner types each card's digits and Enter into whatever has the focus, one card after another.
        const QStringList cards{QString::number(quinn), QString::number(c.refused), QStringLiteral("1")};
        for (int card = 0; card < cards.size(); ++card) {
            QTest::keyClicks(QApplication::focusWidget(), cards[card]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), form->SearchEdit) << card;
            // The next card replaces what the box names.
            EXPECT_EQ(form->SearchEdit->selectedText(), form->SearchEdit->text()) << card;
            if (card == 1) {
                EXPECT_EQ(form->MarkedLabel->text(), c.said);
                EXPECT_EQ(form->MarkedLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
            }
        }
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_EQ(attendanceRows(quinn), 1);
        EXPECT_EQ(attendanceRows(1), 1);
        EXPECT_EQ(form->MarkedIDs().size(), 2);
        EXPECT_TRUE(form->MarkedLabel->text().endsWith(QStringLiteral(" marked present.")));
        EXPECT_NE(form->MarkedLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_EQ(tags, c.tagsPrinted);
    }
}

// A name marked, then a scan refused, then Enter and Enter again (a scanner's doubled return, a
// secretary's second press): one mark, the first. The refused number stays in the box, selected,
// and no one is chosen until a name is typed or a card scanned; the number typed over it then marks.
TEST_P(AttendanceEntryTest, AMarkARefusedScanAndTwoEntersMarkOnce)
{
    const struct {
        const char* what;
        std::function<QString()> refused; // the scan the box is left holding
    } scans[] = {
        {"unknown ID", [] { return QStringLiteral("99999"); }},
        {"not in the list", [this] { return QString::number(patGrace); }},
        {"marked already", [this] { return QString::number(quinn); }},
    };
    for (const auto& c : scans) {
        SCOPED_TRACE(c.what);
        db.exec(QStringLiteral("DELETE FROM \"Attendance\""));
        db.storedRowsChanged(QStringLiteral("Attendance"));
        const auto form = openEntryForm();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        if (QString(c.what) == QLatin1String("not in the list"))
            form->ChurchAffCombo->setCurrentIndex(form->ChurchAffCombo->findText(Affiliation));
        form->SearchEdit->setFocus();
        QTest::keyClicks(form->SearchEdit, QStringLiteral("Adams, Quinn"));
        QTest::keyClick(form->SearchEdit, Qt::Key_Return);
        ASSERT_EQ(attendanceRows(quinn), 1);
        ASSERT_FALSE(form->Names->MatchesNobody()) << "the next name is named";
        const int marks = count(QStringLiteral("Attendance"));

        const QString card = c.refused();
        QTest::keyClicks(form->SearchEdit, card);
        for (int enter = 0; enter < 3; ++enter) {
            QTest::keyClick(form->SearchEdit, Qt::Key_Return);
            EXPECT_EQ(count(QStringLiteral("Attendance")), marks) << "Enter " << enter + 1;
            EXPECT_EQ(form->SearchEdit->text(), card) << "Enter " << enter + 1;
            EXPECT_EQ(form->SearchEdit->selectedText(), card) << "Enter " << enter + 1;
            EXPECT_TRUE(form->Names->MatchesNobody()) << "Enter " << enter + 1;
            EXPECT_EQ(form->MarkedLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
        }
        EXPECT_EQ(form->MarkedIDs().size(), 1);
        // A card scanned next replaces the number and marks.
        QTest::keyClicks(form->SearchEdit, QString::number(patMarys));
        EXPECT_EQ(form->SearchEdit->text(), QString::number(patMarys));
        QTest::keyClick(form->SearchEdit, Qt::Key_Return);
        EXPECT_EQ(attendanceRows(patMarys), 1);
        EXPECT_EQ(count(QStringLiteral("Attendance")), marks + 1);
        EXPECT_TRUE(prompts.shown().empty());
    }
}

TEST_P(AttendanceEntryTest, NothingIsMarkedWithoutDateAndEventOrBeforeAnItemIsChosen)
{
    const auto form = openEntryForm();
    const int before = count(QStringLiteral("Attendance"));
    form->EventCombo->setEditText(QString());
    form->SaveButtonClick();
    EXPECT_EQ(prompts.lastText(), QStringLiteral("You must select both a date and\ran event to mark attendance!"));

    form->EventCombo->setEditText(Church);
    chooseGroup(*form, AttendanceGroup::Offices);
    EXPECT_EQ(form->ListLabel->text(), QStringLiteral("Select Office"));
    EXPECT_FALSE(form->SQLAttIndivInfo().isOpen());
    form->SaveButtonClick();
    EXPECT_EQ(count(QStringLiteral("Attendance")), before);
}

TEST_P(AttendanceEntryTest, MarksGetListAndRemovalKeepTheTwoListsTogether)
{
    const auto form = openEntryForm();
    scan(*form, patMarys);
    // A second scan of one card marks no one twice.
    scan(*form, patMarys);
    EXPECT_EQ(attendanceRows(patMarys), 1);
    EXPECT_EQ(form->MarkedLabel->text(), QStringLiteral("Pat O'Brien is already marked present for Church on 3/15/2009"));
    // A repeat an earlier version stored is listed like any row.
    db.exec(QStringLiteral("INSERT INTO \"Attendance\" (\"Indiv ID Num\", \"Event Date\", \"Event\") VALUES (?, ?, ?)"),
            {patMarys, Sunday.toString(Qt::ISODate), Church});
    db.storedRowsChanged(QStringLiteral("Attendance"));
    scan(*form, quinn);
    ASSERT_EQ(form->MarkedIDs().size(), 2);
    EXPECT_EQ(attendanceRows(patMarys), 2);
    // Someone marked at another event is not on the list.
    form->EventCombo->setEditText(QStringLiteral("Men's Breakfast"));
    scan(*form, patGrace);
    form->EventCombo->setEditText(Church);
    EXPECT_EQ(form->MarkedIDs().size(), 0);

    // Get list: every row of the date and event, whatever the group.
    chooseGroup(*form, AttendanceGroup::Offices, Office);
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Continue?"));
    form->GetListButtonClick();
    const QStringList ids = form->MarkedIDs();
    ASSERT_EQ(ids.size(), 3);
    ASSERT_EQ(form->MarkedNamesList->count(), 3);
    EXPECT_TRUE(ids[0].startsWith(QStringLiteral("%1/").arg(patMarys)));
    EXPECT_TRUE(ids[2].startsWith(QStringLiteral("%1/").arg(quinn)));

    // Removing the second line deletes that row only.
    const qint32 secondAtt = ids[1].section(QLatin1Char('/'), 1).toInt();
    form->MarkedNamesList->setCurrentRow(1);
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Delete this name"));
    form->RemoveMarkedName();
    EXPECT_EQ(count(QStringLiteral("Attendance"), QStringLiteral("\"Att ID Num\" = ?"), {secondAtt}), 0);
    EXPECT_EQ(attendanceRows(patMarys), 1);
    EXPECT_EQ(form->MarkedIDs(), (QStringList{ids[0], ids[2]}));
    EXPECT_EQ(form->MarkedNamesList->count(), 2);

    // A mark whose row went meanwhile stays, and nothing else is deleted.
    const qint32 lastAtt = ids[2].section(QLatin1Char('/'), 1).toInt();
    db.exec(QStringLiteral("DELETE FROM \"Attendance\" WHERE \"Att ID Num\" = ?"), {lastAtt});
    const int left = count(QStringLiteral("Attendance"));
    form->MarkedNamesList->setCurrentRow(1);
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Delete this name"));
    form->RemoveMarkedName();
    EXPECT_EQ(count(QStringLiteral("Attendance")), left);
    EXPECT_EQ(form->MarkedNamesList->count(), 2);
    EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("Nothing was deleted")));
    // The attendance table follows the names list again.
    EXPECT_EQ(dm->tbAttendance->masterLink()->master, &form->SQLAttIndivInfo());
}

TEST_P(AttendanceEntryTest, MarksSeeWhatAnotherDeskSavedMeanwhile)
{
    const auto form = openEntryForm();
    // Another desk marks Quinn and renames one of the two Pats after the list was read.
    markAtOtherDesk(quinn, [&](qel::db::Connection& otherDesk) {
        otherDesk.exec(QStringLiteral("UPDATE \"Individuals\" SET \"Last Name\" = ? WHERE \"Indiv ID Num\" = ?"),
                       {QStringLiteral("Byrne"), patMarys});
    });
    // The renamed person is still found by the number, under the name the list shows.
    scan(*form, patMarys);
    EXPECT_EQ(attendanceRows(patMarys), 1);
    EXPECT_EQ(form->MarkedLabel->text(), QStringLiteral("Pat O'Brien marked present."));
    EXPECT_EQ(prompts.shown().size(), 0u);
    // Quinn is marked already, at the other desk: not twice.
    scan(*form, quinn);
    EXPECT_EQ(attendanceRows(quinn), 1);
    EXPECT_EQ(form->MarkedLabel->text(), QStringLiteral("Quinn Adams is already marked present for Church on 3/15/2009"));
    // The attendance table shows the other desk's row.
    ASSERT_TRUE(form->SQLAttIndivInfo().locate({QStringLiteral("Indiv ID Num")}, {quinn}));
    EXPECT_EQ(dm->tbAttendance->recordCount(), 1);
    // Get list shows the other desk's mark beside this window's one.
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Continue?"));
    form->GetListButtonClick();
    EXPECT_EQ(form->MarkedIDs().size(), 2);
    EXPECT_TRUE(form->MarkedNamesList->findItems(QStringLiteral("Pat Byrne"), Qt::MatchExactly).size() == 1);
}

TEST_P(AttendanceEntryTest, APersonIsMarkedOnceForADateAndEventWhicheverRoadMarks)
{
    const auto form = openEntryForm();
    // The other desk marked Quinn for Sunday's church service first.
    markAtOtherDesk(quinn);
    const QString already = QStringLiteral("Quinn Adams is already marked present for Church on 3/15/2009");
    const auto standOnQuinn = [&] {
        ASSERT_TRUE(form->SQLAttIndivInfo().locate({QStringLiteral("Indiv ID Num")}, {quinn}));
    };
    const struct {
        const char* road;
        std::function<void()> mark;
    } roads[] = {
        {"scanned ID", [&] { scan(*form, quinn); }},
        {"names list entry",
         [&] {
             standOnQuinn();
             form->SaveButtonClick();
         }},
        {"quick-list category",
         [&] {
             chooseGroup(*form, AttendanceGroup::QuickListCategory, QStringLiteral("Visitors' Follow-up"));
             standOnQuinn();
             form->SaveButtonClick();
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        prompts.clear();
        road.mark();
        EXPECT_EQ(attendanceRows(quinn), 1);
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_EQ(form->MarkedLabel->text(), already);
        EXPECT_TRUE(form->MarkedIDs().isEmpty());
    }

    // The person's own attendance grid posts through the same table.
    goToPerson(3, quinn);
    qel::db::Table& grid = *dm->tbAttendance;
    grid.setMasterLink(person(), QStringLiteral("Indiv ID Num"));
    grid.append();
    grid.setValue(QStringLiteral("Event Date"), Sunday);
    grid.setValue(QStringLiteral("Event"), Church);
    try {
        grid.post();
        ADD_FAILURE() << "a second row of one date and event was stored";
    } catch (const qel::db::ValidationError& refused) {
        EXPECT_EQ(refused.userMessage(), already);
    }
    grid.cancel();
    EXPECT_EQ(attendanceRows(quinn), 1);

    // Another event, or another date, is another mark.
    grid.append();
    grid.setValue(QStringLiteral("Event Date"), Sunday);
    grid.setValue(QStringLiteral("Event"), QStringLiteral("Men's Breakfast"));
    grid.post();
    grid.append();
    grid.setValue(QStringLiteral("Event Date"), Sunday.addDays(7));
    grid.setValue(QStringLiteral("Event"), Church);
    grid.post();
    EXPECT_EQ(attendanceRows(quinn), 3);
}

TEST_P(AttendanceEntryTest, AnEventTypedInAnotherSpellingIsTheSameEventAndIsStoredAsTheListSpellsIt)
{
    const auto form = openEntryForm();
    markAtOtherDesk(quinn);
    for (const QString& spelling : {QStringLiteral("CHURCH"), QStringLiteral("church "), QStringLiteral("Church\t")}) {
        SCOPED_TRACE(spelling.toStdString());
        form->EventCombo->setEditText(spelling);
        scan(*form, quinn);
        EXPECT_EQ(attendanceRows(quinn), 1);
        EXPECT_EQ(form->MarkedLabel->text(), QStringLiteral("Quinn Adams is already marked present for Church on 3/15/2009"));
    }
    form->EventCombo->setEditText(QStringLiteral("CHURCH"));
    scan(*form, patMarys);
    EXPECT_EQ(stored(QStringLiteral("SELECT \"Event\" FROM \"Attendance\" WHERE \"Indiv ID Num\" = ?"), {patMarys}).toString(),
              Church);
    // Get list in either spelling finds both marks.
    prompts.thenAnswer(Answer::Yes, QStringLiteral("Continue?"));
    form->GetListButtonClick();
    EXPECT_EQ(form->MarkedIDs().size(), 2);
}

// Another desk deleted the person after the names list was read: the mark is refused with the
// person named, nothing is stored, and the list no longer shows them.
TEST_P(AttendanceEntryTest, APersonDeletedAtAnotherDeskIsNotMarked)
{
    const auto form = openEntryForm();
    set.execAtOtherDesk(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {quinn});
    // Chosen in the names list, which still shows them.
    ASSERT_TRUE(form->SQLAttIndivInfo().locate({QStringLiteral("Indiv ID Num")}, {quinn}));
    form->SaveButtonClick();
    EXPECT_EQ(form->MarkedLabel->text(), QStringLiteral("Quinn Adams is no longer on file: deleted at another workstation"));
    EXPECT_EQ(attendanceRows(quinn), 0);
    EXPECT_TRUE(form->MarkedIDs().isEmpty());
    EXPECT_FALSE(form->SQLAttIndivInfo().locate({QStringLiteral("Indiv ID Num")}, {quinn}));
    // The next person is marked as before.
    scan(*form, patMarys);
    EXPECT_EQ(attendanceRows(patMarys), 1);
}

// A name tag printed alone stores nothing that would find the person gone: one deleted at another
// desk since the list was read is said on the status line at Enter, as a refused mark is, and no tag
// is printed for them, nor at the next Enter for whoever took their place in the list.
TEST_P(AttendanceEntryTest, ATagAloneIsNotPrintedForAPersonDeletedAtAnotherDesk)
{
    const auto form = openEntryForm();
    form->MarkMode = false;
    form->NameTagMode = true;
    int tags = 0;
    form->PreviewLabel = [&tags](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++tags; };
    ASSERT_TRUE(qel::test::showActive(*form));
    form->SearchEdit->setFocus();
    QTest::keyClicks(form->SearchEdit, QStringLiteral("adams"));
    ASSERT_EQ(form->SQLAttIndivInfo().value(QStringLiteral("Indiv ID Num")).toInt(), quinn);
    set.execAtOtherDesk(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {quinn});
    QTest::keyClick(form->SearchEdit, Qt::Key_Return);
    EXPECT_EQ(form->MarkedLabel->text(), QStringLiteral("Quinn Adams is no longer on file: deleted at another workstation"));
    EXPECT_EQ(tags, 0);
    EXPECT_TRUE(form->Names->MatchesNobody());
    EXPECT_FALSE(form->SQLAttIndivInfo().locate({QStringLiteral("Indiv ID Num")}, {quinn}));
    QTest::keyClick(form->SearchEdit, Qt::Key_Return);
    EXPECT_EQ(tags, 0);
}

// Typed and marked with Enter while another desk deletes them: their name stays in the search box
// choosing no one, so that Enter again marks nobody, nor prints the tag of whoever took their
// place in the list; the next card scanned replaces the name.
TEST_P(AttendanceEntryTest, AfterAPersonDeletedAtAnotherDeskEnterMarksNoNeighbour)
{
    const struct {
        const char* typed;
        qint32 gone;
        bool tag; // "Mark attendance & print name tag"
        QString left;
    } cases[] = {
        {"adams", quinn, false, QStringLiteral("Adams, Quinn")},
        {"carter", 6, true, QStringLiteral("Carter, Helen")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int rows = count(QStringLiteral("Attendance"));
        const auto form = openEntryForm();
        form->NameTagMode = c.tag;
        int tags = 0;
        form->PreviewLabel = [&tags](std::shared_ptr<const qel::report::ReportDocument>, const QString&) { ++tags; };
        ASSERT_TRUE(qel::test::showActive(*form));
        form->SearchEdit->setFocus();
        QTest::keyClicks(form->SearchEdit, QString::fromLatin1(c.typed));
        ASSERT_EQ(form->SQLAttIndivInfo().value(QStringLiteral("Indiv ID Num")).toInt(), c.gone);
        set.execAtOtherDesk(QStringLiteral("DELETE FROM \"Individuals\" WHERE \"Indiv ID Num\" = ?"), {c.gone});
        QTest::keyClick(form->SearchEdit, Qt::Key_Return);
        EXPECT_TRUE(form->MarkedLabel->text().endsWith(QStringLiteral(" is no longer on file: deleted at another workstation")))
            << qPrintable(form->MarkedLabel->text());
        EXPECT_EQ(form->SearchEdit->text(), c.left);
        EXPECT_EQ(form->SearchEdit->selectedText(), c.left);
        EXPECT_TRUE(form->Names->MatchesNobody());
        EXPECT_EQ(QApplication::focusWidget(), form->SearchEdit);

        QTest::keyClick(form->SearchEdit, Qt::Key_Return);
        EXPECT_EQ(count(QStringLiteral("Attendance")), rows);
        EXPECT_EQ(tags, 0);
        EXPECT_TRUE(form->MarkedIDs().isEmpty());

        QTest::keyClicks(form->SearchEdit, QString::number(patMarys));
        QTest::keyClick(form->SearchEdit, Qt::Key_Return);
        EXPECT_EQ(attendanceRows(patMarys), 1);
        EXPECT_EQ(tags, c.tag ? 1 : 0);
        db.exec(QStringLiteral("DELETE FROM \"Attendance\" WHERE \"Indiv ID Num\" = ?"), {patMarys});
        db.storedRowsChanged(QStringLiteral("Attendance"));
    }
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_P(AttendanceEntryTest, ARowIsDeletedOnlyWhenItIsThePersonsRow)
{
    const auto form = openEntryForm();
    scan(*form, quinn);
    const qint32 att = form->MarkedIDs().first().section(QLatin1Char('/'), 1).toInt();
    EXPECT_FALSE(DeleteAttendanceRow(*dm->tbAttendance, patGrace, att));
    EXPECT_EQ(attendanceRows(quinn), 1);
    EXPECT_TRUE(DeleteAttendanceRow(*dm->tbAttendance, quinn, att));
    EXPECT_EQ(attendanceRows(quinn), 0);
}

TEST_P(AttendanceEntryTest, APersonAddedWhileAGroupIsShownJoinsThatGroup)
{
    struct Case {
        AttendanceGroup group;
        QString item;
        QString check;  // SQL counting the new person's attribute
    };
    const QList<Case> cases = {
        {AttendanceGroup::AllNames, {}, {}},
        {AttendanceGroup::SSClass, QStringLiteral("Adults' Class"),
         QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE \"Indiv ID Num\" = ? AND \"SS Dept\" = 'Adults'' Class'")},
        {AttendanceGroup::MembershipStatus, QStringLiteral("Friend's Family"),
         QStringLiteral("SELECT COUNT(*) FROM \"Individuals\" WHERE \"Indiv ID Num\" = ? AND \"Membership Status\" = 'Friend''s Family'")},
        {AttendanceGroup::Offices, Office, QStringLiteral("SELECT COUNT(*) FROM \"Offices\" WHERE \"Indiv ID Num\" = ?")},
        {AttendanceGroup::Talents, QStringLiteral("Children's Choir"),
         QStringLiteral("SELECT COUNT(*) FROM \"Talents\" WHERE \"Indiv ID Num\" = ?")},
        {AttendanceGroup::Activities, QStringLiteral("Men's Breakfast"),
         QStringLiteral("SELECT COUNT(*) FROM \"Activities\" WHERE \"Indiv ID Num\" = ?")},
        {AttendanceGroup::User1, QStringLiteral("Usher's Team"), QStringLiteral("SELECT COUNT(*) FROM \"User1\" WHERE \"Indiv ID Num\" = ?")},
        {AttendanceGroup::User2, QStringLiteral("Greeter's Desk"), QStringLiteral("SELECT COUNT(*) FROM \"User2\" WHERE \"Indiv ID Num\" = ?")},
        {AttendanceGroup::QuickListCategory, QStringLiteral("Visitors' Follow-up"),
         QStringLiteral("SELECT COUNT(*) FROM \"QuickList\" WHERE \"Indiv ID Num\" = ? AND \"QLName\" = 'Newcomb, Nell'")},
    };
    const auto form = openEntryForm();
    qint32 added = 0;
    form->QuickNameEntry = [&](bool) { return added = addPerson(1, QStringLiteral("Newcomb"), QStringLiteral("Nell")); };
    for (const Case& c : cases) {
        chooseGroup(*form, c.group, c.item);
        form->AddName(true);
        if (!c.check.isEmpty()) {
            EXPECT_EQ(stored(c.check, {added}).toInt(), 1) << qPrintable(c.item);
        }
        EXPECT_TRUE(listed(form->SQLAttIndivInfo()).contains(added)) << int(c.group);
    }
}

TEST_P(AttendanceEntryTest, AUserDateFieldWithoutDatesFallsBackToAllNames)
{
    Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUserDate2, QStringLiteral("Confirmation"));
    const auto form = openEntryForm();
    EXPECT_EQ(form->GroupCombo->itemText(int(AttendanceGroup::UserDate2)), QStringLiteral("Confirmation names"));
    form->GroupCombo->setCurrentIndex(int(AttendanceGroup::UserDate2));
    EXPECT_EQ(prompts.lastText(), QStringLiteral("No dates saved in the Confirmation field."));
    EXPECT_EQ(form->GroupCombo->currentIndex(), 0);
    EXPECT_EQ(listed(form->SQLAttIndivInfo()).size(), 9);

    chooseGroup(*form, AttendanceGroup::UserDate1, qel::text::shortDateText(UserDate));
    EXPECT_EQ(listed(form->SQLAttIndivInfo()), QList<qint32>{quinn});
}

TEST_P(AttendanceEntryTest, TheWindowPutsTheSessionsPrinterBackWhenItCloses)
{
    const qel::report::PrinterChoice before = qel::report::currentPrinterChoice();
    {
        const auto form = openEntryForm();
        qel::report::selectPrinter({QStringLiteral("Label Printer"), {}, {}, {}});
    }
    EXPECT_EQ(qel::report::currentPrinterChoice(), before);
    EXPECT_FALSE(dm->tbAttendance->masterLink().has_value());
}

TEST_P(AttendanceEntryTest, TheNamesGridKeepsItsColumnWidths)
{
    {
        const auto form = openEntryForm();
        form->NamesList->setColumnWidth(0, 251);
        form->accept();
    }
    const auto form = openEntryForm();
    EXPECT_EQ(form->NamesList->columnWidth(0), 251);
}

TEST_P(AttendanceEntryTest, AnAttendanceOnlyUserCanOpenTheAttendanceWindows)
{
    TQELMainForm mainForm(nullptr);
    InstallAttendanceWindows(mainForm);
    ApplyMenuRights(mainForm.Menu(), DeriveMenuRights(true, QStringLiteral("Attendance Only")));
    for (const char* item : {"aEnterAtt", "aVisitorAtt", "aPrintTotals"})
        EXPECT_TRUE(mainForm.Menu().Action(QString::fromLatin1(item))->isEnabled()) << item;
    // Start-up function 5 runs the entry item.
    EXPECT_EQ(StartupFunctionItem(5, false), QStringLiteral("aEnterAtt"));
}

} // namespace

QEL_ON_EVERY_BACKEND(AttendanceEntryTest);
