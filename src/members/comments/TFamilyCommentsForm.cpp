/*
 * The household version of the comments window. Its Kind points it at the family records table,
 * searched by the family id index, with "Family Comments" as the memo. Execute runs the shared
 * opening steps for one household.
 */
#include "members/comments/TFamilyCommentsForm.h"

#include "core/data/TDM.h"
#include "platform/ui/ErrorBox.h"

namespace qel::members {

using namespace qel::core;

namespace {

constexpr int FamilyCommentsHelp = 40;

} // namespace

TFamilyCommentsForm::TFamilyCommentsForm(qel::db::Connection& connection, QWidget* parent)
    : CommentsForm(connection, {"FamilyRecords", "FAMILY ID NUM ORDER", "Family Comments", "FamilyCommentsForm",
                                FamilyCommentsHelp},
                   parent)
{
}

QString TFamilyCommentsForm::CaptionOfRow() const
{
    return QStringLiteral("Comments for ") + table().fieldByName(QStringLiteral("Family Name")).asString();
}

void TFamilyCommentsForm::Execute(qel::db::Connection& connection, qint32 familyId, QWidget* owner)
{
    qel::db::Table* shared = Program().DM ? Program().DM->tbFamilyInfo : nullptr;
    if (!PrepareOpening(shared))
        return;
    {
        TFamilyCommentsForm form(connection, owner);
        form.ShowRow(familyId);
    }
    qel::ui::runShowingErrors(QStringLiteral("Comments"), [&] {
        if (shared && shared->isOpen())
            shared->refresh();
    });
}

} // namespace qel::members
