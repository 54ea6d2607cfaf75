/*
 * Builds the query behind an interest-file print run: prospect rows joined to their people and
 * families, with columns chosen by the output form. Either the chosen individuals or the typed
 * field criteria narrow the rows, each condition ANDed onto one filter. The names needed by the
 * fixed sort are added when the form's columns lack them, and the statement carries the sort order
 * to the driver. A separate filter tests that a person has a prospect row and a family row.
 */
#include "prospects/print/InterestFileSelection.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "printing/selection/SelectionStatement.h"

using qel::db::Filter;
using qel::db::Op;
using qel::db::Select;
using qel::db::TextCase;

namespace qel::prospects {

using namespace qel::printing;
using qel::core::schema::FamilyTable;
using qel::core::schema::IndivIdField;
using qel::core::schema::InterestFileTable;
using qel::core::schema::PersonTable;

namespace {

constexpr auto I = IndividualsColumn;
constexpr auto F = FamilyColumn;
// P prefixes a field with the interest file table and a dot, so P("Degree") names the Degree
// column of that table.
QString P(QAnyStringView field) { return InterestFileTable + QLatin1Char('.') + field.toString(); }

QStringList residence()
{
    // The five residence address columns of the family table.
    return {F("resAddress1"), F("resAddress2"), F("resCity"), F("resState"), F("resZip")};
}

// The columns of the full-information and visitation forms, from the visit date on.
QStringList prospectDetails()
{
    return QStringList{P("Family Status"), P("Marital Status")} + residence()
        + QStringList{F("IntlAddress"), F("Home Phone"), I("Cell"), I("Work Phone"), I("EMail Address"), P("Occupation"), P("Retired"),
                      P("Religious Background"), P("Source 1"), P("Degree"), P("Learning"), P("Decisions"),
                      P("Materials"), P("First Contact"), P("Gender")};
}

void formColumns(Select& s, InterestOutputForm form)
{
    QStringList c;
    switch (form) {
    case InterestOutputForm::MailingLabels:
    case InterestOutputForm::Envelopes:
        // The label and envelope columns also carry the e-mail flag, rank order, ids and family
        // status beside the name parts and residence.
        c = QStringList{I("Title"), I("First Name"), I("Middle Name"), I("Last Name"), I("Goes By"), I("Suffix"),
                        I("EMail Address"), I("EMail OK"), I("Family Rank Order"), I(IndivIdField),
                        I("Family ID Num"), P("Family Status")}
            + residence();
        break;
    case InterestOutputForm::AddressEMail:
        c = {I("First Name"), I("Last Name"), I("EMail Address"), I(IndivIdField)};
        break;
    case InterestOutputForm::FullInformation:
        c = {F("Family Name"), I("Title"), I("First Name"), I("Goes By"), I("Middle Name"), I("Last Name"),
             I("Suffix"), I(IndivIdField), I("Family ID Num")};
        break;
    case InterestOutputForm::NameEMailList:
        c = {I("Title"), I("First Name"), I("Goes By"), I("Last Name"), I("EMail Address"), I(IndivIdField)};
        break;
    case InterestOutputForm::NamePhoneList:
    case InterestOutputForm::NameAddressPhoneList:
        c = QStringList{I("Title"), I("First Name"), I("Middle Name"), I("Last Name"), I("Goes By"), I("Suffix"),
                        I(IndivIdField), I("Family ID Num"), P("Family Status"), I("Work Phone"), I("Cell")}
            + residence() + QStringList{I("EMail Address"), F("Home Phone"),
                                        // "All phone numbers" of the phone definition page
                                        I("Fax"), I("Pager"), I("Other Phone"), I("Other Phone Label")};
        break;
    case InterestOutputForm::VisitationForms:
        c = {I("Title"), I("First Name"), I("Goes By"), I("Middle Name"), I("Last Name"), I("Suffix"),
             I(IndivIdField), I("Family ID Num")};
        break;
    case InterestOutputForm::MailMerge:
        c = QStringList{I(IndivIdField), I("Family ID Num")} + residence()
            + QStringList{F("Home Phone"), P("Family Status")};
        break;
    // "Name count only" and any form not listed get the first name, last name and id.
    default:  // "Name count only"
        c = {I("First Name"), I("Last Name"), I(IndivIdField)};
        break;
    }
    for (const QString& column : c)
        s.column(column);
    if (form == InterestOutputForm::FullInformation || form == InterestOutputForm::VisitationForms) {
        // The visit date comes under the alias "DTP"; the detail columns keep their own names.
        s.column(P("Last Visit Date"), QStringLiteral("DTP"));
        for (const QString& column : prospectDetails())
            s.column(column);
    }
    if (form == InterestOutputForm::FullInformation)
        for (const QString& column : {I("Comments"), F("Family Comments"), P("Last Visit Type"),
                                      P("Pastoral Contact"), P("Lay Contact")})
            s.column(column);
}

Filter equalFolded(const QString& column, const QString& typed)
{
    return Filter::where(column, Op::Equal, typed, TextCase::Insensitive);
}

void add(Filter& all, const Filter& condition)
{
    // The first condition becomes the filter and each later one is ANDed on; with no condition the
    // filter stays empty.
    all = all.isEmpty() ? condition : (all && condition);
}

} // namespace

SelectionStatement BuildInterestFileStatement(qel::db::Connection& connection, const InterestSelection& selection)
{
    // The prospect rows lead: they are few beside the people, whom a planner without statistics
    // would otherwise walk all in name order to spare itself the sort.
    Select s(connection, InterestFileTable);
    s.join(PersonTable, PersonTable, IndivIdField, P(IndivIdField), Select::Join::InnerInOrder);
    // The family row is joined on the person's family number, not the prospect's.
    s.join(FamilyTable, FamilyTable, QStringLiteral("Family ID Num"), I("Family ID Num"));
    formColumns(s, selection.outputForm);

    // Everyone with a prospect row: a transferred family's people keep theirs and are still selected.
    Filter where;
    // An empty chosen list in Individuals mode adds no id condition.
    if (selection.mode == FirstStep::Individuals && !selection.chosenIds.isEmpty()) {
        QVariantList ids;
        for (qint64 id : selection.chosenIds)
            ids << id;
        add(where, Filter::where(I(IndivIdField), Op::InList, ids));
    }
    if (selection.mode == FirstStep::FieldBased) {
        const InterestCriteria& c = selection.criteria;
        const std::pair<const std::optional<QString>*, const char*> fields[] = {
            {&c.pastoralContact, "Pastoral Contact"}, {&c.layContact, "Lay Contact"}, {&c.degree, "Degree"},
            {&c.source, "Source 1"}};
        // Only the criteria that hold a value add a case-folded equality: a degree "high" with
        // every other criterion unset gives the one condition Degree = "high" in any case.
        for (const auto& [value, field] : fields)
            if (*value)
                add(where, equalFolded(P(field), **value));
        // The decisions are a memo of items: the text typed may be a part of one.
        if (c.decision)
            add(where, Filter::where(P("Decisions"), Op::Contains, *c.decision, TextCase::Insensitive));
    }
    s.where(where);

    SelectionStatement st{s, {}, false};
    // The sort needs both names in the result; a form without them gets them added to the
    // statement's copy, so "Mail-merge", which has neither, gains both.
    for (const char* column : {"Last Name", "First Name"}) {
        bool present = false;
        for (const auto& field : s.resultFields())
            present = present || field.name == QLatin1String(column);
        if (!present)
            st.select.column(I(column));
    }
    // Equal names keep one order from run to run.
    st.sortColumns = {QStringLiteral("Last Name"), QStringLiteral("First Name"), IndivIdField};
    return st;
}

Filter PrintableProspects(const qel::db::Connection& connection)
{
    const qel::db::TableDef* prospects = connection.catalogueTable(InterestFileTable);
    const qel::db::TableDef* families = connection.catalogueTable(FamilyTable);
    Q_ASSERT(prospects && families);
    // A person is printable only when a row with their id exists in the prospect table and a row
    // with their family number exists in the family table.
    return Filter::exists(*prospects, {IndivIdField})
        && Filter::exists(*families, {QStringLiteral("Family ID Num")});
}

} // namespace qel::prospects
