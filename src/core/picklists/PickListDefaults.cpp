/*
 * Holds the built-in contents of each pick list and turns them into memo text for a reset.
 * PickListDefault is the single source of items. PickListDefaultMemo joins them with carriage
 * returns. PickListDefaultMemos walks the stored lists, pairing each memo field name with its
 * default memo and skipping the lists that have no default.
 */
#include "core/picklists/PickListDefaults.h"

#include "core/picklists/PickListText.h"

namespace qel::core {

std::optional<QStringList> PickListDefault(PickListId id)
{
    // Three kinds of answer come back: a filled list, an empty list (the list is cleared), or
    // nothing (the list is left as it is).
    switch (id) {
    case PickListId::MemStat:
        // The empty strings stay as items: they become blank separator rows that split the
        // statuses into groups.
        return QStringList{"Unknown/Undefined", "", "Active Member", "Inactive Member", "Homebound",
                           "Non-local Member", "Pending Member", "", "Child of Member",
                           "Non-Member Attender", "Non-Member Non-Attender", "", "Newsletter Only",
                           "Interest", "Organization", "Ministerial Association", "Area Churches",
                           "Non-Local Churches", "Conference"};
    case PickListId::SS:
        return QStringList{"Unknown/Undefined", "Cradle I", "Cradle II", "Kindergarten", "Primary",
                           "Junior", "Earliteen/Jr High", "Youth", "Collegiate", "Young Adult",
                           "Adult", "Pastors", "Other"};
    case PickListId::Offices:
        return QStringList{"Elder", "Deacon", "Deaconess", "Board Member", "Finance Committee",
                           "SS Leader", "SS Teacher", "Outreach Committee", "Seniors Mininistries",
                           "Social Committee", "Master Plan Committee", "Building Committee",
                           "Music Committee", "Personnel Committee"};
    case PickListId::Talents:
        return QStringList{"Choir", "Vocal Solo", "Piano", "Organ", "Guitar", "Flute",
                           "Brass Instr", "Handbells", "Artist", "Photographer", "Speech",
                           "Writer", "Actor", "Drama Leader"};
    case PickListId::Activities:
        return QStringList{"Community Service", "Public Health", "", "VBS 2007", "VBS 2008",
                           "VBS 2009", "VBS 2010", "", "Scouts", "Pathfinders", "", "Basketball",
                           "Baseball", "Soccer", "Volleyball", "Football", "", "Dinner Club",
                           "Volunteer Fire", "Youth Mentoring"};
    // These lists default to an empty list, so a reset or "Restore defaults" clears them. That
    // differs from the lists further down, which give nothing and are kept.
    case PickListId::User1:
    case PickListId::User2:
    case PickListId::Affiliation:
        return QStringList{};
    case PickListId::MarStat:
        return QStringList{"Unknown/Undefined", "Married", "Remarried", "Single", "Engaged",
                           "Partnered", "Divorced", "Widowed", "Separated", "Divorce Pending"};
    case PickListId::User4:
        return QStringList{"Unknown/Undefined", "African", "Asian", "Hispanic", "Caucasian",
                           "Indian", "Russian", "Slovic"};
    case PickListId::Joining:
        return QStringList{"Baptism", "Transfer/Letter", "Profession of Faith"};
    case PickListId::Titles:
        return QStringList{"Mr", "Mrs", "Miss", "Ms", "Dr", "Reverend", "Bishop"};
    case PickListId::Archive:
        return QStringList{"Death", "Apostasy", "Transfer", "Missing", "Other"};
    case PickListId::AttendanceEvents:
        return QStringList{"Church", "First Service", "Second Service", "SS", "Evening Service",
                           "Mid-week Service", "Communion", "Board meeting", "Finance Committee"};
    case PickListId::Organizations:
        return QStringList{"Local church", "Non-local church", "Help agency", "Counseling Service",
                           "Conference", "Ministerial Association", "Christian College",
                           "Christian University", "Christian Publisher", "Christian Radio"};
    // Members is not one of the editor's 18 lists, but a reset still rewrites its memo from this
    // default.
    case PickListId::Members:
        return QStringList{"Active Member", "Inactive Member", "Homebound", "Non-local Member"};
    case PickListId::ContribAccounts:
        return QStringList{"Tithe", "Church Budget", "Building Fund", "Local Aid Fund", "Youth Fund",
                           "Flowers", "Outreach", "Senior's Ministries"};
    case PickListId::ifDecisions:
        return QStringList{"Accepted Jesus as Savior", "Authority of Scripture",
                           "Doctrine of the Church", "Holy Spirit", "God the Father",
                           "Gifts of the Spirit", "Return of Christ", "Heaven"};
    case PickListId::ifMaterials:
        return QStringList{"Bible", "Bible Study Lessons", "Church Directory", "Video Bible Series",
                           "Childrens Bible Study Guides", "Worship Music"};
    // No default: ResetPickLists skips these memos and the editor's "Restore defaults" leaves the
    // list unchanged. FamilyStatus has no memo at all.
    case PickListId::CastRoles:
    case PickListId::OfficesPosition:
    case PickListId::FamilyStatus:
        return std::nullopt;
    }
    // Reached only for a value outside the enumerators, which is treated like a list without a
    // default.
    return std::nullopt;
}

std::optional<QString> PickListDefaultMemo(PickListId id)
{
    const auto items = PickListDefault(id);
    if (!items)
        return std::nullopt;
    // The items are joined with no break after the last one; {"Death", "Apostasy"} becomes
    // "Death\rApostasy".
    return LinesToMemo(*items, MemoBreakCR);
}

QList<QPair<QString, QString>> PickListDefaultMemos()
{
    QList<QPair<QString, QString>> memos;
    // AllPickLists holds 21 lists, and CastRoles and OfficesPosition give nothing, so 19 pairs
    // come back.
    for (PickListId id : AllPickLists())
        if (const auto memo = PickListDefaultMemo(id))
            memos.append({PickListMemoName(id), *memo});
    return memos;
}

} // namespace qel::core
