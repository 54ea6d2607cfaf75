// Rules of the households (FamilyRecords) and people (Individuals) tables.

#include "core/PersonFieldLists.h"
#include "core/data/TDM.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RuleMessages.h"
#include "core/rules/RuleSupport.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/Prompts.h"

#include <QFileInfo>

namespace qel::core {

using qel::db::Refusal;
using qel::db::Table;
using rules::activeModuleIs;
using rules::text;

namespace {

// PicturesFolder followed by the row's "Pic File", when that file exists. A row without a file name
// names the folder itself, which is no picture.
QString existingPicture(const Table& table)
{
    // Joined with no separator between them, so folder "C:/Pics/" and file "smith.jpg" give
    // "C:/Pics/smith.jpg". A folder setting without a trailing slash would name a different file.
    const QString file = Program().PicturesFolder.str() + text(table, "Pic File");
    // isFile is false for a missing path and for a directory, so both give an empty result.
    return QFileInfo(file).isFile() ? file : QString();
}

} // namespace

// Connects the family table's scroll, post and cancel signals, and its new-row, before-post and
// post-error callbacks, to the family handlers of RecordRules.
void RecordRules::installFamilyRules()
{
    Table* family = dm_.tbFamilyInfo;
    rules::onSignal(family, &Table::afterScroll, this, [this] { familyScrolled(); });
    family->events().onNewRecord = [this](Table& t) { familyNewRecord(t); };
    family->events().beforePost = [this](Table& t, Refusal& r) { familyBeforePost(t, r); };
    rules::onSignal(family, &Table::afterPost, this, [this] { familyPosted(); });
    // Runs after a cancel in the names window and reports the member count of whichever family is
    // current after the cancel.
    rules::onSignal(family, &Table::afterCancel, this, [this] {
        if (activeModuleIs({amNamesEntry}))
            emit RuleRequests().NamesFamilyCancelled(familyMemberCount());
    });
    // A post failure that IsCommentRightsError recognises is replaced by the comment-rights
    // message. Any other error yields nullopt.
    family->events().onPostError = [](Table&, const qel::db::Error& error) -> std::optional<QString> {
        if (IsCommentRightsError(error.userMessage(), error.driverMessage()))
            return CommentRightsMessage;
        return std::nullopt;
    };
}

// Runs on every move of the family table; what it does depends on the active module.
void RecordRules::familyScrolled()
{
    const Table& family = *dm_.tbFamilyInfo;
    switch (Program().ActiveModule) {
    case amNamesEntry:
        // A family reached by scrolling is not one being added, so the flag that familyBeforePost
        // may have set is cleared here.
        familyBeingAdded_ = false;
        // This snapshot on arrival holds the old values that familyPosted logs when a later post
        // changes a tracked value.
        addressCopy_ = ReadFamilyAddress(family);
        addressCopyFamilyID_ = static_cast<qint32>(family.value("Family ID Num").toLongLong());
        Program().NextFamilyRank = 1;
        emit RuleRequests().NamesFamilyScrolled(familyMemberCount(), family.value("Interest File Family").toBool());
        break;
    case amInterestFile:
        // Only the id is kept in the interest file; addressCopy_ is not refreshed there.
        addressCopyFamilyID_ = static_cast<qint32>(family.value("Family ID Num").toLongLong());
        Program().NextFamilyRank = 1;
        emit RuleRequests().InterestFamilyScrolled(familyMemberCount());
        break;
    case amPicDirDef:
        // Emitted on every scroll, with an empty path when the row names no existing file.
        emit RuleRequests().PicDirPictureChanged(existingPicture(family));
        break;
    case amDeletePics:
        if (const QString file = existingPicture(family); !file.isEmpty())
            emit RuleRequests().FamilyPictureFound(file);
        break;
    default:
        break;
    }
}

// Defaults of a new household, set only in the names and interest-file windows.
void RecordRules::familyNewRecord(Table& family)
{
    if (!activeModuleIs({amNamesEntry, amInterestFile}))
        return;
    const bool prospect = Program().ActiveModule == amInterestFile;
    family.setValue("Home Phone Confidential", false);
    family.setValue("alt Home Phone Confidential", false);
    family.setValue("Address for Directory", QStringLiteral("Residence"));
    family.setValue("Address Format", QStringLiteral("US/Canadian"));
    // A prospect gets false for these four flags whatever the preferences say; a member household
    // gets each preference's value.
    family.setValue("Member Household", !prospect && Program().GlobalPreferences.NewMemberHousehold());
    family.setValue("Include Family in Directory", !prospect && Program().GlobalPreferences.NewIncludeFamilyInDirectory());
    family.setValue("Front Desk OK", !prospect && Program().GlobalPreferences.NewFrontDeskOK());
    family.setValue("Track Address Changes", !prospect && Program().GlobalPreferences.NewTrackAddressChanges());
    family.setValue("Interest File Family", prospect);
    family.setValue("Last Update", rules::today());
    // Restarts the member rank counter for the new household, as scrolling to a family does.
    Program().NextFamilyRank = 1;
    if (prospect)
        emit RuleRequests().InterestFamilyInserted();
    else
        emit RuleRequests().NamesFamilyInserted();
}

void RecordRules::familyBeforePost(Table& family, Refusal& refusal)
{
    // Both household windows add and rename households: one without a name could no longer be found.
    if (activeModuleIs({amNamesEntry, amInterestFile}) && text(family, "Family Name").trimmed().isEmpty()) {
        refusal.refuse(BlankFamilyNameMessage);
        return;
    }
    // Everything below applies only to the names window.
    if (!activeModuleIs({amNamesEntry}))
        return;
    // A household being added had no address before: while it stays current, its posts change no
    // address of record.
    familyBeingAdded_ = familyBeingAdded_ || family.state() == qel::db::DatasetState::Insert;
    // Decided at post time: true only for an existing family with "Track Address Changes" set
    // whose tracked values differ from the arrival snapshot. A family reached with Zip "12345",
    // retyped to "12346" and posted gives true.
    addressChanged_ = !familyBeingAdded_ && family.value("Track Address Changes").toBool()
        && TrackedAddressDiffers(addressCopy_, ReadFamilyAddress(family));
    // Stamped after the comparison; Last Update is not a tracked value, so it never affects the
    // result.
    family.setValue("Last Update", rules::today());
}

void RecordRules::familyPosted()
{
    // Runs after a post has succeeded; the flag set in familyBeforePost decides whether anything
    // is logged.
    if (!activeModuleIs({amNamesEntry}) || !addressChanged_)
        return;
    // Cleared before the append, so each detected change is appended at most once. addressCopy_ is
    // not updated, so later posts while this family stays current still compare against the values
    // read on arrival.
    addressChanged_ = false;
    // The old values, as read when the family became current.
    AppendAddressChange(*dm_.tbAddChanges, addressCopyFamilyID_, addressCopy_);
}

void RecordRules::installPersonRules()
{
    Table* person = dm_.tbIndivInfo;
    person->events().onNewRecord = [this](Table& t) { personNewRecord(t); };
    rules::onSignal(person, &Table::afterScroll, this, [this] { personScrolled(); });
    // Checks run in order. A new unnamed person in the names window is refused outright. An edited
    // person with no name asks for confirmation, and declining stops the post. Any row that passes
    // both gets Last Update stamped.
    person->events().beforePost = [](Table& t, Refusal& refusal) {
        // The records window writes a new member once it has a name.
        if (activeModuleIs({amNamesEntry}) && t.state() == qel::db::DatasetState::Insert
            && text(t, "First Name").trimmed().isEmpty() && text(t, "Last Name").trimmed().isEmpty()) {
            refusal.refuse(UnnamedNewPersonMessage);
            return;
        }
        // A row the interest file adds is saved at once without names (that post is an insert);
        // a change saved later with neither name is a person nobody can find again.
        if (activeModuleIs({amNamesEntry, amInterestFile}) && t.state() == qel::db::DatasetState::Edit
            && text(t, "First Name").trimmed().isEmpty() && text(t, "Last Name").trimmed().isEmpty()
            && !qel::ui::prompts().askIrreversible(QStringLiteral("Confirm"), NamelessPersonQuestion)) {
            refusal.decline();
            return;
        }
        // Reached in every module, not only the two household windows.
        t.setValue("Last Update", rules::today());
    };
}

// Defaults of a new person depend on the active module; any other module sets nothing here.
void RecordRules::personNewRecord(Table& person)
{
    if (Program().ActiveModule == amNamesEntry) {
        for (const char* flag : {"EMail OK", "Work Phone Confidential", "Fax Confidential", "Pager Confidential",
                                 "Cell Confidential", "Other Phone Confidential"})
            person.setValue(flag, false);
        person.setValue("Include in Directory", true);
        person.setValue("Regular Attender", true);
        for (const char* flag : {"Get Newsletter", "Retired", "Contributor", "Interest File Name"})
            person.setValue(flag, false);
        person.setValue("Other Phone Label", QStringLiteral("OtherPh"));
        person.setValue("Membership Status", Program().GlobalPreferences.NewMembershipStatus());
        person.setValue("SS Dept", Program().GlobalPreferences.NewSSDept());
        person.setValue("Marital Status", Program().GlobalPreferences.NewMaritalStatus());
        // The default shows as an item of the gender list, or not at all ("Unknown/Undefined" is no gender).
        const QString gender = Program().GlobalPreferences.NewGender();
        person.setValue("Gender", GenderList.contains(gender) ? gender : QString());
        person.setValue("User 4", Program().GlobalPreferences.NewUser4());
        person.setValue("Affiliation", Program().GlobalPreferences.NewAffiliation());
        // These two preferences overwrite the true values set above, so the row ends with the
        // preference values.
        person.setValue("Include in Directory", Program().GlobalPreferences.NewIncludeInDirectory());
        person.setValue("Regular Attender", Program().GlobalPreferences.NewRegularAttender());
        // Counted when the new row starts, whether or not it is later posted.
        ++Program().RecordsAddedCount;
        emit RuleRequests().NamesPersonInserted(Program().GlobalPreferences.NewIncludeInDirectory());
    } else if (Program().ActiveModule == amInterestFile) {
        for (const char* flag : {"EMail OK", "Work Phone Confidential", "Fax Confidential", "Pager Confidential",
                                 "Cell Confidential", "Other Phone Confidential", "Include in Directory",
                                 "Regular Attender", "Get Newsletter", "Retired", "Contributor"})
            person.setValue(flag, false);
        // In the interest file every flag is false except "Interest File Name", whose name is also
        // stored as the membership status text.
        person.setValue("Interest File Name", true);
        person.setValue("Other Phone Label", QStringLiteral("OtherPh"));
        person.setValue("Membership Status", QStringLiteral("Interest File Name"));
        // Emptied, so no member default shows on a prospect.
        for (const char* field : {"SS Dept", "Family Status", "Marital Status", "Gender", "User 4", "Affiliation"})
            person.setValue(field, QString());
        ++Program().RecordsAddedCount;
        emit RuleRequests().InterestPersonInserted();
    }
}

void RecordRules::personScrolled()
{
    const Table& person = *dm_.tbIndivInfo;
    // In the contributions window, with the contribution address shown, the household follows the
    // current person.
    if (Program().ActiveModule == amContributions && Program().ShowContribAddress) {
        const QVariant familyId = person.value("Family ID Num");
        Table& family = *dm_.tbFamilyInfo;
        // Moves only when the person has a household, the family table is open and not already on
        // it. The result of findKey is not checked.
        if (!familyId.isNull() && family.isOpen() && family.value("Family ID Num") != familyId)
            family.findKey({familyId});
    } else if (Program().ActiveModule == amDeleteIndPics) {
        // Emitted only when the picture file exists, unlike the picture-folder case of the family
        // table.
        if (const QString file = existingPicture(person); !file.isEmpty())
            emit RuleRequests().IndividualPictureFound(file);
    }
}

} // namespace qel::core
