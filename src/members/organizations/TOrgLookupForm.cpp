/*
 * Builds the find-organization dialog over its own Organizations table, ordered by name or by
 * contact according to the mode. The constructor only sets the index and the searching list.
 * Prepare must then be called to open the table, bind the list to it and stand on the current
 * organization. OK and a double-click both go through CallOrgButtonClick inside runShowingErrors;
 * it records the current row's Org ID Num in chosen_ and accepts.
 */
#include "members/organizations/TOrgLookupForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/SearchingList.h"
#include "platform/ui/ButtonRow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;

namespace {
constexpr int OrgLookupHelpContext = 354;
const QString OrgIdField = QStringLiteral("Org ID Num");
} // namespace

// The dialog owns this table through table_, a separate object from any table the caller holds.
// findTable's result is dereferenced as it comes, so the Organizations schema entry must exist.
TOrgLookupForm::TOrgLookupForm(qel::db::Connection& connection, Mode mode, QWidget* parent)
    : QDialog(parent),
      table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QStringLiteral("Organizations")))),
      mode_(mode)
{
    const bool contacts = mode == Mode::Contact;
    setObjectName(QStringLiteral("OrgLookupForm"));
    setWindowTitle(contacts ? QStringLiteral("Find Organization Contact") : QStringLiteral("Find Organization"));
    setProperty(TUseHTMLHelp::HelpContextProperty, OrgLookupHelpContext);
    // Contact mode orders by contact and Name mode by name, matching the field Prepare hands the
    // list.
    table_->setIndexName(contacts ? QStringLiteral("ORG CONTACT ORDER") : QStringLiteral("ORG NAME ORDER"));

    list_ = new SearchingList(contacts ? QStringLiteral("Enter contact for search...")
                                       : QStringLiteral("Enter organization for search..."),
                              this);
    auto* buttons = new QHBoxLayout;
    qel::ui::addOkCancel(
        *this, *buttons,
        qel::ui::ClosesItself{[this] { qel::ui::runShowingErrors(windowTitle(), [this] { CallOrgButtonClick(); }); }},
        {.okName = QStringLiteral("CallOrgButton"),
         .okText = contacts ? QStringLiteral("Call contact") : QStringLiteral("Call organization"),
         .buttons = {qel::ui::OkRowButton::Ok, qel::ui::OkRowButton::Help, qel::ui::OkRowButton::Cancel}},
        [] { ShowHelpContext(OrgLookupHelpContext); });
    connect(list_->NamesList(), &QAbstractItemView::doubleClicked, this,
            [this] { qel::ui::runShowingErrors(windowTitle(), [this] { CallOrgButtonClick(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(420, 420);
}

TOrgLookupForm::~TOrgLookupForm() = default;

void TOrgLookupForm::Prepare(qint32 currentOrgId)
{
    table_->open();
    // The list is bound only after the table is open. The search box is then cleared so each
    // Prepare starts without the previous search. The locate comes last, so the handed-in
    // organization, not old search text, decides the starting row.
    list_->setDataset(*table_, {mode_ == Mode::Contact ? QStringLiteral("OrgContact") : QStringLiteral("OrgName")});
    list_->SearchEdit()->clear();
    table_->locate({OrgIdField}, {currentOrgId});
    list_->FocusSearch();
}

void TOrgLookupForm::CallOrgButtonClick()
{
    // An empty table leaves chosen_ unchanged (0 unless an earlier call set it) and the dialog
    // open.
    if (table_->isEmpty())
        return;
    // Org ID Num is read as a 64-bit integer and narrowed to qint32.
    chosen_ = qint32(table_->value(OrgIdField).toLongLong());
    accept();
}

} // namespace qel::members
