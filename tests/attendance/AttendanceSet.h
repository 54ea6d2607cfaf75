/*
 * Fixture that extends the members data module set with what the attendance tests need. SetUp adds
 * three people and one row in each group table, fills the program-wide pick lists, and opens the
 * attendance table in ID order. TearDown empties those lists before the base teardown, because
 * Program() outlives a single test. The helpers add people and rows through schema-described
 * tables, open the entry form set to Sunday's church service, give the expected members of each
 * group, and count a person's attendance rows.
 */
#pragma once

// The small congregation with what attendance entry needs on top: two namesakes ("Pat O'Brien")
// in two households of different affiliations, and a person in every group, each group's item
// holding an apostrophe. The data module's tables are open as the main window leaves them.

#include "attendance/entry/TAttendanceUpdateForm.h"
#include "members/MembersDataModule.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"

#include "core/schema/SchemaCatalogue.h"
#include "support/SetUpBase.h"

#include <QComboBox>
#include <QDate>

#include <algorithm>
#include <memory>

class AttendanceSetTest : public MembersDataModuleTest {
protected:
    // People added here, by role.
    qint32 patGrace = 0;   // Pat O'Brien of "Grace", an elder's aide
    qint32 patMarys = 0;   // Pat O'Brien of "St. Mary's", a regular attender
    qint32 quinn = 0;      // Quinn Adams of "St. Mary's", in every other group

    // Office and Affiliation hold apostrophes, as the group items do.
    static inline const QString Office = QStringLiteral("Elder's Aide");
    static inline const QString Affiliation = QStringLiteral("St. Mary's");
    // The date Quinn holds in User Date 1. No one holds it in User Date 2, and groupCases expects
    // that group to be empty.
    static inline const QDate UserDate{2008, 5, 4};
    // The service attendance entry is set to.
    static inline const QDate Sunday{2009, 3, 15};
    static inline const QString Church = QStringLiteral("Church");

    void SetUp() override
    {
        QEL_SET_UP_BASE(MembersDataModuleTest);
        // The two Pat O'Briens differ only in family (2 and 3) and affiliation. Quinn shares
        // family 3 with Pat of St. Mary's.
        patGrace = addPerson(2, QStringLiteral("O'Brien"), QStringLiteral("Pat"),
                             {{QStringLiteral("Affiliation"), QStringLiteral("Grace")}});
        patMarys = addPerson(3, QStringLiteral("O'Brien"), QStringLiteral("Pat"),
                             {{QStringLiteral("Affiliation"), Affiliation}, {QStringLiteral("Regular Attender"), true}});
        quinn = addPerson(3, QStringLiteral("Adams"), QStringLiteral("Quinn"),
                          {{QStringLiteral("Affiliation"), Affiliation},
                           {QStringLiteral("SS Dept"), QStringLiteral("Adults' Class")},
                           {QStringLiteral("Membership Status"), QStringLiteral("Friend's Family")},
                           {QStringLiteral("User Date 1"), UserDate}});
        addRow(QStringLiteral("Offices"), patGrace, QStringLiteral("Office"), Office);
        addRow(QStringLiteral("Talents"), quinn, QStringLiteral("Talent"), QStringLiteral("Children's Choir"));
        addRow(QStringLiteral("Activities"), quinn, QStringLiteral("Activity"), QStringLiteral("Men's Breakfast"));
        addRow(QStringLiteral("User1"), quinn, QStringLiteral("User 1 Item"), QStringLiteral("Usher's Team"));
        addRow(QStringLiteral("User2"), quinn, QStringLiteral("User 2 Item"), QStringLiteral("Greeter's Desk"));
        addRow(QStringLiteral("QuickList"), quinn, QStringLiteral("QLCat"), QStringLiteral("Visitors' Follow-up"));
        using qel::core::Program;
        // Each pick list holds the items the rows above store, plus "Elder" and "Active Member"
        // for the people of the base set.
        Program().AffiliationPickList = {QStringLiteral("Grace"), Affiliation};
        Program().AttendanceEventsPickList = {QStringLiteral("Church"), QStringLiteral("Men's Breakfast")};
        Program().OfficesPickList = {QStringLiteral("Elder"), Office};
        Program().TalentsPickList = {QStringLiteral("Children's Choir")};
        Program().ActivitiesPickList = {QStringLiteral("Men's Breakfast")};
        Program().User1PickList = {QStringLiteral("Usher's Team")};
        Program().User2PickList = {QStringLiteral("Greeter's Desk")};
        Program().SSPickList = {QStringLiteral("Adults' Class")};
        Program().MemStatPickList = {QStringLiteral("Active Member"), QStringLiteral("Friend's Family")};
        // Set on every SetUp, because TearDown does not restore it.
        qel::core::Program().AffiliationChoiceIndex = -1;
        // The index is chosen before the table is opened.
        dm->tbAttendance->setIndexName(QStringLiteral("Indiv ID Num Order"));
        dm->tbAttendance->open();
    }

    void TearDown() override
    {
        using qel::core::Program;
        // Empties exactly the lists SetUp filled, so the next test starts from empty lists.
        for (QStringList* list : {&Program().AffiliationPickList, &Program().AttendanceEventsPickList, &Program().OfficesPickList, &Program().TalentsPickList,
                                  &Program().ActivitiesPickList, &Program().User1PickList, &Program().User2PickList, &Program().SSPickList, &Program().MemStatPickList})
            list->clear();
        MembersDataModuleTest::TearDown();
    }

    // Appends one person to Individuals, with Goes By also used as First Name and any further
    // fields applied last. The ID is read back after post, so it is the value the table assigned.
    qint32 addPerson(qint32 familyId, const QString& last, const QString& goesBy,
                     const QList<std::pair<QString, QVariant>>& more = {})
    {
        qel::db::Table people(db, *qel::core::schema::findTable(QStringLiteral("Individuals")));
        people.open();
        people.append();
        people.setValue(QStringLiteral("Family ID Num"), familyId);
        people.setValue(QStringLiteral("Last Name"), last);
        people.setValue(QStringLiteral("Goes By"), goesBy);
        people.setValue(QStringLiteral("First Name"), goesBy);
        for (const auto& [field, value] : more)
            people.setValue(field, value);
        people.post();
        return people.value(QStringLiteral("Indiv ID Num")).toInt();
    }

    // Adds one row with a person's ID and one field to any table the schema catalogue knows, such
    // as Offices or User1.
    void addRow(const QString& table, qint32 indivId, const QString& field, const QVariant& value)
    {
        qel::db::Table rows(db, *qel::core::schema::findTable(table));
        rows.open();
        rows.append();
        rows.setValue(QStringLiteral("Indiv ID Num"), indivId);
        rows.setValue(field, value);
        rows.post();
    }

    // Attendance entry as the main window opens it, set to Sunday's church service.
    std::unique_ptr<qel::attendance::TAttendanceUpdateForm> openEntryForm()
    {
        // Affiliation preset and "all names" are set before the form is shown; the date and event
        // are set after it is shown.
        auto form = std::make_unique<qel::attendance::TAttendanceUpdateForm>(db);
        form->PresetAffiliation();
        form->SetForAllNames();
        form->FormShow();
        form->DateEdit->setDate(Sunday);
        form->EventCombo->setEditText(Church);
        return form;
    }

    // Each group with an item its people hold and who they are, by ID.
    struct GroupCase {
        qel::attendance::AttendanceGroup group;
        QVariant item;  // the text, or the date of a user-date group
        QList<qint32> ids;
    };
    // The AllNames case lists IDs 1 to 6 from the base set plus the three added here.
    QList<GroupCase> groupCases() const
    {
        return {
            {qel::attendance::AttendanceGroup::AllNames, {}, {1, 2, 3, 4, 5, 6, patGrace, patMarys, quinn}},
            {qel::attendance::AttendanceGroup::RegularAttenders, {}, {patMarys}},
            {qel::attendance::AttendanceGroup::SSClass, QStringLiteral("Adults' Class"), {quinn}},
            {qel::attendance::AttendanceGroup::MembershipStatus, QStringLiteral("Friend's Family"), {quinn}},
            {qel::attendance::AttendanceGroup::MembershipStatus, QStringLiteral("Active Member"), {1, 2, 4}},
            {qel::attendance::AttendanceGroup::Offices, Office, {patGrace}},
            {qel::attendance::AttendanceGroup::Offices, QStringLiteral("Elder"), {1}},
            {qel::attendance::AttendanceGroup::Talents, QStringLiteral("Children's Choir"), {quinn}},
            {qel::attendance::AttendanceGroup::Activities, QStringLiteral("Men's Breakfast"), {quinn}},
            {qel::attendance::AttendanceGroup::User1, QStringLiteral("Usher's Team"), {quinn}},
            {qel::attendance::AttendanceGroup::User2, QStringLiteral("Greeter's Desk"), {quinn}},
            {qel::attendance::AttendanceGroup::QuickListCategory, QStringLiteral("Visitors' Follow-up"), {quinn}},
            {qel::attendance::AttendanceGroup::UserDate1, UserDate, {quinn}},
            {qel::attendance::AttendanceGroup::UserDate2, UserDate, {}},
        };
    }

    // The people of a names list, by ID.
    static QList<qint32> listed(qel::db::Query& names)
    {
        QList<qint32> ids;
        // Walks the query from first to eof, then sorts, so the result does not depend on the
        // query's row order.
        for (names.first(); !names.eof(); names.next())
            ids << names.value(QStringLiteral("Indiv ID Num")).toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    int attendanceRows(qint32 indivId)
    {
        // Counts rows of any date and event through the base fixture's count helper.
        return count(QStringLiteral("Attendance"), QStringLiteral("\"Indiv ID Num\" = ?"), {indivId});
    }
};
