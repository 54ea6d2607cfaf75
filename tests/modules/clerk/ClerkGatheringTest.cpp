/*
 * Runs GatherClerkReport against the clerk test congregation and checks the figures and lists it
 * returns: prior membership, incoming and outgoing people, tallies per joining method and leave
 * reason, and address changes. Each test adds rows through the ClerkSetTest helpers and then
 * gathers the Start-to-End period, for the whole church or for one affiliation. The arithmetic
 * test compares totals taken before and after each addition, so the rows the congregation already
 * holds do not enter the expectations. Statuses and affiliations that contain an apostrophe are
 * passed through as ordinary values.
 */
#include "ClerkSet.h"

#include "modules/clerk/ClerkGathering.h"

using namespace qel::core;
using namespace qel::modules;

namespace {

class ClerkGatheringTest : public ClerkSetTest {
protected:
    // Gathers the fixture's period with the program's joining and archive pick lists and the
    // fixture's MembersList; with no affiliation the whole church is gathered.
    ClerkGathering gather(const std::optional<QString>& affiliation = std::nullopt)
    {
        return GatherClerkReport(db, ClerkPeriod{Start, End, affiliation}, MembersList, Program().JoiningPickList, Program().ArchivePickList);
    }
};

// The expected change in each total for one added person in one affiliation; whole-church figures
// expect twice these, because every case adds its person in two affiliations.
struct Counts {
    int prior = 0;
    int incoming = 0;
    int outgoing = 0;
};

// One kind of person of the membership arithmetic; added once for "Grace" and once for another
// affiliation, so that the choice of an affiliation halves what the whole church counts.
struct ArithmeticCase {
    const char* what;
    // Adds the case's person to the given affiliation; the helpers below also use the affiliation
    // as the person's first name.
    std::function<void(ClerkSetTest&, const QString& affiliation)> add;
    Counts counts;
};

} // namespace

TEST_P(ClerkGatheringTest, TheMembershipArithmeticCountsEachKindOfPersonWhereItBelongs)
{
    using T = ClerkSetTest;
    // Builds an adder for a current person with this status and joining value; an invalid QVariant
    // leaves Joining out of the row.
    const auto person = [](const QString& status, const QVariant& joining) {
        return [=](T& t, const QString& affiliation) {
            t.addPerson(QStringLiteral("Case"), affiliation, status, joining, {{QStringLiteral("Affiliation"), affiliation}});
        };
    };
    // Builds an adder for an archived person with this archive date and last status; every
    // archived case expects no change in the incoming count.
    const auto archived = [](const QDate& when, const QString& lastStatus) {
        return [=](T& t, const QString& affiliation) {
            t.addArchived(QStringLiteral("Gone"), affiliation, when, lastStatus,
                          {{QStringLiteral("Affiliation"), affiliation}, {QStringLiteral("Join"), QDate(2001, 5, 6)}});
        };
    };
    const QString member = QStringLiteral("Active Member");
    // Six cases expect a prior count of 1: the three archived inside or after the period (the
    // visitor among them), the one who joined the day before the start, and the two with no usable
    // joining date. An archived person counts as prior and outgoing even when the last status is
    // outside the members list. A current non-member counts only as incoming, and only when
    // joining inside the period.
    const QList<ArithmeticCase> cases = {
        {"joined before the start, archived inside the period", archived(QDate(2009, 6, 1), member), {1, 0, 1}},
        {"archived after the end", archived(QDate(2010, 2, 1), member), {1, 0, 0}},
        {"archived before the start", archived(QDate(2008, 12, 31), member), {0, 0, 0}},
        {"an archived visitor, inside the period", archived(QDate(2009, 3, 3), QStringLiteral("Visitor")), {1, 0, 1}},
        {"joined on the starting date", person(member, Start), {0, 1, 0}},
        {"joined on the ending date", person(member, End), {0, 1, 0}},
        {"joined the day before the start", person(member, Start.addDays(-1)), {1, 0, 0}},
        {"joined after the end", person(member, End.addDays(1)), {0, 0, 0}},
        {"a member without a joining date", person(member, QVariant()), {1, 0, 0}},
        {"a member whose joining date is an older set's 12/30/1899", person(member, QDate(1899, 12, 30)), {1, 0, 0}},
        {"a status outside the members list, joined inside", person(QStringLiteral("Visitor"), QDate(2009, 7, 4)), {0, 1, 0}},
        {"a status outside the members list, joined before", person(QStringLiteral("Visitor"), QDate(2001, 7, 4)), {0, 0, 0}},
    };
    // Each pass gathers before and after adding, so only its own difference is checked and the
    // people from earlier cases never change a later case's result.
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ClerkGathering church = gather();
        const ClerkGathering grace = gather(QStringLiteral("Grace"));
        c.add(*this, QStringLiteral("Grace"));
        c.add(*this, QStringLiteral("St. Mark's"));
        const ClerkGathering churchAfter = gather();
        const ClerkGathering graceAfter = gather(QStringLiteral("Grace"));
        EXPECT_EQ(churchAfter.priorMembership - church.priorMembership, 2 * c.counts.prior);
        EXPECT_EQ(churchAfter.incomingCount - church.incomingCount, 2 * c.counts.incoming);
        EXPECT_EQ(churchAfter.outgoingCount - church.outgoingCount, 2 * c.counts.outgoing);
        EXPECT_EQ(graceAfter.priorMembership - grace.priorMembership, c.counts.prior);
        EXPECT_EQ(graceAfter.incomingCount - grace.incomingCount, c.counts.incoming);
        EXPECT_EQ(graceAfter.outgoingCount - grace.outgoingCount, c.counts.outgoing);
        // For the whole church, the closing figure must be prior plus incoming minus outgoing
        // after every case.
        EXPECT_EQ(churchAfter.closingMembership(),
                  churchAfter.priorMembership + churchAfter.incomingCount - churchAfter.outgoingCount);
    }
    // The congregation's own four members without joining dates, plus what the cases added.
    EXPECT_EQ(gather().priorMembership, 4 + 2 * 6);
}

// Incoming people come out ordered by last name; the two outgoing people share a last name, so
// first names decide their order. zimmer names family 1, so its address is that family's. The city
// of an archived person comes from its own archive row.
TEST_P(ClerkGatheringTest, ListsComeSortedWithTheFamilyAddressAndCountsByItem)
{
    addPerson(QStringLiteral("zimmer"), QStringLiteral("Ann"), QStringLiteral("Visitor"), QDate(2009, 2, 1),
              {{QStringLiteral("Joining Method"), QStringLiteral("Baptism")}, {QStringLiteral("Family ID Num"), 1}});
    addPerson(QStringLiteral("Young"), QStringLiteral("Bo"), QStringLiteral("Active Member"), QDate(2009, 2, 1),
              {{QStringLiteral("Joining Method"), QStringLiteral("Letter")}});
    addPerson(QStringLiteral("Abbott"), QStringLiteral("Cy"), QStringLiteral("Active Member"), QDate(2009, 3, 1),
              {{QStringLiteral("Joining Method"), QStringLiteral("Baptism")}});
    addArchived(QStringLiteral("Gone"), QStringLiteral("Di"), QDate(2009, 4, 1), QStringLiteral("Active Member"),
                {{QStringLiteral("Leave Reason"), QStringLiteral("Deceased")}, {QStringLiteral("City"), QStringLiteral("Cairo")}});
    addArchived(QStringLiteral("Gone"), QStringLiteral("Al"), QDate(2009, 4, 2), QStringLiteral("Active Member"),
                {{QStringLiteral("Leave Reason"), QStringLiteral("Lost")}});

    const ClerkGathering g = GatherClerkReport(db, {Start, End, std::nullopt}, MembersList, Program().JoiningPickList, Program().ArchivePickList);
    ASSERT_EQ(g.incoming.size(), 3);
    EXPECT_EQ(g.incoming[0].lastName, QStringLiteral("Abbott"));
    EXPECT_EQ(g.incoming[1].lastName, QStringLiteral("Young"));
    EXPECT_EQ(g.incoming[2].lastName, QStringLiteral("zimmer"));
    EXPECT_EQ(g.incoming[2].address.address1, QStringLiteral("12 Oak St"));
    EXPECT_EQ(g.incoming[2].address.homePhone, QStringLiteral("217-555-0101"));
    // The two Baptism joiners land at index 2, the position of Baptism in the joining pick list.
    // zimmer is a Visitor but is still counted, because the joining date is inside the period.
    EXPECT_EQ(g.incomingByMethod, (QList<qint32>{0, 0, 2}));
    // "Letter" is no item of the list: the person counts as incoming, in no method.
    EXPECT_EQ(g.listedMethodCount, 2);
    ASSERT_EQ(g.outgoing.size(), 2);
    EXPECT_EQ(g.outgoing[0].firstName, QStringLiteral("Al"));
    EXPECT_EQ(g.outgoing[1].address.city, QStringLiteral("Cairo"));
    // Deceased is index 1 of the archive pick list; Lost is not in the list, so Al adds to
    // outgoing and to no reason.
    EXPECT_EQ(g.outgoingByReason, (QList<qint32>{0, 1, 0}));
}

// The tallies take the size of the list they are given, here 31, so the last item at index 30 is
// counted like the first.
TEST_P(ClerkGatheringTest, ListsLongerThanThirtyItemsCountEveryItem)
{
    QStringList methods;
    QStringList reasons;
    for (int i = 1; i <= 31; ++i) {
        methods << QStringLiteral("Method %1").arg(i);
        reasons << QStringLiteral("Reason %1").arg(i);
    }
    addPerson(QStringLiteral("Late"), QStringLiteral("Comer"), QStringLiteral("Active Member"), QDate(2009, 5, 5),
              {{QStringLiteral("Joining Method"), methods.last()}});
    addArchived(QStringLiteral("Late"), QStringLiteral("Goer"), QDate(2009, 5, 5), QStringLiteral("Active Member"),
                {{QStringLiteral("Leave Reason"), reasons.last()}});
    const ClerkGathering g = GatherClerkReport(db, {Start, End, std::nullopt}, MembersList, methods, reasons);
    ASSERT_EQ(g.incomingByMethod.size(), 31);
    EXPECT_EQ(g.incomingByMethod[30], 1);
    EXPECT_EQ(g.listedMethodCount, 1);
    ASSERT_EQ(g.outgoingByReason.size(), 31);
    EXPECT_EQ(g.outgoingByReason[30], 1);
    // Empty lists count nothing and hold no counters.
    const ClerkGathering none = GatherClerkReport(db, {Start, End, std::nullopt}, MembersList, {}, {});
    EXPECT_TRUE(none.incomingByMethod.isEmpty());
    // The one person added above is still counted as incoming when the method list is empty.
    EXPECT_EQ(none.incomingCount, 1);
}

// Forty long statuses plus one with an apostrophe make a members list far longer than the default
// two. Both people have no joining date, so each counts as prior when their status is in the list.
TEST_P(ClerkGatheringTest, AMembersListOfAnyLengthAndQuotedStatusesGoInBound)
{
    QStringList members;
    for (int i = 0; i < 40; ++i)
        members << QStringLiteral("Long membership status %1").arg(i);
    members << QStringLiteral("Friend's Member");
    addPerson(QStringLiteral("Quote"), QStringLiteral("Ed"), QStringLiteral("Friend's Member"), QVariant());
    addPerson(QStringLiteral("Quote"), QStringLiteral("Fay"), QStringLiteral("Long membership status 39"), QVariant());
    EXPECT_EQ(GatherClerkReport(db, {Start, End, std::nullopt}, members, {}, {}).priorMembership, 2);
    // An affiliation with an apostrophe is a value like any other.
    addPerson(QStringLiteral("Quote"), QStringLiteral("Gil"), QStringLiteral("Friend's Member"), QVariant(),
              {{QStringLiteral("Affiliation"), QStringLiteral("St. Mark's")}});
    EXPECT_EQ(GatherClerkReport(db, {Start, End, QStringLiteral("St. Mark's")}, members, {}, {}).priorMembership, 1);
    // With an empty members list nobody counts as prior, not even the congregation's own members.
    EXPECT_EQ(GatherClerkReport(db, {Start, End, std::nullopt}, {}, {}, {}).priorMembership, 0);
}

// Family 2 is on file, so its change carries the current name and address from the family record,
// while family 99 is not, so its current side stays empty. The change dated before the start is
// left out, which leaves two.
TEST_P(ClerkGatheringTest, AddressChangesCarryTheCurrentAddressAndNothingForAFamilyGone)
{
    addChange(2, QStringLiteral("Baker"), QDate(2009, 3, 1),
              {{QStringLiteral("Address1"), QStringLiteral("1 Old Rd")}, {QStringLiteral("Affiliation"), QStringLiteral("Grace")}});
    addChange(99, QStringLiteral("Moved Away"), QDate(2009, 3, 2), {{QStringLiteral("Address1"), QStringLiteral("9 Gone St")}});
    addChange(1, QStringLiteral("Anderson"), QDate(2008, 3, 2));
    const ClerkGathering g = GatherClerkReport(db, {Start, End, std::nullopt}, MembersList, {}, {});
    ASSERT_EQ(g.addressChanges.size(), 2);
    EXPECT_EQ(g.addressChangeCount, 2);
    EXPECT_EQ(g.addressChanges[0].familyName, QStringLiteral("Baker"));
    EXPECT_EQ(g.addressChanges[0].logged.address1, QStringLiteral("1 Old Rd"));
    EXPECT_EQ(g.addressChanges[0].current.address1, QStringLiteral("48 Elm Ave"));
    EXPECT_EQ(g.addressChanges[0].currentFamilyName, QStringLiteral("Baker"));
    EXPECT_FALSE(g.addressChanges[1].currentFamilyName.has_value());
    EXPECT_TRUE(g.addressChanges[1].current.address1.isEmpty());
    // With an affiliation, rows without one are left out.
    EXPECT_EQ(GatherClerkReport(db, {Start, End, QStringLiteral("Grace")}, MembersList, {}, {}).addressChangeCount, 1);
}

QEL_ON_EVERY_BACKEND(ClerkGatheringTest);
