/*
 * Defines the find's fifteen field groups and the test it runs on each row. FindGroups lists, for
 * each check box, the columns it reads and the label under which a hit is reported. CheckRow walks
 * the ticked groups in that order for one row and collects every field that contains the search
 * text. The two column lists name what the find's query must select. Every field a group reads
 * appears in one of them.
 */
#include "members/find/FindRules.h"

namespace qel::members {

namespace {

// A field built here has no shown function, so a hit reports the field's own value.
FindField field(const QString& name, const QString& label)
{
    return {name, label, {}};
}

// The household's and person's fields the query selects.
const QStringList familyFields = {"Family Name", "resAddress1", "resAddress2", "resCity", "resState", "resZip",
                                  "resMap", "Label Text", "Home Phone", "alt Home Phone"};
const QStringList personFields = {"First Name", "Middle Name", "Last Name", "Goes By", "EMail Address", "ID Num",
                                  "Quick Comments", "Occupation", "User 3", "Joining Specifics", "Work Phone",
                                  "Fax", "Cell", "Pager", "Other Phone"};

} // namespace

QList<FindGroup> FindGroups(const QString& user3Caption)
{
    // Makes a shown function that joins the named fields with single spaces. An empty field still
    // adds its space: First "John", Middle "" and Last "Smith" give "John  Smith".
    const auto joined = [](QStringList fields) {
        return [fields](const FindRow& row) {
            QStringList parts;
            for (const QString& f : fields)
                parts << row(f);
            return parts.join(QLatin1Char(' '));
        };
    };
    // A hit in a name field shows a fuller name. A match in Middle Name with First "John", Middle
    // "Q" and Last "Smith" shows "John Q Smith".
    FindField firstName = field("First Name", "First Name");
    firstName.shown = joined({"First Name", "Last Name"});
    FindField middleName = field("Middle Name", "Middle Name");
    middleName.shown = joined({"First Name", "Middle Name", "Last Name"});
    FindField lastName = field("Last Name", "Last Name");
    lastName.shown = joined({"Goes By", "Last Name"});
    FindField goesBy = field("Goes By", "Goes By");
    goesBy.shown = joined({"Goes By", "Last Name"});

    // This order is both the check-box order and the order of results. CheckRow pairs group g with
    // ticked[g].
    return {
        {"cbFamName", "Family name", {field("Family Name", "Family Name")}},
        {"cbAddress", "Address", {field("resAddress1", "Address1"), field("resAddress2", "Address2")}},
        {"cbCity", "City", {field("resCity", "City")}},
        {"cbState", "State", {field("resState", "State")}},
        {"cbZip", "Zip/Postal Code", {field("resZip", "Zip/Postal Code")}},
        {"cbMap", "Map", {field("resMap", "Map Coordinate")}},
        {"cbLabelText", "Label Text", {field("Label Text", "LabelText")}},
        {"cbIndName", "Individual name", {firstName, middleName, lastName, goesBy}},
        {"cbEMail", "E-Mail", {field("EMail Address", "E-Mail")}},
        {"cbIDNum", "ID Number", {field("ID Num", "ID Number")}},
        {"cbQuickComm", "Quick Comments", {field("Quick Comments", "QuickComnts")}},
        {"cbPhones", "Phones",
         {field("Home Phone", "Home Phone"), field("alt Home Phone", "Alt Home Phone"),
          field("Work Phone", "Work Phone"), field("Fax", "Fax"), field("Cell", "Cell"),
          field("Pager", "Pager"), field("Other Phone", "Other Phone")}},
        {"cbOccupation", "Occupation", {field("Occupation", "Occupation")}},
        {"cbUser3", "User 3", {field("User 3", user3Caption)}},
        {"cbReceived", "Joining Specifics", {field("Joining Specifics", "Joining Specifics")}},
    };
}

QList<FindMatch> CheckRow(const QList<FindGroup>& groups, const QList<bool>& ticked, const FindRow& row,
                          const QString& searchText)
{
    QList<FindMatch> matches;
    for (int g = 0; g < groups.size(); ++g) {
        // QList::value returns false past the end, so a group without a flag counts as unticked.
        if (!ticked.value(g))
            continue;
        for (const FindField& field : groups[g].fields) {
            const QString value = row(field.field);
            // An empty field is skipped. Without this check, an empty search text would match it.
            if (value.isEmpty())
                continue;
            // The comparison ignores case, so the capitals typed in the find box match text stored
            // in any case.
            if (value.contains(searchText, Qt::CaseInsensitive))
                matches.append({field.label, field.shown ? field.shown(row) : value});
        }
    }
    return matches;
}

QStringList FindFamilyColumns()
{
    return familyFields;
}

QStringList FindPersonColumns()
{
    return personFields;
}

} // namespace qel::members
