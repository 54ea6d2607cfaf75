/*
 * A search dialog over its own archive table. SearchingList lists the rows by last name and either
 * Goes By or first name, and "Call name" writes the current row's Arc ID into the module state and
 * accepts. The archive window calls OpenTable once and FormActivate before each showing.
 * FormActivate reads the mode from the preferences and positions the table. Swapping the mode
 * rebuilds the list and saves the preference at once.
 */
#include "modules/clerk/TArchiveLookupForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TPreferences.h"
#include "core/users/SharedSettingsRights.h"
#include "modules/state/ModulesState.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;

namespace {
const QString ArcIdField = QStringLiteral("Arc ID Num");
} // namespace

TArchiveLookupForm::TArchiveLookupForm(qel::db::Connection& connection, TPreferences& preferences, QWidget* parent)
    : QDialog(parent)
    , preferences_(preferences)
    , table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QStringLiteral("Archive"))))
{
    setObjectName(QStringLiteral("ArchiveLookupForm"));
    setWindowTitle(QStringLiteral("Archive File Name Lookup"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    list_ = new SearchingList(QStringLiteral("Enter Individual for Search..."), this);
    SwapFirstNameButton = qel::ui::namedButton(this, QStringLiteral("SwapFirstNameButton"), QString());
    CallNameButton = qel::ui::namedButton(this, QStringLiteral("CallNameButton"),
                                          QStringLiteral("&Call name"), qel::ui::FocusedEnter::Presses);
    // As the default button, it is the one that Enter presses.
    CallNameButton->setDefault(true);
    list_->SetFollowers({CallNameButton});
    connect(SwapFirstNameButton, &QPushButton::clicked, this,
            [this] { qel::ui::runShowingErrors(windowTitle(), [this] { SwapFirstNameButtonClick(); }); });
    connect(CallNameButton, &QPushButton::clicked, this,
            [this] { qel::ui::runShowingErrors(windowTitle(), [this] { CallNameButtonClick(); }); });
    // A double click does the same as "Call name", with any error shown under the window title.
    connect(list_->NamesList(), &QAbstractItemView::doubleClicked, this,
            [this] { qel::ui::runShowingErrors(windowTitle(), [this] { CallNameButtonClick(); }); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SwapFirstNameButton);
    buttons->addStretch(1);
    buttons->addWidget(CallNameButton);
    qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        {.helpText = QStringLiteral("Help"),
         .closeText = QStringLiteral("Close")});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(480, 460);
}

TArchiveLookupForm::~TArchiveLookupForm() = default;

void TArchiveLookupForm::OpenTable()
{
    table_->open();
}

void TArchiveLookupForm::showMode()
{
    // The index and the second column both follow goesBy_, so the search order matches the name
    // that is listed.
    const QString second = goesBy_ ? QStringLiteral("Goes By") : QStringLiteral("First Name");
    table_->setIndexName(goesBy_ ? QStringLiteral("Last Name and Goes By Order")
                                 : QStringLiteral("Last Name and First Name Order"));
    SwapFirstNameButton->setText(goesBy_ ? QStringLiteral("Use First Name instead of Goes By")
                                         : QStringLiteral("Use Goes By instead of First Name"));
    list_->setDataset(*table_, {QStringLiteral("Last Name"), second, QStringLiteral("Title"), QStringLiteral("Suffix")});
    const int widths[] = {20, 20, 10, 7};
    // Each width is a character count times the average character width plus one pixel. For
    // example, a 7-pixel average gives 8, so the last name column is 20*8 = 160 pixels.
    const int charWidth = list_->NamesList()->fontMetrics().averageCharWidth() + 1;
    for (int column = 0; column < 4; ++column)
        list_->NamesList()->setColumnWidth(column, widths[column] * charWidth);
}

void TArchiveLookupForm::FormActivate()
{
    goesBy_ = preferences_.PickersUseGoesBy();
    showMode();
    // LookupArcID of -1 means nothing was chosen yet, so the list starts at the first row.
    // Otherwise the search is cleared and the cursor moves one row past the earlier choice; if
    // that ID is no longer found, no next() follows.
    if (Modules().LookupArcID == -1) {
        table_->first();
    } else {
        list_->ClearSearch();
        if (table_->locate({ArcIdField}, {Modules().LookupArcID}))
            table_->next();
    }
    list_->FocusSearch();
}

void TArchiveLookupForm::SwapFirstNameButtonClick()
{
    goesBy_ = !goesBy_;
    showMode();
    // A copy of the preferences is taken before the change and passed to SavePreferences along
    // with the changed settings.
    const TPreferences shown = preferences_;
    preferences_.setPickersUseGoesBy(goesBy_);
    // A failed save still keeps the new mode in this window; only the message is shown.
    if (const SettingsResult saved = preferences_.SavePreferences(shown, SharedSettingsFolder()); !saved)
        qel::ui::prompts().error(windowTitle(), saved.message);
    list_->FocusSearch();
}

void TArchiveLookupForm::CallNameButtonClick()
{
    // An empty table, or a search that matches nobody, leaves LookupArcID unchanged and the dialog
    // open.
    if (table_->isEmpty() || list_->MatchesNobody())
        return;
    // The Arc ID is read as a 64-bit value and narrowed to qint32.
    Modules().LookupArcID = qint32(table_->value(ArcIdField).toLongLong());
    accept();
}

void TArchiveLookupForm::reject()
{
    // Cancelling clears the search text, so the next showing starts without it.
    list_->SearchEdit()->clear();
    QDialog::reject();
}

} // namespace qel::modules
