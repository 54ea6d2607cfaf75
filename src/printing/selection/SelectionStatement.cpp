#include "printing/selection/SelectionStatement.h"

#include "core/schema/CommonNames.h"
#include "printing/params/OutputFormList.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace qel::printing {

using qel::core::schema::FamilyTable;
using qel::core::schema::IndivIdField;
using qel::core::schema::PersonTable;
using qel::db::Filter;
using qel::db::Op;
using qel::db::Select;
using qel::db::TextCase;

namespace {

constexpr auto I = IndividualsColumn;
constexpr auto F = FamilyColumn;

const QString AddressFirstLines[] = {QStringLiteral("resAddress1"), QStringLiteral("mailAddress1"),
                                     QStringLiteral("altAddress1"), QStringLiteral("IntlAddress")};

// FROM Individuals joined to their families, or FamilyRecords alone / first. With
// `householdsFirst`, the same rows read the households first, then their people along the index
// of households: what a selection by household fields alone reads.
Select personSelect(const qel::db::Connection& c, bool householdsFirst = false)
{
    if (householdsFirst) {
        Select s(c, FamilyTable);
        s.join(PersonTable, PersonTable, QStringLiteral("Family ID Num"), F("Family ID Num"), Select::Join::InnerInOrder);
        return s;
    }
    Select s(c, PersonTable);
    s.join(FamilyTable, FamilyTable, QStringLiteral("Family ID Num"), I("Family ID Num"));
    return s;
}

Select familySelect(const qel::db::Connection& c, bool householdsFirst = false)
{
    Select s(c, FamilyTable);
    s.join(PersonTable, PersonTable, QStringLiteral("Family ID Num"), F("Family ID Num"),
           householdsFirst ? Select::Join::InnerInOrder : Select::Join::Inner);
    return s;
}

// The columns a statement reads: the output form's, or only those its rows are found and ordered
// by (the keys read ahead of a run that reads its rows as it prints them).
enum class Columns { Form, Keys };

void columns(Select& s, const QStringList& names, Columns which = Columns::Form)
{
    if (which == Columns::Keys)
        return;
    for (const QString& name : names)
        s.column(name);
}

QStringList nameColumns()
{
    return {I("Title"), I("First Name"), I("Middle Name"), I("Last Name"), I("Goes By"), I("Suffix")};
}

Filter fieldBasedConditions(const SelectionCriteria& c, const QDate& today);

// The criteria of a field-based selection name household fields alone.
bool householdCriteriaOnly(const SelectionOptions& o)
{
    if (o.firstStep != FirstStep::FieldBased)
        return false;
    const QStringList fields = fieldBasedConditions(o.criteria, QDate::currentDate()).fieldNames();
    const QString household = FamilyTable + QLatin1Char('.');
    return !fields.isEmpty()
        && std::all_of(fields.begin(), fields.end(), [&](const QString& field) { return field.startsWith(household); });
}

// The criteria look for the households of a ZIP: the engine finds them along its own indexes.
bool narrowedByZip(const SelectionOptions& o)
{
    return o.firstStep == FirstStep::FieldBased && o.criteria.zipStart && !o.criteria.zipStart->isEmpty();
}

// The columns of each output form (with Columns::Keys: its tables and the date it may be ordered
// by, no other column, the households first where the criteria name only theirs).
Select formSelect(const qel::db::Connection& c, const SelectionOptions& o, Columns which)
{
    const QString dateColumn = PersonTable + QLatin1Char('.') + o.dateColumn;
    const bool householdsFirst = which == Columns::Keys && householdCriteriaOnly(o);
    switch (o.outputForm) {
    case OutputForm::MailingLabels: case OutputForm::Postcards: case OutputForm::Envelopes: {
        Select s = personSelect(c, householdsFirst);
        columns(s, nameColumns() + QStringList{
            I("EMail Address"), I("EMail OK"), I("Family Rank Order"), I("Family Status"), I(IndivIdField),
            I("Family ID Num"), F("resAddress1"), F("resAddress2"), F("resCity"), F("resState"), F("resZip"),
            F("resDPBC"), F("Label Text"), F("mailAddress1"), F("mailAddress2"), F("mailCity"), F("mailState"),
            F("mailZip"), F("mailDPBC"), F("IntlAddress"), F("Family Name")}, which);
        if (which == Columns::Form)
            s.expression(QStringLiteral("SUBSTR(%1, 1, 3)").arg(s.sql(F("resZip"))), QStringLiteral("BM"),
                         qel::db::FieldType::Text);
        return s;
    }
    case OutputForm::FullInformation: case OutputForm::ChurchDirectory: case OutputForm::FamilyVisitationCard:
    case OutputForm::EDirectoryExport: case OutputForm::RotaryCards: {
        Select s = familySelect(c, householdsFirst);
        columns(s, {F("Family Name"), F("resAddress1"), F("Label Text"), I("Family ID Num"), F("Home Phone"),
                    F("alt Home Phone"), F("IntlAddress"), I(IndivIdField)}, which);
        return s;
    }
    case OutputForm::NameAddressPhone: case OutputForm::NamePhone: {
        Select s = personSelect(c, householdsFirst);
        columns(s, nameColumns() + QStringList{
            I("Family Status"), I(IndivIdField), I("Family ID Num"), I("Work Phone"), I("Fax"), I("Cell"),
            I("Pager"), I("Other Phone"), I("Other Phone Label"), F("resAddress1"), F("resAddress2"),
            F("resCity"), F("resState"), F("resZip"), F("Label Text"), I("EMail Address"), F("IntlAddress"),
            F("Home Phone")}, which);
        return s;
    }
    case OutputForm::FamilyNameOnly: {
        // With every name, families without people are listed too.
        Select s = o.firstStep == FirstStep::AllNames ? Select(c, FamilyTable) : familySelect(c, householdsFirst);
        columns(s, {F("Family Name"), F("resAddress1"), F("Label Text"), F("Family ID Num")}, which);
        s.distinct();
        return s;
    }
    case OutputForm::OfficesReports: case OutputForm::VisitationReports: case OutputForm::Dates: {
        Select s = personSelect(c, householdsFirst);
        columns(s, nameColumns() + QStringList{
            I("Family Status"), I(IndivIdField), I("Family ID Num"), F("resAddress1"), F("resAddress2"),
            F("resCity"), F("resState"), F("resZip"), F("resMap"), F("IntlAddress"), F("Home Phone"),
            F("Label Text")}, which);
        if (o.outputForm != OutputForm::OfficesReports)
            s.column(o.outputForm == OutputForm::VisitationReports ? I("Last Visit") : dateColumn,
                     QStringLiteral("DTP"));
        return s;
    }
    case OutputForm::Statistics: {
        Select s = familySelect(c, householdsFirst);
        columns(s, {F("Family ID Num"), F("resAddress1")}, which);
        if (o.statisticsFamilyData)
            s.distinct();
        else
            columns(s, {I(IndivIdField)}, which);
        return s;
    }
    case OutputForm::MailMerge: case OutputForm::ASCIIExport: case OutputForm::ZipCodeBreakdown: {
        Select s = personSelect(c, householdsFirst);
        columns(s, {I(IndivIdField), I("Family ID Num"), I("Family Status"), F("resAddress1"),
                    F("resAddress2"), F("resCity"), F("resState"), F("resZip"), F("resDPBC"),
                    F("IntlAddress"), F("Home Phone")}, which);
        // The export's fields the name lookups do not keep come with its rows.
        if (o.outputForm == OutputForm::ASCIIExport)
            columns(s, {I("Quick Comments"), I("ID Num"), I("Membership Status"), I("SS Dept"), I("User 3"),
                        I("User 4"), I("Joining Method"), I("Joining Specifics"), I("Affiliation"),
                        I("Marital Status"), I("Gender"), I("Occupation"), I("Retired"), I("Get Newsletter"),
                        I("Include in Directory"), I("Regular Attender"), F("Label Text")}, which);
        return s;
    }
    default: {  // the other forms: a name and its family
        Select s = personSelect(c, householdsFirst);
        columns(s, nameColumns() + QStringList{
            I("Family Status"), I(IndivIdField), I("Family ID Num"), F("resAddress1"), F("Label Text"),
            I("EMail Address")}, which);
        return s;
    }
    }
}

struct DetailTable {
    const char* table;
    const char* field;
};

std::optional<DetailTable> detailTableOf(IterativeField field)
{
    switch (field) {
    case IterativeField::Office: return DetailTable{"Offices", "Office"};
    case IterativeField::Talent: return DetailTable{"Talents", "Talent"};
    case IterativeField::Activity: return DetailTable{"Activities", "Activity"};
    case IterativeField::User1: return DetailTable{"User1", "User 1 Item"};
    case IterativeField::User2: return DetailTable{"User2", "User 2 Item"};
    default: return std::nullopt;
    }
}

Filter logical(const QString& column, bool value)
{
    // A logical left empty counts as false.
    return value ? Filter::where(column, Op::Equal, true) : Filter::where(column, Op::NotEqual, true);
}

Filter oneOf(const QString& column, const QStringList& items)
{
    Filter any;
    for (const QString& item : items) {
        const Filter one = Filter::where(column, Op::Equal, item);
        any = any.isEmpty() ? one : (any || one);
    }
    return any;
}

void add(Filter& all, const Filter& condition)
{
    if (!condition.isEmpty())
        all = all.isEmpty() ? condition : (all && condition);
}

Filter fieldBasedConditions(const SelectionCriteria& c, const QDate& today)
{
    Filter f;
    if (c.newsletterList)
        add(f, logical(I("Get Newsletter"), true));
    if (c.memberHouseholds)
        add(f, logical(F("Member Household"), *c.memberHouseholds));
    if (c.city)
        add(f, Filter::where(F("resCity"), Op::Equal, *c.city, TextCase::Insensitive));
    if (c.state)
        add(f, Filter::where(F("resState"), Op::Equal, *c.state));
    // A household is found by the ZIP its mail goes to as well as by its residence's.
    if (c.zipStart)
        add(f, Filter::where(F("resZip"), Op::StartsWith, *c.zipStart)
                   || (Filter::where(F("mailAddress1"), Op::IsNotEmpty)
                       && Filter::where(F("mailZip"), Op::StartsWith, *c.zipStart)));
    if (c.mapCoordinate)
        add(f, Filter::where(F("resMap"), Op::Equal, *c.mapCoordinate));
    if (c.blankAddress)
        add(f, Filter::where(F("resAddress1"), Op::IsEmpty));
    if (c.emailOk)
        add(f, logical(I("EMail OK"), *c.emailOk));
    add(f, oneOf(I("Membership Status"), c.membershipStatuses));
    add(f, oneOf(I("SS Dept"), c.ssClasses));
    if (c.affiliation)
        add(f, Filter::where(I("Affiliation"), Op::Equal, *c.affiliation));
    if (c.directory) {
        switch (*c.directory) {
        case DirectoryChoice::IndividualsMarked: add(f, logical(I("Include in Directory"), true)); break;
        case DirectoryChoice::IndividualsNotMarked: add(f, logical(I("Include in Directory"), false)); break;
        case DirectoryChoice::FamiliesMarked: add(f, logical(F("Include Family in Directory"), true)); break;
        case DirectoryChoice::FamiliesNotMarked: add(f, logical(F("Include Family in Directory"), false)); break;
        }
    }
    if (c.regularAttender)
        add(f, logical(I("Regular Attender"), *c.regularAttender));
    if (c.joiningMethod)
        add(f, Filter::where(I("Joining Method"), Op::Equal, *c.joiningMethod));
    if (c.joiningSpecificsContains)
        add(f, Filter::where(I("Joining Specifics"), Op::Contains, *c.joiningSpecificsContains, TextCase::Insensitive));
    if (c.user3Contains)
        add(f, Filter::where(I("User 3"), Op::Contains, *c.user3Contains, TextCase::Insensitive));
    if (c.occupationContains)
        add(f, Filter::where(I("Occupation"), Op::Contains, *c.occupationContains, TextCase::Insensitive));
    if (c.maritalStatus)
        add(f, Filter::where(I("Marital Status"), Op::Equal, *c.maritalStatus));
    add(f, oneOf(I("Family Status"), c.familyStatuses));
    if (c.gender)
        add(f, Filter::where(I("Gender"), Op::Equal, *c.gender));
    if (c.user4)
        add(f, Filter::where(I("User 4"), Op::Equal, *c.user4));
    if (c.retired)
        add(f, logical(I("Retired"), *c.retired));
    if (c.ageFrom && c.ageTo) {
        const auto bounds = AgeGroupBirthDates(today, *c.ageFrom, *c.ageTo);
        add(f, Filter::where(I("Birth"), Op::GreaterOrEqual, bounds.earliest)
                   && Filter::where(I("Birth"), Op::LessOrEqual, bounds.latest));
    }
    return f;
}

QList<qint64> quickListMembers(qel::db::Connection& connection, const QString& category)
{
    Select s(connection, QStringLiteral("QuickList"));
    s.column(IndivIdField);
    s.where(Filter::where(QStringLiteral("QLCat"), Op::Equal, category));
    qel::db::Query q(connection);
    q.setSelect(s);
    q.open();
    QList<qint64> ids;
    for (; !q.eof(); q.next())
        ids << q.value(IndivIdField).toLongLong();
    q.close();
    return ids;
}

// The people of the quick-list category when that is the first step.
QVariantList quickListOf(qel::db::Connection& connection, const SelectionOptions& o)
{
    QVariantList quickList;
    if (o.firstStep == FirstStep::QuickListCategory)
        for (qint64 id : quickListMembers(connection, o.quickListCategory))
            quickList << id;
    return quickList;
}

// Makes sure the sort columns are in the result, under their own names.
void ensureColumn(Select& s, const QString& qualified, const QString& name)
{
    for (const auto& field : s.resultFields())
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return;
    s.column(qualified);
}

// Narrows `s` to the people of the first step (`quickList`: the quick-list category's people);
// clears `hideNoAddress` when the criteria look for the rows it would hide.
void narrow(Select& s, const SelectionOptions& o, const QDate& today, const QVariantList& quickList, bool& hideNoAddress)
{
    switch (o.firstStep) {
    case FirstStep::AllNames:
        break;
    case FirstStep::Individuals:
        if (!o.chosenIndividualIds.isEmpty()) {
            QVariantList ids;
            for (qint64 id : o.chosenIndividualIds)
                ids << id;
            s.where(Filter::where(I(IndivIdField), Op::InList, ids));
        }
        break;
    case FirstStep::QuickListCategory:
        // An empty category selects nobody.
        s.where(Filter::where(I(IndivIdField), Op::InList, quickList));
        break;
    case FirstStep::IterativeReport: {
        const QString column = IterativeColumn(o.iterativeField);
        if (const auto detail = detailTableOf(o.iterativeField)) {
            const QString table = QLatin1String(detail->table);
            s.join(table, table, IndivIdField, I(IndivIdField));
            s.column(column);
        }
        Filter f = Filter::where(column, Op::Equal, o.iterativeItem);
        if (o.iterativeAffiliation)
            f = Filter::where(I("Affiliation"), Op::Equal, *o.iterativeAffiliation) && f;
        s.where(f);
        break;
    }
    case FirstStep::FieldBased: {
        const Filter f = fieldBasedConditions(o.criteria, today);
        if (!f.isEmpty())
            s.where(f);
        if (o.criteria.blankAddress)
            hideNoAddress = false;  // the rows asked for are among the ones it would hide
        break;
    }
    }
}

// Puts the columns of the order into `s`; returns the sort columns.
QStringList order(Select& s, const SelectionOptions& o)
{
    QStringList sortColumns;
    const bool familyOnly = o.outputForm == OutputForm::FamilyNameOnly;
    const bool byFamily = OrderedByFamily(o.outputForm, o.fullInfoByFamily);
    // The date order needs the date column of the visitation and dates forms.
    const bool hasDate = HasDateOrder(o.outputForm);
    switch (hasDate || o.sort != SortChoice::Date ? o.sort : SortChoice::Alphabetical) {
    case SortChoice::Alphabetical:
        if (byFamily) {
            ensureColumn(s, F("Family Name"), QStringLiteral("Family Name"));
            sortColumns = {QStringLiteral("Family Name")};
        } else {
            const char* second = o.formalName ? "First Name" : "Goes By";
            ensureColumn(s, I("Last Name"), QStringLiteral("Last Name"));
            ensureColumn(s, I(second), QLatin1String(second));
            sortColumns = {QStringLiteral("Last Name"), QLatin1String(second)};
        }
        break;
    case SortChoice::Date:
        ensureColumn(s, I("Last Name"), QStringLiteral("Last Name"));
        ensureColumn(s, I("Goes By"), QStringLiteral("Goes By"));
        sortColumns = {QStringLiteral("DTP"), QStringLiteral("Last Name"), QStringLiteral("Goes By")};
        break;
    case SortChoice::ZipCode:
        ensureColumn(s, F("resZip"), QStringLiteral("resZip"));
        sortColumns = {QStringLiteral("resZip")};
        break;
    }
    // A family has an address when any of its blocks or its address abroad is filled.
    for (const QString& line : AddressFirstLines)
        ensureColumn(s, F(line), line);
    // Equal names keep one order from run to run.
    if (!(familyOnly || (o.outputForm == OutputForm::Statistics && o.statisticsFamilyData))) {
        ensureColumn(s, I(IndivIdField), IndivIdField);
        sortColumns << IndivIdField;
    } else {
        sortColumns << QStringLiteral("Family ID Num");
    }
    return sortColumns;
}

} // namespace

QString IterativeColumn(IterativeField field)
{
    if (const auto detail = detailTableOf(field))
        return QLatin1String(detail->table) + QLatin1Char('.') + QLatin1String(detail->field);
    switch (field) {
    case IterativeField::MembershipStatus: return I("Membership Status");
    case IterativeField::SSDept: return I("SS Dept");
    case IterativeField::User4: return I("User 4");
    case IterativeField::MaritalStatus: return I("Marital Status");
    case IterativeField::FamilyStatus: return I("Family Status");
    default: return {};
    }
}

SelectionStatement BuildSelectionStatement(qel::db::Connection& connection, const SelectionOptions& o,
                                           const QDate& today)
{
    const QVariantList quickList = quickListOf(connection, o);
    SelectionStatement st{formSelect(connection, o, Columns::Form), {}, !o.includeNoAddress,
                          formSelect(connection, o, Columns::Keys), o.firstStep != FirstStep::AllNames};
    // The keys are found and ordered as the rows are.
    for (Select* s : {&st.select, &*st.keySelect}) {
        // A selection reads most of its first table, and its order ends with a unique number: read
        // in the stored order and sorted once read, its rows come from neighbouring pages. A ZIP's
        // households are few, found along the indexes of the stored ZIPs.
        s->scanWholeTable(!narrowedByZip(o));
        narrow(*s, o, today, quickList, st.hideNoAddress);
        st.sortColumns = order(*s, o);
    }
    // What a pass over every row reads besides the keys: the families (the lookups ahead) and
    // each person's place in the family (the couple rule).
    ensureColumn(*st.keySelect, F("Family ID Num"), QStringLiteral("Family ID Num"));
    const auto& formColumns = st.select.resultFields();
    if (std::any_of(formColumns.begin(), formColumns.end(),
                    [](const auto& field) { return field.name == QLatin1String("Family Status"); }))
        ensureColumn(*st.keySelect, I("Family Status"), QStringLiteral("Family Status"));
    return st;
}

QStringList SelectedPeopleWithoutHousehold(qel::db::Connection& connection, const SelectionOptions& o,
                                           const Filter& also, const QDate& today)
{
    // A ZIP is a household's: nobody without one is of it, and no walk of every name need say so.
    if (narrowedByZip(o))
        return {};
    Select s(connection, PersonTable);
    s.join(FamilyTable, FamilyTable, QStringLiteral("Family ID Num"), I("Family ID Num"), Select::Join::Left);
    columns(s, {I("First Name"), I("Goes By"), I("Last Name"), I(IndivIdField)});
    bool hideNoAddress = true;
    narrow(s, o, today, quickListOf(connection, o), hideNoAddress);
    s.where(Filter::where(F("Family ID Num"), Op::IsEmpty));
    if (!also.isEmpty())
        s.where(also);
    qel::db::Query people(connection);
    people.setSelect(s);
    people.setSortOrder({QStringLiteral("Last Name"), QStringLiteral("First Name"), IndivIdField});
    people.open();
    QStringList names;
    for (people.first(); !people.eof(); people.next()) {
        const QString goesBy = people.value(QStringLiteral("Goes By")).toString().trimmed();
        const QString first = goesBy.isEmpty() ? people.value(QStringLiteral("First Name")).toString().trimmed() : goesBy;
        names << (first + QLatin1Char(' ') + people.value(QStringLiteral("Last Name")).toString().trimmed()).trimmed();
    }
    return names;
}

void OpenSelection(qel::db::Query& query, const SelectionStatement& statement)
{
    PrepareSelection(query, statement);
    query.open();
}

void PrepareSelection(qel::db::Query& query, const SelectionStatement& statement)
{
    query.close();
    query.setSelect(statement.select);
    query.setSortOrder(statement.sortColumns);
    Filter hasAddress;
    for (const QString& line : AddressFirstLines)
        hasAddress = hasAddress.isEmpty() ? Filter::where(line, Op::IsNotEmpty)
                                          : (hasAddress || Filter::where(line, Op::IsNotEmpty));
    query.setFilter(hasAddress);
    query.setFiltered(statement.hideNoAddress);
}

QString IndividualsColumn(QAnyStringView field)
{
    return PersonTable + QLatin1Char('.') + field.toString();
}

QString FamilyColumn(QAnyStringView field)
{
    return FamilyTable + QLatin1Char('.') + field.toString();
}

} // namespace qel::printing
