/*
 * Builds on the clerk fixture by creating one worship event in SetUp and adding helpers that
 * insert worship rows and return each new row's id, which tests then pass back as event or
 * template keys. The event has no elements until a test calls planService or addElement. Reading
 * helpers such as runningTimes go through column, so stored NULLs come back as empty strings.
 */
#pragma once

// The small congregation with a worship service: one event with elements of every participant
// type, a praise team and the groups the elements name, and helpers that add and read them.

#include "../clerk/ClerkSet.h"
#include "support/SetUpBase.h"

#include <QTime>

class WorshipSetTest : public ClerkSetTest {
protected:
    void SetUp() override
    {
        QEL_SET_UP_BASE(ClerkSetTest);
        event = addEvent(QStringLiteral("Morning Worship"), QDate(2009, 3, 15), QTime(10, 30));
    }

public:
    // Each named argument overwrites the same key in `more`. The first-element start time is set
    // only for a valid time, so passing QTime() leaves it NULL, while Event Start Time is always
    // written.
    qint32 addEvent(const QString& name, const QDate& date, const QTime& firstStart, QVariantMap more = {})
    {
        more.insert(QStringLiteral("Event Name"), name);
        more.insert(QStringLiteral("Event Date"), date);
        more.insert(QStringLiteral("Event Start Time"), firstStart.toString(QStringLiteral("HH:mm:ss")));
        if (firstStart.isValid())
            more.insert(QStringLiteral("Event First Element Start Time"), firstStart.toString(QStringLiteral("HH:mm:ss")));
        return insert(QStringLiteral("WorshipEvents"), QStringLiteral("Event ID Num"), more);
    }

    // The minutes go into Element Time; Element Running Time is left unset until SetRunningTimes
    // fills it.
    qint32 addElement(qint32 eventId, int order, const QString& type, const QString& name, const QString& element,
                      int minutes, QVariantMap more = {})
    {
        more.insert(QStringLiteral("Event ID Num"), eventId);
        more.insert(QStringLiteral("Element Order"), order);
        more.insert(QStringLiteral("Element Participant Type"), type);
        more.insert(QStringLiteral("Element Participant Name"), name);
        more.insert(QStringLiteral("Element"), element);
        more.insert(QStringLiteral("Element Time"), minutes);
        return insert(QStringLiteral("WorshipEventElements"), QStringLiteral("Element ID Num"), more);
    }

    // All five group columns are written, with empty strings wherever nothing is given.
    qint32 addGroup(const QString& name, const QString& leader, const QString& home, const QString& work,
                    const QString& responsibilities = {})
    {
        return insert(QStringLiteral("WorshipGroups"), QStringLiteral("Group ID Num"),
                      {{"Group Name", name}, {"Group Leader", leader}, {"Group Leader Home Phone", home},
                       {"Group Leader Work Phone", work}, {"Responsibilities", responsibilities}});
    }

    qint32 addPraise(qint32 eventId, const QString& name, const QString& role, const QString& home = {})
    {
        return insert(QStringLiteral("WorshipPraise"), QStringLiteral("Praise Team ID Num"),
                      {{"Event ID Num", eventId}, {"Name", name}, {"Role", role}, {"Home Phone", home}});
    }

    // The service of the fixture's event: every participant type, phones in and out of the
    // church's area code, a deacon on one element when `deacon`.
    void planService(bool deacon)
    {
        addElement(event, 1, "Individual", "Bob Anderson", "Welcome", 5,
                   {{"Home Phone", "217-555-0101"}, {"Work Phone", "309-555-0199"}, {"Element Location", "Pulpit"}});
        addElement(event, 2, "Congregation", "Congregation", "Hymn", 4,
                   {{"Element Title", "Holy, Holy, Holy"}, {"Element Audio", "Organ mic on"}});
        addElement(event, 3, "Group", "Choir", "Anthem", 6,
                   {{"Element Title", "How Great Thou Art"}, {"Element Lighting", "Choir loft up"}});
        addElement(event, 4, "Group", "Praise Team", "Songs of Praise", 12, {{"Element Visual", "Lyrics"}});
        addElement(event, 5, "Individual", "Sue Baker", "Scripture", 3,
                   {{"Home Phone", "555-0102"}, {"Element Title", "Psalm 23"},
                    {"Element Deacon", deacon ? QStringLiteral("Jim Baker") : QString()}});
        addElement(event, 6, "Group", "Choir", "Prayer Response", 2);
        addElement(event, 7, "Individual", "Helen Carter", "Sermon", 25,
                   {{"Element Title", "The Good Shepherd"}, {"Work Phone", "217-555-0199"}});
        addGroup("Choir", "Mary Anderson", "217-555-0101", "");
        addGroup("Praise Team", "Tom Anderson", "217-555-0101", "");
        // Sue and Bob also serve on the praise team, so a name can appear both as an individual
        // and as a praise member.
        addPraise(event, "Sue Baker", "Vocals", "217-555-0102");
        addPraise(event, "Bob Anderson", "Guitar", "217-555-0101");
    }

    QStringList runningTimes(qint32 eventId)
    {
        // The secondary sort on Element ID Num keeps rows that share an Element Order in insertion
        // order.
        return column(QStringLiteral("SELECT \"Element Running Time\" FROM \"WorshipEventElements\" "
                                     "WHERE \"Event ID Num\" = ? ORDER BY \"Element Order\", \"Element ID Num\""),
                      {eventId});
    }

    // Holds 0 until SetUp stores the id of the Morning Worship event.
    qint32 event = 0;
};
