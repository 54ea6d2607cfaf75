#include "members/find/FindRules.h"

namespace {

FindField capitals(const QString& field, const QString& label)
{
    return {field, FindCompare::Capitals, label, {}};
}

FindField asStored(const QString& field, const QString& label)
{
    return {field, FindCompare::AsStored, label, {}};
}

// The household's and person's fields the query selects.
const QStringList familyColumns = {"Family Name", "resAddress1", "resAddress2", "resCity", "resState", "resZip",
                                   "resMap", "Label Text", "Home Phone", "alt Home Phone"};
const QStringList personColumns = {"First Name", "Middle Name", "Last Name", "Goes By", "EMail Address", "ID Num",
                                   "Quick Comments", "Occupation", "User 3", "Joining Specifics", "Work Phone",
                                   "Fax", "Cell", "Pager", "Other Phone"};

} // namespace

QList<FindGroup> FindGroups(const QString& user3Caption)
{
    const auto joined = [](QStringList fields) {
        return [fields](const FindRow& row) {
            QStringList parts;
            for (const QString& f : fields)
                parts << row(f);
            return parts.join(QLatin1Char(' '));
        };
    };
    FindField firstName = capitals("First Name", "First Name");
    firstName.shown = joined({"First Name", "Last Name"});
    FindField middleName = capitals("Middle Name", "Middle Name");
    middleName.shown = joined({"First Name", "Middle Name", "Last Name"});
    FindField lastName = capitals("Last Name", "Last Name");
    lastName.shown = joined({"Goes By", "Last Name"});
    FindField goesBy = capitals("Goes By", "Goes By");
    goesBy.shown = joined({"Goes By", "Last Name"});

    return {
        {"cbFamName", "Family name", {capitals("Family Name", "Family Name")}},
        {"cbAddress", "Address", {capitals("resAddress1", "Address1"), capitals("resAddress2", "Address2")}},
        {"cbCity", "City", {capitals("resCity", "City")}},
        {"cbState", "State", {asStored("resState", "State")}},
        {"cbZip", "Zip/Postal Code", {asStored("resZip", "Zip/Postal Code")}},
        {"cbMap", "Map", {asStored("resMap", "Map Coordinate")}},
        {"cbLabelText", "Label Text", {capitals("Label Text", "LabelText")}},
        {"cbIndName", "Individual name", {firstName, middleName, lastName, goesBy}},
        {"cbEMail", "E-Mail", {capitals("EMail Address", "E-Mail")}},
        {"cbIDNum", "ID Number", {asStored("ID Num", "ID Number")}},
        {"cbQuickComm", "Quick Comments", {capitals("Quick Comments", "QuickComnts")}},
        {"cbPhones", "Phones",
         {asStored("Home Phone", "Home Phone"), asStored("alt Home Phone", "Alt Home Phone"),
          asStored("Work Phone", "Work Phone"), asStored("Fax", "Fax"), asStored("Cell", "Cell"),
          asStored("Pager", "Pager"), asStored("Other Phone", "Other Phone")}},
        {"cbOccupation", "Occupation", {asStored("Occupation", "Occupation")}},
        {"cbUser3", "User 3", {asStored("User 3", user3Caption)}},
        {"cbReceived", "Joining Specifics", {capitals("Joining Specifics", "Joining Specifics")}},
    };
}

QList<FindMatch> CheckRow(const QList<FindGroup>& groups, const QList<bool>& ticked, const FindRow& row,
                          const QString& searchText)
{
    QList<FindMatch> matches;
    for (int g = 0; g < groups.size(); ++g) {
        if (!ticked.value(g))
            continue;
        for (const FindField& field : groups[g].fields) {
            const QString value = row(field.field);
            if (value.isEmpty())
                continue;
            const QString compared = field.compare == FindCompare::Capitals ? value.toUpper() : value;
            if (compared.contains(searchText))
                matches.append({field.label, field.shown ? field.shown(row) : value});
        }
    }
    return matches;
}

QStringList FindFamilyColumns()
{
    return familyColumns;
}

QStringList FindPersonColumns()
{
    return personColumns;
}
