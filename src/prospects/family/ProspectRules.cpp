/*
 * Holds the interest file's rules that need no window: family-status presets taken from the member
 * rules, the history lists for a first opening, the denomination marker file, memo and lay-contact
 * text, and a lookup of a person's latest visit in the Visits table.
 */
#include "prospects/family/ProspectRules.h"

#include "core/FileInFolder.h"
#include "core/picklists/PickListText.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "members/family/RecordFieldRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Select.h"

#include <QFile>
#include <QFileInfo>

using namespace qel::core;
using namespace qel::members;
using qel::db::Filter;
using qel::db::Op;

namespace qel::prospects {

const QString ProspectFamilyNameAdvice = QStringLiteral(
    "It is NOT recommended that you only enter a \"Last Name\"\rby itself for this field. For example, enter it "
    "this way:\r\rSmith, John & Mary\r\rClick Help to see a full description for more info\ron the Family Name "
    "field.");

const QString DenominationMarkerFile = QStringLiteral("SetupSDA.ini");

// PresetsForMember is called with -1 and default preferences, and only its gender and marital
// status are kept.
ProspectPresets PresetsForProspect(const QString& familyStatus)
{
    // The member rules, without the newsletter (a prospect gets no newsletter by status).
    const MemberPresets member = PresetsForMember(familyStatus, -1, TPreferences());
    return {member.gender, member.maritalStatus};
}

ProspectDefaultLists DefaultProspectLists(bool denomination)
{
    ProspectDefaultLists lists;
    // Only the denomination set gets a decisions list; otherwise it stays empty, so the caller
    // leaves the decisions pick list alone.
    if (denomination) {
        lists.source = {"Family Contact", "Neighbor/Friend", "Walk-in", "VBS", "Christmas Program",
                        "Community Services", "Local Outreach Event", "Revelation Seminar", "Evangelistic Meetings",
                        "Cooking School", "Disaster Relief", "Local Mailing", "Local Physician Referral",
                        "Voice of Prophecy", "It is Written", "Faith for Today", "The Quiet Hour", "Amazing Facts",
                        "Breath of Life", "Hope Channel", "LLBN", "3ABN", "Other SDA Media"};
        lists.decisions = QStringList{"God", "Grace/Salvation", "Sabbath", "State of the Dead", "Health/Addictions",
                                      "SDA Church", "Baptism"};
    } else {
        lists.source = {"Family Contact", "Neighbor/Friend", "Walk-in", "Media Ministry Response",
                        "Bible Study Inquiry", "VBS", "Christmas Program", "Community Service Program"};
    }
    lists.degree = {"A", "B", "C", "D", "", "High", "Moderate", "Casual", "None"};
    lists.learning = {"Bible Study Lessons", "Bible Study Class", "Home Bible Group", "Personal Bible Study",
                      "Outreach Event"};
    // The denomination set adds three baptismal classes after the five shared learning items.
    if (denomination)
        lists.learning << "Junior Baptismal Class" << "Youth Baptismal Class" << "Baptismal Class";
    return lists;
}

bool TakeDenominationMarker(const QString& programFolder)
{
    const QString marker = ExistingFileInFolder(programFolder, DenominationMarkerFile);
    // A missing marker, or a path that is not a regular file, gives false and deletes nothing. A
    // marker that is found is removed, so a later call on the same folder gives false.
    if (!QFileInfo(marker).isFile())
        return false;
    QFile::remove(marker);
    return true;
}

QString ItemsToMemo(const QStringList& items)
{
    // The text from LinesToMemo gets one more break so the last item is ended too; no items give
    // an empty string, not a lone break.
    return items.isEmpty() ? QString() : LinesToMemo(items, MemoBreakCRLF) + MemoBreakCRLF;
}

QString LayContactText(const QString& goesBy, const QString& lastName)
{
    constexpr int LayContactWidth = 30;
    // For example, "Ann" and "Smith" give "Ann Smith". A combined text of 35 characters keeps its
    // first 30, and an empty Goes By leaves a leading space.
    return (goesBy + QLatin1Char(' ') + lastName).left(LayContactWidth);
}

std::optional<VisitSummary> LatestVisit(qel::db::Connection& connection, qint32 indivId)
{
    const QString visitDateField = QStringLiteral("Visit Date");
    const QString visitTypeField = QStringLiteral("Visit Type");
    qel::db::Select select(connection, QStringLiteral("Visits"));
    QSqlQuery rows = select.column(visitDateField)
                         .column(visitTypeField)
                         .where(Filter::where(schema::IndivIdField, Op::Equal, indivId)
                                && Filter::where(visitDateField, Op::IsNotEmpty))
                         .orderBy(visitDateField, true)
                         .orderBy(QStringLiteral("Visit ID Num"), true)
                         .exec();
    // Only the first row of the date-then-ID ordering is read. A person with no dated visit gives
    // nullopt, and the visit type is trimmed.
    if (!rows.next())
        return std::nullopt;
    return VisitSummary{rows.value(visitDateField).toDate(), rows.value(visitTypeField).toString().trimmed()};
}

} // namespace qel::prospects
