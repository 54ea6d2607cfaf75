// Construction of the front-desk main window: menus, the family panel with its address pages and
// picture, and the member page.

#include "companions/frontdesk/TFrontDeskMainForm.h"

#include "companions/CompanionCommands.h"
#include "companions/frontdesk/FrontDeskPhones.h"
#include "core/help/TUseHTMLHelp.h"
#include "widgets/PhoneBox.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Table.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::widgets;

namespace qel::companions {

namespace {

void setHelp(QWidget* widget, int context)
{
    widget->setProperty(TUseHTMLHelp::HelpContextProperty, context);
}

// State and ZIP are kept in capitals, as typed.
void forceUpperCase(QLineEdit* edit)
{
    edit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, edit));
}

QComboBox* historyCombo(QWidget* parent, const QString& name)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    // NoInsert keeps typed text out of the list. The list comes only from HistoryList, filled
    // after a family is posted.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(12);
    // A history entry in other capitals must neither complete nor replace what is typed (leaving
    // the box would otherwise take the entry's spelling: "OMAHA" typed, "omaha" stored).
    combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return combo;
}

} // namespace

void TFrontDeskMainForm::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // Kept in logoutItem_ for the base window.
    logoutItem_ = AddCompanionMenuItem(file, "fLogout", QStringLiteral("&Log out"), QKeySequence(QStringLiteral("Ctrl+L")));
    connect(logoutItem_, &QAction::triggered, this, &TFrontDeskMainForm::fLogoutClick);
    // Ctrl+X is also caught in text boxes by the constructor's key filter, so there it exits
    // instead of cutting.
    connect(AddCompanionMenuItem(file, "fExit", QStringLiteral("&Exit"), QKeySequence(QStringLiteral("Ctrl+X"))),
            &QAction::triggered, this, &QWidget::close);

    QMenu* preferences = menuBar()->addMenu(QStringLiteral("Preferences"));
    connect(AddCompanionMenuItem(preferences, "pUserAdmin", QStringLiteral("&User administration")), &QAction::triggered, this,
            &TFrontDeskMainForm::pUserAdminClick);
    connect(AddCompanionMenuItem(preferences, "pLogoutTimer", QStringLiteral("&Logout timer")), &QAction::triggered, this,
            &TFrontDeskMainForm::pLogoutTimerClick);

    addHelpMenu({QKeySequence(), QStringLiteral("Select help file type"), QStringLiteral("Standard Winhelp"),
                 QStringLiteral("&About Zeded Ozor 2009")});
}

QLineEdit* TFrontDeskMainForm::edit(qel::ui::FieldBinder* binder, const QString& field, const QString& name)
{
    // Parented to the window until a layout places it. Phone boxes get no binder here;
    // SetToFullAccess and SetToReadOnly decide their binding.
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    if (binder)
        binder->bind(box, field);
    return box;
}

QWidget* TFrontDeskMainForm::buildAddressPage(int page, const QString& prefix)
{
    auto* widget = new QWidget;
    auto* grid = new QGridLayout(widget);
    // Field and box names are the prefix plus a suffix: "res" with "City" gives the field
    // "resCity" and the combo "resCityCombo".
    const auto field = [&](const char* suffix) { return prefix + QString::fromLatin1(suffix); };
    grid->addWidget(new QLabel(QStringLiteral("Address")), 0, 0);
    grid->addWidget(edit(familyBinder_, field("Address1"), field("Address1") + QStringLiteral("Edit")), 0, 1, 1, 5);
    grid->addWidget(edit(familyBinder_, field("Address2"), field("Address2") + QStringLiteral("Edit")), 1, 1, 1, 5);
    // The page index (0 to 2) selects the slot in CityCombos and StateCombos, in the order
    // residence, mail, alternate.
    CityCombos[page] = historyCombo(widget, field("City") + QStringLiteral("Combo"));
    StateCombos[page] = historyCombo(widget, field("State") + QStringLiteral("Combo"));
    familyBinder_->bind(CityCombos[page], field("City"), qel::ui::ComboValue::Text);
    familyBinder_->bind(StateCombos[page], field("State"), qel::ui::ComboValue::Text);
    // Only the state and ZIP are forced to capitals; the city keeps the case it was typed in.
    forceUpperCase(StateCombos[page]->lineEdit());
    QLineEdit* zip = edit(familyBinder_, field("Zip"), field("Zip") + QStringLiteral("Edit"));
    forceUpperCase(zip);
    grid->addWidget(new QLabel(QStringLiteral("City")), 2, 0);
    grid->addWidget(CityCombos[page], 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("State")), 2, 2);
    grid->addWidget(StateCombos[page], 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Zip")), 2, 4);
    grid->addWidget(zip, 2, 5);
    // Column 1 (address and city) gets the most width, then the ZIP, then the state.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 2);
    grid->setRowStretch(3, 1);
    return widget;
}

void TFrontDeskMainForm::fillHistory()
{
    if (!history_)
        return;
    // Clearing a combo empties its edit text, so the typed text is kept and restored. The blocker
    // keeps this from emitting change signals.
    const auto fill = [](QComboBox* combo, const QStringList& items) {
        const QSignalBlocker quiet(combo);
        const QString shown = combo->currentText();
        combo->clear();
        combo->addItems(items);
        combo->setEditText(shown);
    };
    // All three pages share one city list and one state list.
    for (int page = 0; page < 3; ++page) {
        fill(CityCombos[page], history_->Items(QStringLiteral("City")));
        fill(StateCombos[page], history_->Items(QStringLiteral("State")));
    }
}

QWidget* TFrontDeskMainForm::buildFamilyPanel()
{
    auto* panel = new QGroupBox(this);
    auto* grid = new QGridLayout(panel);

    grid->addWidget(new QLabel(QStringLiteral("Family Name")), 0, 0);
    FamilyNameEdit = edit(familyBinder_, QStringLiteral("Family Name"), QStringLiteral("FamilyNameEdit"));
    setHelp(FamilyNameEdit, 8);
    grid->addWidget(FamilyNameEdit, 0, 1);

    auto* phones = new QGridLayout;
    const char* phoneCaptions[] = {"Home Phone", "Alt Phone"};
    const char* phoneNames[] = {"HomePhoneEdit", "AltHomePhoneEdit"};
    const char* checkNames[] = {"cbHomePhoneConfidential", "cbAltHomePhoneConfidential"};
    // Index i must match FamilyPhoneFields[i], which the phone modes bind by index.
    for (int i = 0; i < 2; ++i) {
        FamilyPhoneEdits[i] = edit(nullptr, QString(), QLatin1String(phoneNames[i]));
        qel::widgets::KeepPhoneWhole(FamilyPhoneEdits[i]);
        // Parented to the window; the phones grid places it.
        FamilyPhoneChecks[i] = new QCheckBox(QStringLiteral("Confidential"), this);
        FamilyPhoneChecks[i]->setObjectName(QLatin1String(checkNames[i]));
        for (QWidget* w : {static_cast<QWidget*>(FamilyPhoneEdits[i]), static_cast<QWidget*>(FamilyPhoneChecks[i])})
            setHelp(w, 9);
        phones->addWidget(new QLabel(QLatin1String(phoneCaptions[i])), i, 0);
        phones->addWidget(FamilyPhoneEdits[i], i, 1);
        phones->addWidget(FamilyPhoneChecks[i], i, 2);
    }
    grid->addLayout(phones, 1, 0, 1, 2);

    AddressPages = new QTabWidget(this);
    AddressPages->setObjectName(QStringLiteral("AddressPages"));
    setHelp(AddressPages, 10);
    AddressPages->addTab(buildAddressPage(0, QStringLiteral("res")), QStringLiteral("Residence"));
    AddressPages->addTab(buildAddressPage(1, QStringLiteral("mail")), QStringLiteral("Mail"));
    AddressPages->addTab(buildAddressPage(2, QStringLiteral("alt")), QStringLiteral("Alternate"));
    auto* international = new QPlainTextEdit(this);
    international->setObjectName(QStringLiteral("iaMemo"));
    familyBinder_->bind(international, QStringLiteral("IntlAddress"));
    // The field holds at most 120 characters: longer text is cut as it is typed.
    connect(international, &QPlainTextEdit::textChanged, international, [international] {
        if (const QString text = international->toPlainText(); text.size() > 120) {
            international->setPlainText(text.left(120));
            international->moveCursor(QTextCursor::End);
        }
    });
    AddressPages->addTab(international, QStringLiteral("International"));
    auto* settings = new QWidget;
    auto* settingsGrid = new QGridLayout(settings);
    DirectoryAddressCombo = new QComboBox(settings);
    DirectoryAddressCombo->setObjectName(QStringLiteral("DirectoryAddressCombo"));
    // The item text is what is stored in "Address for Directory".
    DirectoryAddressCombo->addItems({QStringLiteral("Residence"), QStringLiteral("Mail"), QStringLiteral("Alternate"),
                                     QStringLiteral("International"), QStringLiteral("None")});
    familyBinder_->bind(DirectoryAddressCombo, QStringLiteral("Address for Directory"), qel::ui::ComboValue::Text);
    settingsGrid->addWidget(new QLabel(QStringLiteral("Address for Directory")), 0, 0);
    settingsGrid->addWidget(DirectoryAddressCombo, 0, 1);
    settingsGrid->setRowStretch(1, 1);
    settingsGrid->setColumnStretch(2, 1);
    AddressPages->addTab(settings, QStringLiteral("Settings"));
    grid->addWidget(AddressPages, 2, 0, 1, 2);

    Pic = new QLabel(this);
    Pic->setObjectName(QStringLiteral("Pic"));
    // Fixed size, which showPicture scales each picture to.
    Pic->setFixedSize(220, 165);
    Pic->setAlignment(Qt::AlignCenter);
    Pic->setFrameShape(QFrame::StyledPanel);
    // Spans rows 0 to 2 of the third column, beside the name, phones and address pages.
    grid->addWidget(Pic, 0, 2, 3, 1, Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    FamilyNavBar = new RecordNavigator(this);
    FamilyNavBar->setObjectName(QStringLiteral("DBNavigator1"));
    FamilyNavBar->setTable(tbFam_.get());
    // No insert or delete buttons: rows are only edited here.
    FamilyNavBar->setVisibleButtons({RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                     RecordNavigator::nbLast, RecordNavigator::nbEdit, RecordNavigator::nbPost,
                                     RecordNavigator::nbCancel, RecordNavigator::nbRefresh});
    // Each visible button gets a tooltip naming the family.
    const std::pair<RecordNavigator::Button, const char*> hints[] = {
        {RecordNavigator::nbFirst, "First family"},  {RecordNavigator::nbPrior, "Prior family"},
        {RecordNavigator::nbNext, "Next family"},    {RecordNavigator::nbLast, "Last family"},
        {RecordNavigator::nbEdit, "Edit family"},    {RecordNavigator::nbPost, "Save changes for family"},
        {RecordNavigator::nbCancel, "Cancel changes for family"}, {RecordNavigator::nbRefresh, "Refresh data"},
    };
    for (const auto& [button, hint] : hints) {
        FamilyNavBar->setHint(button, QString::fromLatin1(hint));
        // After any of its buttons the member tabs start again at the first member.
        connect(FamilyNavBar->button(button), &QToolButton::clicked, this, [this] { GetFamilyMembers(1); });
    }
    buttons->addWidget(FamilyNavBar);
    buttons->addStretch(1);
    FindFamButton = qel::ui::namedButton(this, QStringLiteral("FindFamButton"), QStringLiteral("Find family"));
    FindIndButton = qel::ui::namedButton(this, QStringLiteral("FindIndButton"), QStringLiteral("Find individual"));
    // A main window's buttons ignore Enter unless told: the focus sits on "Find family" after the login.
    for (QPushButton* button : {FindFamButton, FindIndButton})
        button->setAutoDefault(true);
    setHelp(FindFamButton, 3);
    setHelp(FindIndButton, 4);
    connect(FindFamButton, &QPushButton::clicked, this, &TFrontDeskMainForm::FindFamButtonClick);
    connect(FindIndButton, &QPushButton::clicked, this, &TFrontDeskMainForm::FindIndButtonClick);
    FeaturesButton = new QToolButton(this);
    FeaturesButton->setObjectName(QStringLiteral("FeaturesButton"));
    FeaturesButton->setText(QStringLiteral("Features"));
    FeaturesButton->setPopupMode(QToolButton::InstantPopup);
    auto* features = new QMenu(FeaturesButton);
    connect(AddCompanionMenuItem(features, "fPrintEnvelope", QStringLiteral("&Print envelope")), &QAction::triggered, this,
            &TFrontDeskMainForm::fPrintEnvelopeClick);
    connect(AddCompanionMenuItem(features, "fSendNameToClipboard", QStringLiteral("Send &name/address to clipboard")),
            &QAction::triggered, this, &TFrontDeskMainForm::fSendNameToClipboardClick);
    connect(AddCompanionMenuItem(features, "fSendEMailToClipboard", QStringLiteral("Send &e-mail address to clipboard")),
            &QAction::triggered, this, &TFrontDeskMainForm::fSendEMailToClipboardClick);
    FeaturesButton->setMenu(features);
    auto* help = qel::ui::namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("Help"));
    setHelp(help, 2);
    // Help context 2 is opened directly, not through the focused widget's context.
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(2); });
    for (QWidget* w : {static_cast<QWidget*>(FindFamButton), static_cast<QWidget*>(FindIndButton),
                       static_cast<QWidget*>(FeaturesButton), static_cast<QWidget*>(help)})
        buttons->addWidget(w);
    // The button row spans all three columns, under the picture too.
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* TFrontDeskMainForm::buildPersonPanel()
{
    PersonPage = new QWidget(this);
    PersonPage->setObjectName(QStringLiteral("PersonPage"));
    setHelp(PersonPage, 11);
    auto* grid = new QGridLayout(PersonPage);
    const auto put = [&](int r, int c, const QString& caption, QWidget* w, int span = 1) {
        grid->addWidget(new QLabel(caption, PersonPage), r, c);
        grid->addWidget(w, r, c + 1, 1, span);
        setHelp(w, 11);
    };
    const auto field = [&](const char* f, const char* name) {
        return edit(personBinder_, QLatin1String(f), QLatin1String(name));
    };
    auto* title = new QComboBox(PersonPage);
    title->setObjectName(QStringLiteral("TitleCombo"));
    title->setEditable(true);
    title->setInsertPolicy(QComboBox::NoInsert);
    personBinder_->bind(title, QStringLiteral("Title"), qel::ui::ComboValue::Text);
    put(0, 0, QStringLiteral("Title"), title);
    put(0, 2, QStringLiteral("First"), field("First Name", "FirstNameEdit"));
    put(0, 4, QStringLiteral("Middle"), field("Middle Name", "MiddleNameEdit"));
    put(1, 0, QStringLiteral("Last"), field("Last Name", "LastNameEdit"));
    put(1, 2, QStringLiteral("Suffix"), field("Suffix", "SuffixEdit"));
    put(1, 4, QStringLiteral("Goes By"), field("Goes By", "GoesByEdit"));
    EMailEdit = field("EMail Address", "EMailEdit");
    put(2, 0, QStringLiteral("E-Mail"), EMailEdit, 5);

    // Four captions for five phones: the fifth row's label is an edit bound to "Other Phone
    // Label".
    const char* captions[] = {"Work Ph", "Fax", "Cell", "Pager"};
    const char* names[] = {"WorkPhoneEdit", "FaxEdit", "CellEdit", "PagerEdit", "OtherPhoneEdit"};
    const char* checks[] = {"cbWorkPhoneConfidential", "cbFaxConfidential", "cbCellConfidential",
                            "cbPagerConfidential", "cbOtherPhoneConfidential"};
    // Index i must match MemberPhoneFields[i], which the phone modes bind by index.
    for (int i = 0; i < 5; ++i) {
        MemberPhoneEdits[i] = edit(nullptr, QString(), QLatin1String(names[i]));
        qel::widgets::KeepPhoneWhole(MemberPhoneEdits[i]);
        MemberPhoneChecks[i] = new QCheckBox(QStringLiteral("Confidential"), PersonPage);
        MemberPhoneChecks[i]->setObjectName(QLatin1String(checks[i]));
        // Phone rows are 3 to 7, under the three rows of names. The navigator sits in row 8.
        const int row = 3 + i;
        if (i < 4) {
            grid->addWidget(new QLabel(QLatin1String(captions[i]), PersonPage), row, 0);
        } else {
            // The other phone's label is the member's own.
            QLineEdit* label = field("Other Phone Label", "OtherPhoneLabelEdit");
            label->setMaximumWidth(90);
            grid->addWidget(label, row, 0);
        }
        grid->addWidget(MemberPhoneEdits[i], row, 1, 1, 2);
        grid->addWidget(MemberPhoneChecks[i], row, 3);
    }

    auto* navigation = new QHBoxLayout;
    MemberNavBar = new RecordNavigator(PersonPage);
    MemberNavBar->setObjectName(QStringLiteral("DBNavigator2"));
    MemberNavBar->setTable(tbInd_.get());
    // Only post, cancel and refresh are shown, since the member tabs choose the member.
    MemberNavBar->setVisibleButtons({RecordNavigator::nbPost, RecordNavigator::nbCancel, RecordNavigator::nbRefresh});
    MemberNavBar->setHint(RecordNavigator::nbPost, QStringLiteral("Save changes for individual"));
    MemberNavBar->setHint(RecordNavigator::nbCancel, QStringLiteral("Cancel changes for individual"));
    MemberNavBar->setHint(RecordNavigator::nbRefresh, QStringLiteral("Refresh data"));
    navigation->addWidget(MemberNavBar);
    navigation->addStretch(1);
    grid->addLayout(navigation, 8, 0, 1, 6);
    // Row 9 takes the spare height, so the fields stay at the top.
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    return PersonPage;
}

} // namespace qel::companions
