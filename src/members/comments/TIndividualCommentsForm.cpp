/*
 * The person version of the comments window, on the individuals table by its person id index with
 * "Comments" as the memo. Its caption joins "Goes By" and "Last Name" with one space.
 */
#include "members/comments/TIndividualCommentsForm.h"

#include "core/data/TDM.h"

namespace qel::members {

using namespace qel::core;

namespace {

constexpr int IndividualCommentsHelp = 102;

} // namespace

TIndividualCommentsForm::TIndividualCommentsForm(qel::db::Connection& connection, QWidget* parent)
    : CommentsForm(connection, {"Individuals", "INDIV ID NUM ORDER", "Comments", "IndividualCommentsForm",
                                IndividualCommentsHelp},
                   parent)
{
}

QString TIndividualCommentsForm::CaptionOfRow() const
{
    return QStringLiteral("Comments for ") + table().fieldByName(QStringLiteral("Goes By")).asString()
        + QLatin1Char(' ') + table().fieldByName(QStringLiteral("Last Name")).asString();
}

void TIndividualCommentsForm::Execute(qel::db::Connection& connection, qint32 indivId, QWidget* owner)
{
    // With no data module there is no shared row to post, so PrepareOpening only checks rights.
    // Unlike the household opener, nothing is refreshed after the window closes.
    qel::db::Table* shared = Program().DM ? Program().DM->tbIndivInfo : nullptr;
    if (!PrepareOpening(shared))
        return;
    TIndividualCommentsForm form(connection, owner);
    form.ShowRow(indivId);
}

} // namespace qel::members
