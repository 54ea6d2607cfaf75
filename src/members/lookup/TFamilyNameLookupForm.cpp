/*
 * Family flavour of NameLookupForm. It offers FamilyRecords in family name order in a single
 * column without a header, remembers the household in the members state and returns its ID in Tag.
 * The extra buttons open the family members window or the picture window for the current row, then
 * run activation again and locate the remembered household.
 */
#include "members/lookup/TFamilyNameLookupForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "members/family/TShowFamilyForm.h"
#include "members/pictures/TShowPictureForm.h"
#include "members/state/MembersState.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/SearchingList.h"

#include <QHeaderView>
#include <QPushButton>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;

namespace {

constexpr int FamilyLookupHelp = 21;
using schema::FamilyIdField;

} // namespace

TFamilyNameLookupForm::TFamilyNameLookupForm(qel::db::Connection& connection, QWidget* parent)
    : NameLookupForm(connection, QStringLiteral("FamilyRecords"), QStringLiteral("FAMILY NAME ORDER"),
                     QStringLiteral("Enter Family for search..."), parent)
{
    setObjectName(QStringLiteral("FamilyNameLookupForm"));
    setWindowTitle(QStringLiteral("Family Name Lookup"));
    setProperty(TUseHTMLHelp::HelpContextProperty, FamilyLookupHelp);

    searchList()->setDataset(table(), {QStringLiteral("Family Name")});
    DatasetGrid* list = searchList()->NamesList();
    list->horizontalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);

    // Wraps a member handler in runShowingErrors, with the window title as caption, so each extra
    // button gets the same error handling as Call family.
    const auto guarded = [this](void (TFamilyNameLookupForm::*handler)()) {
        return [this, handler] { qel::ui::runShowingErrors(windowTitle(), [this, handler] { (this->*handler)(); }); };
    };
    QPushButton* call = AddButton("CallFamilyButton", QStringLiteral("Call &family"));
    call->setDefault(true);
    connect(call, &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(windowTitle(), [this] { CallButtonClick(); }); });
    QPushButton* help = AddButton("HelpButton", QStringLiteral("&Help"));
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(FamilyLookupHelp); });
    QPushButton* close = AddButton("CloseButton", QStringLiteral("Close"));
    // Close rejects, which callers read as no choice.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    AddButtonGap();
    connect(AddButton("ListFamilyMembersButton", QStringLiteral("&List family members")), &QPushButton::clicked, this,
            guarded(&TFamilyNameLookupForm::ListFamilyMembersButtonClick));
    connect(AddButton("ShowPictureButton", QStringLiteral("&Show picture")), &QPushButton::clicked, this,
            guarded(&TFamilyNameLookupForm::ShowPictureButtonClick));
    resize(480, 420);
}

qint32 TFamilyNameLookupForm::RememberedID() const
{
    return Members().LastLookupFamilyID;
}

QString TFamilyNameLookupForm::KeyField() const
{
    return FamilyIdField;
}

void TFamilyNameLookupForm::TakeCurrentRow()
{
    // Tag and LastLookupFamilyID get the same ID, so the next activation positions on the row
    // after this household.
    Tag = qint32(table().fieldByName(FamilyIdField).asInteger());
    Members().LastLookupFamilyID = Tag;
}

void TFamilyNameLookupForm::ListFamilyMembersButtonClick()
{
    // CurrentID is empty on an empty or closed table, and the button then does nothing.
    const auto familyId = CurrentID(FamilyIdField);
    if (!familyId)
        return;
    // Remembering the household before the window opens lets Reposition(true) find it again after
    // activation has run.
    Members().LastLookupFamilyID = *familyId;
    TShowFamilyForm::Execute(connection(), *familyId, 0, this);
    OwnWindowClosed();
    Reposition(true);
}

void TFamilyNameLookupForm::ShowPictureButtonClick()
{
    const auto familyId = CurrentID(FamilyIdField);
    if (!familyId)
        return;
    Members().LastLookupFamilyID = *familyId;
    {
        TShowPictureForm picture(connection(), this);
        picture.Execute(*familyId);
    }
    OwnWindowClosed();
    Reposition(true);
}

} // namespace qel::members
