// Construction of the lookup program's main window: menus, the family panel and the member page.
// Every control shows data only; nothing here can change a row.

#include "companions/lookup/TLookupMainForm.h"

#include "companions/CompanionCommands.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/settings/TPreferences.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NamedWidget.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::widgets;

namespace qel::companions {

namespace {

// Each of the nine years labels beside a date is made here, with a minimum width of 40 pixels so
// that the number has room even when the label is empty.
QLabel* yearsLabel(QWidget* parent, const char* name)
{
    auto* label = qel::ui::named(new QLabel(parent), name);
    label->setMinimumWidth(40);
    return label;
}

} // namespace

void TLookupMainForm::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // "Open QEL file" keeps its place and its Ctrl+O shortcut in the File menu but is disabled, so
    // it cannot be chosen in this program.
    AddCompanionMenuItem(file, "fOpenQELFile", QStringLiteral("&Open QEL file"), QKeySequence(QStringLiteral("Ctrl+O")))
        ->setEnabled(false);
    // The Log out action goes into the inherited logoutItem_ member as well as being wired to
    // fLogOutClick, so code outside this method can reach the same action.
    logoutItem_ = AddCompanionMenuItem(file, "fLogOut", QStringLiteral("&Log out"), QKeySequence(QStringLiteral("Ctrl+L")));
    connect(logoutItem_, &QAction::triggered, this, &TLookupMainForm::fLogOutClick);
    // Exit uses QWidget::close, so leaving from the menu follows the same close path as the title
    // bar's close button.
    connect(AddCompanionMenuItem(file, "fExit", QStringLiteral("&Exit"), QKeySequence(QStringLiteral("Ctrl+X"))),
            &QAction::triggered, this, &QWidget::close);

    QMenu* preferences = menuBar()->addMenu(QStringLiteral("&Preferences"));
    connect(AddCompanionMenuItem(preferences, "pUserAdmin", QStringLiteral("&User administration"),
                    QKeySequence(QStringLiteral("Ctrl+U"))),
            &QAction::triggered, this, &TLookupMainForm::pUserAdminClick);
    connect(AddCompanionMenuItem(preferences, "pLogoutTimer", QStringLiteral("&Logout timer")), &QAction::triggered, this,
            &TLookupMainForm::pLogoutTimerClick);

    addHelpMenu({QKeySequence(QStringLiteral("Ctrl+H")), QStringLiteral("Select help file"),
                 QStringLiteral("Standard WinHelp"), QStringLiteral("&About Zideru 2009")});
}

// A read-only line edit, parented to the window until a layout takes it over. It is bound to a
// field only when a binder is given. Callers pass nullptr and an empty field for the last-update
// edits and the nine date edits, whose text the window's own code sets.
QLineEdit* TLookupMainForm::shownField(qel::ui::FieldBinder* binder, const QString& field, const char* name)
{
    auto* edit = qel::ui::named(new QLineEdit(this), name);
    edit->setReadOnly(true);
    if (binder)
        binder->bind(edit, field);
    return edit;
}

// Unlike shownField, this always binds, so binder must not be null.
QCheckBox* TLookupMainForm::shownCheck(qel::ui::FieldBinder* binder, const QString& field, const QString& caption,
                                       const char* name)
{
    auto* box = qel::ui::named(new QCheckBox(caption, this), name);
    // Shows the flag; clicks and keys never reach it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
    binder->bind(box, field);
    return box;
}

// One address tab. Each field name is the prefix plus a suffix, so prefix "res" with "City" binds
// to "resCity" and names the edit "resCityEdit". The edit is created with an empty name and
// renamed at once, because shownField takes a const char* and this name is built at run time. Both
// address lines span columns 1 to 5, and rows 2 and 3 hold three label/edit pairs each.
QWidget* TLookupMainForm::buildAddressPage(const QString& prefix)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const auto field = [&](const char* suffix) { return prefix + QString::fromLatin1(suffix); };
    const auto edit = [&](const char* suffix) {
        QLineEdit* e = shownField(familyBinder_, field(suffix), "");
        e->setObjectName(field(suffix) + QStringLiteral("Edit"));
        return e;
    };
    grid->addWidget(new QLabel(QStringLiteral("Address")), 0, 0);
    grid->addWidget(edit("Address1"), 0, 1, 1, 5);
    grid->addWidget(edit("Address2"), 1, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("City")), 2, 0);
    grid->addWidget(edit("City"), 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("State")), 2, 2);
    grid->addWidget(edit("State"), 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Zip")), 2, 4);
    grid->addWidget(edit("Zip"), 2, 5);
    grid->addWidget(new QLabel(QStringLiteral("DP")), 3, 0);
    grid->addWidget(edit("DPBC"), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Country")), 3, 2);
    grid->addWidget(edit("Country"), 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Map")), 3, 4);
    grid->addWidget(edit("Map"), 3, 5);
    return page;
}

// Builds the upper panel from the inherited familyBinder_ and tbFam_, both of which must exist
// before this runs, because familyBinder_ is dereferenced and the navigator is given tbFam_.
QWidget* TLookupMainForm::buildFamilyPanel()
{
    auto* panel = new QGroupBox(this);
    auto* grid = new QGridLayout(panel);

    grid->addWidget(new QLabel(QStringLiteral("Family Name")), 0, 0);
    FamilyNameEdit = shownField(familyBinder_, QStringLiteral("Family Name"), "FamilyNameEdit");
    grid->addWidget(FamilyNameEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Label Text")), 1, 0);
    grid->addWidget(shownField(familyBinder_, QStringLiteral("Label Text"), "LabelTextEdit"), 1, 1);

    // The tabs come in this order: Residence, Mail and Alternate (prefixes res, mail, alt), then
    // International and Settings.
    AddressPages = qel::ui::named(new QTabWidget(this), "AddressPages");
    AddressPages->addTab(buildAddressPage(QStringLiteral("res")), QStringLiteral("Residence"));
    AddressPages->addTab(buildAddressPage(QStringLiteral("mail")), QStringLiteral("Mail"));
    AddressPages->addTab(buildAddressPage(QStringLiteral("alt")), QStringLiteral("Alternate"));
    auto* international = qel::ui::named(new QPlainTextEdit(this), "iaMemo");
    international->setReadOnly(true);
    international->setProperty(TUseHTMLHelp::HelpContextProperty, 34);
    // The international address is a multi-line memo, so it is bound here directly rather than
    // through shownField.
    familyBinder_->bind(international, QStringLiteral("IntlAddress"));
    AddressPages->addTab(international, QStringLiteral("International"));
    auto* settings = new QWidget;
    auto* settingsGrid = new QGridLayout(settings);
    settingsGrid->addWidget(new QLabel(QStringLiteral("Address for Directory")), 0, 0);
    settingsGrid->addWidget(shownField(familyBinder_, QStringLiteral("Address for Directory"), "DirectoryAddressEdit"), 0, 1);
    settingsGrid->addWidget(new QLabel(QStringLiteral("Address Format")), 1, 0);
    settingsGrid->addWidget(shownField(familyBinder_, QStringLiteral("Address Format"), "MailFormatEdit"), 1, 1);
    QCheckBox* track = shownCheck(familyBinder_, QStringLiteral("Track Address Changes"),
                                  QStringLiteral("Track address changes"), "cbTrackAddChanges");
    track->setProperty(TUseHTMLHelp::HelpContextProperty, 35);
    settingsGrid->addWidget(track, 2, 0, 1, 2);
    // Row 3 takes the spare height, which keeps the three settings rows at the top of the tab.
    settingsGrid->setRowStretch(3, 1);
    AddressPages->addTab(settings, QStringLiteral("Settings"));
    // The tabs take rows 2 to 5 of columns 0 and 1. Beside them, columns 2 and 3 hold the phones
    // (rows 0 and 1), the comments (row 2), the hint label (row 3) and the flags (rows 4 and 5).
    grid->addWidget(AddressPages, 2, 0, 4, 2);

    auto* phones = new QGridLayout;
    phones->addWidget(new QLabel(QStringLiteral("Home Phone")), 0, 0);
    phones->addWidget(shownField(familyBinder_, QStringLiteral("Home Phone"), "HomePhoneEdit"), 0, 1);
    phones->addWidget(shownCheck(familyBinder_, QStringLiteral("Home Phone Confidential"), QStringLiteral("Confidential"),
                                 "cbHomePhoneConfidential"), 0, 2);
    phones->addWidget(new QLabel(QStringLiteral("Alternate Phone")), 1, 0);
    phones->addWidget(shownField(familyBinder_, QStringLiteral("alt Home Phone"), "AltHomePhoneEdit"), 1, 1);
    phones->addWidget(shownCheck(familyBinder_, QStringLiteral("alt Home Phone Confidential"),
                                 QStringLiteral("Confidential"), "cbAltHomePhoneConfidential"), 1, 2);
    grid->addLayout(phones, 0, 2, 2, 2);

    FamilyCommentsMemo = qel::ui::named(new QPlainTextEdit(this), "FamilyCommentsMemo");
    FamilyCommentsMemo->setReadOnly(true);
    FamilyCommentsMemo->setMaximumHeight(70);
    FamilyCommentsMemo->setProperty(TUseHTMLHelp::HelpContextProperty, 3);
    // Mouse events of a QPlainTextEdit arrive at its viewport, not at the editor itself, so the
    // filter is installed there. This lets eventFilter see clicks in the comments, as the hint
    // label below the memo announces.
    FamilyCommentsMemo->viewport()->installEventFilter(this);
    familyBinder_->bind(FamilyCommentsMemo, QStringLiteral("Family Comments"));
    grid->addWidget(FamilyCommentsMemo, 2, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("(Double-click in comments to see more)")), 3, 2, 1, 2);

    auto* flags = new QVBoxLayout;
    flags->addWidget(shownCheck(familyBinder_, QStringLiteral("Member Household"), QStringLiteral("Member household"),
                                "cbMemberFamily"));
    flags->addWidget(shownCheck(familyBinder_, QStringLiteral("Include Family in Directory"),
                                QStringLiteral("Include family in directory"), "cbIncludeFamilyInDir"));
    flags->addWidget(shownCheck(familyBinder_, QStringLiteral("Front Desk OK"), QStringLiteral("Available to Front Desk"),
                                "cbFrontDeskOK"));
    auto* lastUpdate = new QHBoxLayout;
    lastUpdate->addWidget(new QLabel(QStringLiteral("Last Update:")));
    // This edit has no binder, so its text comes from the window's code rather than from a field
    // binding.
    famLastUpdate_ = shownField(nullptr, QString(), "FamLastUpdateEdit");
    famLastUpdate_->setMaximumWidth(100);
    lastUpdate->addWidget(famLastUpdate_);
    lastUpdate->addStretch(1);
    flags->addLayout(lastUpdate);
    grid->addLayout(flags, 4, 2, 2, 2);

    auto* buttons = new QHBoxLayout;
    FamilyNavBar = qel::ui::named(new RecordNavigator(this), "FamilyNavBar");
    // The navigator moves through the family table that tbFam_ holds. The list below gives each of
    // its ten buttons a tooltip.
    FamilyNavBar->setTable(tbFam_.get());
    const std::pair<RecordNavigator::Button, const char*> hints[] = {
        {RecordNavigator::nbFirst, "First family"},        {RecordNavigator::nbPrior, "Prior family"},
        {RecordNavigator::nbNext, "Next family"},          {RecordNavigator::nbLast, "Last family"},
        {RecordNavigator::nbInsert, "Add new family"},     {RecordNavigator::nbDelete, "Delete or archive family"},
        {RecordNavigator::nbEdit, "Edit family record"},   {RecordNavigator::nbPost, "Save changes"},
        {RecordNavigator::nbCancel, "Cancel changes"},     {RecordNavigator::nbRefresh, "Refresh data"},
    };
    for (const auto& [button, hint] : hints)
        FamilyNavBar->setHint(button, QString::fromLatin1(hint));
    buttons->addWidget(FamilyNavBar);
    buttons->addStretch(1);
    FindFamilyButton = qel::ui::namedButton(this, QStringLiteral("FindFamilyButton"), QStringLiteral("Find &family"));
    FindIndividualButton =
        qel::ui::namedButton(this, QStringLiteral("FindIndividualButton"), QStringLiteral("Find &individual"));
    FamilyPictureButton =
        qel::ui::namedButton(this, QStringLiteral("FamilyPictureButton"), QStringLiteral("Family picture"));
    FamilyPictureButton->setProperty(TUseHTMLHelp::HelpContextProperty, 502);
    // A main window's buttons ignore Enter unless told: the focus sits on "Find family" after a login.
    for (QPushButton* button : {FindFamilyButton, FindIndividualButton, FamilyPictureButton})
        button->setAutoDefault(true);
    connect(FindFamilyButton, &QPushButton::clicked, this, &TLookupMainForm::FindFamilyButtonClick);
    connect(FindIndividualButton, &QPushButton::clicked, this, &TLookupMainForm::FindIndividualButtonClick);
    connect(FamilyPictureButton, &QPushButton::clicked, this, &TLookupMainForm::FamilyPictureButtonClick);
    buttons->addWidget(FindFamilyButton);
    buttons->addWidget(FindIndividualButton);
    buttons->addWidget(FamilyPictureButton);
    // The button row spans all four grid columns beneath the panel.
    grid->addLayout(buttons, 6, 0, 1, 4);
    // Only the edit columns, 1 and 3, grow with the window; the caption columns 0 and 2 keep their
    // natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

QWidget* TLookupMainForm::buildPersonPanel()
{
    // PersonPage is an inherited member and is kept there as well as being returned.
    PersonPage = new QWidget(this);
    PersonPage->setObjectName(QStringLiteral("PersonPage"));
    auto* grid = new QGridLayout(PersonPage);
    int row = 0;
    // put places an optional caption at column c and the widget at c + 1, spanning span columns. A
    // label/field pair therefore takes two columns, and four pairs fill columns 0 to 7.
    const auto put = [&](int r, int c, const QString& caption, QWidget* w, int span = 1) {
        if (!caption.isEmpty())
            grid->addWidget(new QLabel(caption, PersonPage), r, c);
        grid->addWidget(w, r, c + 1, 1, span);
    };
    const auto field = [&](const char* f, const char* name) { return shownField(personBinder_, QString::fromLatin1(f), name); };

    put(row, 0, QStringLiteral("Title"), field("Title", "TitleEdit"));
    put(row, 2, QStringLiteral("First"), field("First Name", "FirstNameEdit"));
    put(row, 4, QStringLiteral("Middle"), field("Middle Name", "MiddleNameEdit"));
    put(row, 6, QStringLiteral("Last"), field("Last Name", "LastNameEdit"));
    ++row;
    put(row, 0, QStringLiteral("Suffix"), field("Suffix", "SuffixEdit"));
    put(row, 2, QStringLiteral("Goes By"), field("Goes By", "GoesByEdit"));
    put(row, 4, QStringLiteral("ID Num"), field("ID Num", "IDNumEdit"));
    ++row;
    EMailEdit = field("EMail Address", "EMailEdit");
    EMailEdit->setProperty(TUseHTMLHelp::HelpContextProperty, 5);
    // The filter lets eventFilter see this edit's events, such as the double-click that
    // EMailEditDblClick handles.
    EMailEdit->installEventFilter(this);
    // The e-mail edit spans columns 1 and 2 and its OK flag sits at column 3. Quick comments
    // starts at column 4, and its edit spans columns 5 to 7.
    put(row, 0, QStringLiteral("E-Mail"), EMailEdit, 2);
    grid->addWidget(shownCheck(personBinder_, QStringLiteral("EMail OK"), QStringLiteral("OK"), "cbEMailOK"), row, 3);
    put(row, 4, QStringLiteral("Q Comm"), field("Quick Comments", "QuickCommentsEdit"), 3);
    ++row;
    const std::tuple<const char*, const char*, const char*, const char*> phones[] = {
        {"Work Ph", "Work Phone", "WorkPhoneEdit", "cbWorkPhoneConfidential"},
        {"Fax", "Fax", "FaxEdit", "cbFaxConfidential"},
        {"Cell", "Cell", "CellEdit", "cbCellConfidential"},
        {"Pager", "Pager", "PagerEdit", "cbPagerConfidential"},
    };
    // Two phones a row, each box over three columns so that the number has room beside its flag.
    int at = 0;
    // For example, Work Ph (at 0) goes to column 0 of the current row and Fax (at 1) to column 4,
    // after which row advances by one. Cell and Pager fill the next row the same way. Each flag
    // binds to the phone's field plus " Confidential", e.g. "Work Phone Confidential".
    for (const auto& [caption, f, name, confidential] : phones) {
        auto* box = new QHBoxLayout;
        box->addWidget(field(f, name), 1);
        box->addWidget(shownCheck(personBinder_, QString::fromLatin1(f) + QStringLiteral(" Confidential"),
                                  QStringLiteral("Confidential"), confidential));
        grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, (at % 2) * 4);
        grid->addLayout(box, row, (at % 2) * 4 + 1, 1, 3);
        row += at % 2;
        ++at;
    }
    auto* other = new QHBoxLayout;
    other->addWidget(field("Other Phone", "OthPhoneEdit"), 1);
    other->addWidget(shownCheck(personBinder_, QStringLiteral("Other Phone Confidential"), QStringLiteral("Confidential"),
                                "cbOtherPhoneConfidential"));
    // The other phone's caption is itself a data field. It has no frame and a transparent
    // background, so it reads as a label in column 0.
    QLineEdit* otherLabel = field("Other Phone Label", "OthPhoneLabelEdit");
    otherLabel->setFrame(false);
    otherLabel->setStyleSheet(QStringLiteral("background: transparent;"));
    grid->addWidget(otherLabel, row, 0);
    grid->addLayout(other, row, 1, 1, 3);
    ++row;
    // This row starts at column 2, leaving columns 0 and 1 empty.
    put(row, 2, QStringLiteral("Marital Status"), field("Marital Status", "MaritalStatusEdit"));
    put(row, 4, QStringLiteral("Family Status"), field("Family Status", "FamilyStatusEdit"));
    put(row, 6, QStringLiteral("Gender"), field("Gender", "GenderEdit"));
    ++row;
    // The User 3 and User 4 captions start empty; setUserCaptions fills them from the preferences.
    User4Label = qel::ui::named(new QLabel(PersonPage), "User4Label");
    grid->addWidget(User4Label, row, 0);
    grid->addWidget(field("User 4", "User4Edit"), row, 1);
    put(row, 2, QStringLiteral("Occupation"), field("Occupation", "OccupationEdit"));
    // Retired sits at column 4 with no caption, leaving columns 6 and 7 for User 3.
    grid->addWidget(shownCheck(personBinder_, QStringLiteral("Retired"), QStringLiteral("Retired"), "cbRetired"), row, 4);
    User3Label = qel::ui::named(new QLabel(PersonPage), "User3Label");
    grid->addWidget(User3Label, row, 6);
    grid->addWidget(field("User 3", "User3Edit"), row, 7);
    ++row;
    put(row, 0, QStringLiteral("MemStat"), field("Membership Status", "MembershipStatusEdit"));
    put(row, 2, QStringLiteral("SS Div"), field("SS Dept", "SSEdit"));
    put(row, 4, QStringLiteral("Affiliation"), field("Affiliation", "AffiliationEdit"));
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Clerk/Church Membership Information:")), row, 0, 1, 2);
    put(row, 2, QStringLiteral("Method"), field("Joining Method", "JoiningMethodEdit"));
    put(row, 4, QStringLiteral("Specifics"), field("Joining Specifics", "JoiningSpecificsEdit"), 3);
    ++row;
    grid->addWidget(shownCheck(personBinder_, QStringLiteral("Get Newsletter"), QStringLiteral("Gets Newsletter"),
                               "cbNewsletter"), row, 0, 1, 2);
    grid->addWidget(shownCheck(personBinder_, QStringLiteral("Include in Directory"), QStringLiteral("Include in directory"),
                               "cbIncludeInDir"), row, 2, 1, 2);
    grid->addWidget(shownCheck(personBinder_, QStringLiteral("Regular Attender"), QStringLiteral("Regular Attender"),
                               "cbRegularAttender"), row, 4, 1, 2);
    ++row;

    // The nine dates, each with the years since it.
    const std::tuple<YearDate, const char*, const char*, const char*> dates[] = {
        {ydBirth, "Birth", "BirthEdit", "AgeLabel"},
        {ydAnniversary, "Anniversary", "AnnivEdit", "AnnivYearsLabel"},
        {ydBaptism, "Baptism", "BaptismEdit", "BaptismYearsLabel"},
        {ydJoining, "Date Joined", "JoinEdit", "JoinYearsLabel"},
        {ydUserDate1, "", "UserDate1Edit", "UserDate1YearsLabel"},
        {ydUserDate2, "", "UserDate2Edit", "UserDate2YearsLabel"},
        {ydUserDate3, "", "UserDate3Edit", "UserDate3YearsLabel"},
        {ydUserDate4, "", "UserDate4Edit", "UserDate4YearsLabel"},
        {ydLastVisit, "Last Visit", "LastVisitEdit", "LastVisitYearsLabel"},
    };
    at = 0;
    // Three dates to a row: r = row + at / 3 and c = (at % 3) * 3. For example, at 4 (the first
    // user date) lands on row + 1 at column 3, with its edit and years label together spanning
    // columns 4 and 5. The arrays are indexed by the date's enum, not by its position in this
    // list.
    for (const auto& [which, caption, editName, labelName] : dates) {
        const int r = row + at / 3;
        const int c = (at % 3) * 3;
        QLabel* captionLabel = new QLabel(QString::fromLatin1(caption), PersonPage);
        // The four user dates have no fixed caption. Their labels are kept in UserDateLabels and
        // named UserDate1Label to UserDate4Label, so that setUserCaptions can set their text.
        if (which >= ydUserDate1 && which <= ydUserDate4) {
            UserDateLabels[which - ydUserDate1] = captionLabel;
            captionLabel->setObjectName(QStringLiteral("UserDate%1Label").arg(which - ydUserDate1 + 1));
        }
        // The date edits are unbound; their text is set through the window's own code.
        dateTexts_[which] = shownField(nullptr, QString(), editName);
        // The edit is sized to fit the sample text "00/00/00000" in its current font, so a full
        // date is never cut off.
        dateTexts_[which]->setMinimumWidth(dateTexts_[which]->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
        yearLabels_[which] = yearsLabel(PersonPage, labelName);
        grid->addWidget(captionLabel, r, c);
        auto* box = new QHBoxLayout;
        box->addWidget(dateTexts_[which]);
        box->addWidget(yearLabels_[which]);
        grid->addLayout(box, r, c + 1, 1, 2);
        ++at;
    }
    // The nine dates fill exactly three rows.
    row += 3;
    auto* update = new QHBoxLayout;
    update->addWidget(new QLabel(QStringLiteral("Last Update")));
    indLastUpdate_ = shownField(nullptr, QString(), "iLastUpdateEdit");
    indLastUpdate_->setMaximumWidth(100);
    update->addWidget(indLastUpdate_);
    update->addStretch(1);
    grid->addLayout(update, row, 0, 1, 4);
    // Columns 1, 3, 5 and 7, the field columns, take any spare width.
    for (int c = 1; c < 8; c += 2)
        grid->setColumnStretch(c, 1);
    return PersonPage;
}

QWidget* TLookupMainForm::buildListArea()
{
    auto* area = new QWidget(this);
    auto* layout = new QHBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, const char*> names[] = {{"OfficesButton", "Offices"}, {"TalentsButton", "Talents"},
                                                         {"ActivitiesButton", "Activities"}, {"User1Button", "User 1"},
                                                         {"User2Button", "User 2"}};
    // The loop index doubles as the MemberList value. The names array must therefore stay in enum
    // order, with Offices at 0 and User 2 at 4, or a button would select the wrong list.
    for (int i = 0; i < 5; ++i) {
        ListButtons[i] = qel::ui::namedButton(this, QString::fromLatin1(names[i].first), QString::fromLatin1(names[i].second));
        connect(ListButtons[i], &QPushButton::clicked, this, [this, i] { SelectMemberList(MemberList(i)); });
        buttons->addWidget(ListButtons[i]);
    }
    buttons->addStretch(1);
    FieldsTable = qel::ui::named(new QTableView(this), "FieldsTable");
    // The member list grid shows rows only: it cannot be edited, and it selects one whole row at a
    // time.
    FieldsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FieldsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FieldsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    FieldsTable->verticalHeader()->hide();
    FieldsTable->horizontalHeader()->setStretchLastSection(true);
    FieldsTable->setProperty(TUseHTMLHelp::HelpContextProperty, 4);
    FieldsTable->setMaximumHeight(150);
    layout->addLayout(buttons);
    layout->addWidget(FieldsTable, 1);
    return area;
}

QWidget* TLookupMainForm::buildPersonButtons()
{
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    WorkInfoButton = qel::ui::namedButton(this, QStringLiteral("WorkInfoButton"), QStringLiteral("Work/School Information"));
    connect(WorkInfoButton, &QPushButton::clicked, this, &TLookupMainForm::WorkInfoButtonClick);
    FlexButton = qel::ui::named(new QToolButton(this), "FlexButton");
    FlexButton->setText(QStringLiteral("Comments"));
    // In MenuButtonPopup mode, the main part of the button fires clicked and the arrow opens the
    // menu. The main part and the Comments entry both call FlexButtonClick(0), while Visitation
    // and Attendance pass 1 and 2.
    FlexButton->setPopupMode(QToolButton::MenuButtonPopup);
    FlexButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* flexMenu = new QMenu(FlexButton);
    FlexComments = flexMenu->addAction(QStringLiteral("Comments"));
    FlexComments->setObjectName(QStringLiteral("FlexComments"));
    QAction* visits = flexMenu->addAction(QStringLiteral("Visitation"));
    visits->setObjectName(QStringLiteral("FlexVisitation"));
    QAction* attendance = flexMenu->addAction(QStringLiteral("Attendance"));
    attendance->setObjectName(QStringLiteral("FlexAttendance"));
    FlexButton->setMenu(flexMenu);
    connect(FlexButton, &QToolButton::clicked, this, [this] { FlexButtonClick(0); });
    connect(FlexComments, &QAction::triggered, this, [this] { FlexButtonClick(0); });
    connect(visits, &QAction::triggered, this, [this] { FlexButtonClick(1); });
    connect(attendance, &QAction::triggered, this, [this] { FlexButtonClick(2); });
    SpeedButton1 = qel::ui::namedButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("Send data to clipboard"));
    connect(SpeedButton1, &QPushButton::clicked, this, &TLookupMainForm::SpeedButton1Click);
    sbPrintEnv = qel::ui::namedButton(this, QStringLiteral("sbPrintEnv"), QStringLiteral("Print envelope"));
    connect(sbPrintEnv, &QPushButton::clicked, this, &TLookupMainForm::sbPrintEnvClick);
    sbIndivPicture = qel::ui::namedButton(this, QStringLiteral("sbIndivPicture"),
                                          QStringLiteral("Define/view individual picture"));
    connect(sbIndivPicture, &QPushButton::clicked, this, &TLookupMainForm::sbIndivPictureClick);
    QPushButton* help = qel::ui::namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("&Help"));
    help->setProperty(TUseHTMLHelp::HelpContextProperty, 2);
    // The Help button opens context 2 directly, the same number it carries as its help property.
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(2); });
    // The buttons stack in this order, with a stretch below that keeps them at the top.
    for (QWidget* w : std::initializer_list<QWidget*>{WorkInfoButton, FlexButton, SpeedButton1, sbPrintEnv,
                                                      sbIndivPicture, help})
        layout->addWidget(w);
    layout->addStretch(1);
    return area;
}

// This reads the user captions from the global preferences: two member list button captions, two
// labels and four date captions. It dereferences controls made by buildListArea and
// buildPersonPanel, so it must run after both.
void TLookupMainForm::setUserCaptions()
{
    ListButtons[mlUser1]->setText(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser1));
    ListButtons[mlUser2]->setText(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser2));
    User3Label->setText(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser3));
    User4Label->setText(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUser4));
    for (int i = 0; i < 4; ++i)
        UserDateLabels[i]->setText(Program().GlobalPreferences.UserFieldCaptions(TPreferences::ufUserDate1 + i));
}

} // namespace qel::companions
