// The Print Control page and the output forms' set-up pages of the print-names window.
#include "printing/window/TPrintNamesForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/mainwindow/ModalLaunch.h"
#include "core/users/SharedSettingsRights.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "members/hotlist/THotListForm.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "printing/dialogs/TEMailSetupForm.h"
#include "printing/dialogs/TPageSetupForm.h"
#include "printing/dialogs/TPhoneSetupForm.h"
#include "printing/dialogs/TStatusMarkersForm.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/names/PrintNamesText.h"
#include "printing/params/tPrintParms.h"
#include "printing/state/PrintingState.h"
#include "printing/text/PrintNamesCaption.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qel::core;
using namespace qel::members;

namespace qel::printing {

namespace {

// What each set-up page shows, by component name; a combo or edit comes with its label.
struct SetupEntry {
    // name refers to the pn constant itself, so each table entry reads the string owned elsewhere.
    // label is set only for combos and edits, which get a labelled row; check boxes, radio buttons
    // and push buttons leave it nullptr and take a row of their own.
    const QString& name;
    const char* label;
};

// Returns one list of entries per set-up page, in the order of pn::SetupPages. buildSetupPage
// takes its page's name from pn::SetupPages.at(index) and its entries from this table with the
// same index, so both lists must keep the same count and order. Page 0's list is the only empty
// one.
const std::vector<std::vector<SetupEntry>>& setupPages()
{
    // Function-local static, built on the first call; every later call returns the same table.
    static const std::vector<std::vector<SetupEntry>> pages = {
        /* 0 Page1 */ {},
        /* 1 LabelPage */
        {{pn::rbLaser2Up, nullptr}, {pn::rbLaser3Up, nullptr}, {pn::rbDymo, nullptr},
         {pn::StartingLabelEdit, "Starting label"}, {pn::cbBulkMail, nullptr}, {pn::FromTopEdit, "Offset from top"},
         {pn::FromLeftEdit, "Offset from left"}, {pn::SaveOffsetsButton, nullptr}},
        /* 2 PostcardPage */
        {{pn::PCSizeCombo, "Postcard stock"}, {pn::PCFeedCombo, "Feed"}, {pn::rbNormal, nullptr},
         {pn::rbInverted, nullptr}, {pn::cbPCRetAdd, nullptr}},
        /* 3 EnvPage */
        {{pn::cbEnvRetAdd, nullptr}, {pn::rbSingle, nullptr}, {pn::rbContinuous, nullptr}, {pn::EnvDefButton, nullptr}},
        /* 4 Page2 */
        {{pn::cbFIOffices, nullptr}, {pn::cbFITalents, nullptr}, {pn::cbFIActivities, nullptr},
         {pn::cbFIUser1, nullptr}, {pn::cbFIUser2, nullptr}, {pn::cbFIIndComments, nullptr},
         {pn::cbFIFamComments, nullptr},
         {pn::rbIndividualFIPrint, nullptr}, {pn::rbFamilyFIPrint, nullptr}, {pn::cbOnePerPage, nullptr},
         {pn::cbOverridePhones, nullptr}},
        /* 5 Page3 */
        {{pn::rbHomeAndWork, nullptr}, {pn::rbAllPhones, nullptr}, {pn::cbEMailToo, nullptr},
         {pn::cbOverridePhones, nullptr}},
        /* 6 Page10 */ {{pn::rbOfficesNamePhone, nullptr}, {pn::rbOfficesRapSheet, nullptr}, {pn::cbOverridePhones, nullptr}},
        /* 7 Page4 */
        {{pn::rbVisCards, nullptr}, {pn::rbVisRoster, nullptr}, {pn::rbVisLog, nullptr}, {pn::rbVisHistory, nullptr},
         {pn::rbVisAllNames, nullptr}, {pn::rbNamesInVisFile, nullptr}, {pn::rbNamesNotInVisFile, nullptr},
         {pn::cbOverridePhones, nullptr}},
        /* 8 Page5 */
        {{pn::DateToPrintCombo, "Date to print"}, {pn::rbDayOnly, nullptr}, {pn::rbMonthAndDay, nullptr},
         {pn::rbDayAndMonth, nullptr}, {pn::rbFullDate, nullptr}, {pn::cbMaskBlankDates, nullptr}},
        /* 9 Page6 */
        {{pn::cbMergeTitle, nullptr}, {pn::cbMergeFirstName, nullptr}, {pn::cbMergeGoesBy, nullptr},
         {pn::cbMergeMiddleName, nullptr}, {pn::cbMergeLastName, nullptr}, {pn::cbMergeSuffix, nullptr},
         {pn::cbMergeAddress, nullptr}, {pn::cbMergeCity, nullptr}, {pn::cbMergeState, nullptr},
         {pn::cbMergeZip, nullptr}, {pn::cbMergeHomePhone, nullptr}, {pn::cbMergeBirth, nullptr},
         {pn::cbMergeAnniv, nullptr}, {pn::cbMergeIntlAddress, nullptr}, {pn::cbOverridePhones, nullptr}},
        /* 10 Page7 */
        {{pn::GridIntervalCombo, "Interval"}, {pn::EventCombo, "Event"}, {pn::rbAttFileNames, nullptr},
         {pn::rbAttAllNames, nullptr}},
        /* 11 Page8 */
        {{pn::rbeAllNames, nullptr}, {pn::rbNamesWithEMail, nullptr}, {pn::rbNamesWithoutEmail, nullptr}},
        /* 12 Page9 */ {{pn::DelimiterCombo, "Delimiter"}, {pn::cbFieldsHeader, nullptr}, {pn::cbOverridePhones, nullptr}},
        /* 13 RolodexDefinition */
        {{pn::rbRolAvery, nullptr}, {pn::rbRolRolodex, nullptr}, {pn::rbRolDotSmall, nullptr},
         {pn::rbRolDotLarge, nullptr}, {pn::cbOverridePhones, nullptr}},
        /* 14 ChurchDirectoryDefinition */
        {{pn::DirectoryFormatCombo, "Format"}, {pn::cbDepStyle, nullptr}, {pn::cbIncludeEMail, nullptr},
         {pn::cbOverridePhones, nullptr}, {pn::cbLastNameInBold, nullptr}, {pn::TabSpaceEdit, "Tab space (inches)"},
         {pn::NameSepCombo, "Couples"}, {pn::TitleSepCombo, "Titles"}, {pn::LinesBetweenEdit, "Blank lines between"},
         {pn::PhoneSetupButton, nullptr}, {pn::PageSetupButton, nullptr}, {pn::StatMarkersButton, nullptr}},
        /* 15 StatisticsDefinition */ {{pn::rbFamilyData, nullptr}, {pn::rbIndividualsData, nullptr}},
        /* 16 eDirDefinition */
        {{pn::cbeDirOffices, nullptr}, {pn::cbeDirTalents, nullptr}, {pn::cbeDirActivities, nullptr},
         {pn::cbeDirUser1, nullptr}, {pn::cbeDirUser2, nullptr}, {pn::cbMarkNonmembers, nullptr},
         {pn::cbOverridePhones, nullptr}},
        /* 17 AttendanceBarCodeDefinition */
        {{pn::LabelSizeCombo, "Label size"}, {pn::LabelSourceCombo, "Label source"},
         {pn::DymoPrinterNameLabel, "Label printer"}},
        /* 18 VisitationCardDefinition */
        {{pn::VisCardCombo, "Card stock"}, {pn::VisCardFeedCombo, "Feed"}, {pn::cbOverridePhones, nullptr}},
        /* 19 IndivAndFamNameDefinition */
        {{pn::rbNameListColumns, nullptr}, {pn::ListColumnsEdit, "Columns"}, {pn::rbNameFileLabels, nullptr},
         {pn::rbNameMailLabels, nullptr}, {pn::rbNameSignInSheet, nullptr}, {pn::cbSignInPrintBarCodes, nullptr}},
    };
    return pages;
}

} // namespace

// Builds one page of the set-up notebook. Each table entry becomes one row, and the first branch
// that matches decides the kind of widget. The Dymo panel for the mailing-labels page is added
// next, then addSetupExtras appends the rows that have handlers of their own.
QWidget* TPrintNamesForm::buildSetupPage(int index)
{
    auto* page = new QWidget;
    // pn::SetupPages.at throws for an index past its end. The indexing into setupPages() further
    // down is unchecked, so the two lists must agree.
    page->setObjectName(pn::SetupPages.at(size_t(index)));
    auto* form = new QFormLayout(page);
    form->setContentsMargins(4, 4, 4, 4);
    form->setVerticalSpacing(3);
    const std::vector<SetupEntry>& entries = setupPages()[index];
    // Only page 0 has no entries. It shows this note so the notebook page is not blank.
    if (entries.empty())
        form->addRow(new QLabel(QStringLiteral("No further definition\nis needed for this output form."), page));
    for (const SetupEntry& entry : entries) {
        const QString& name = entry.name;
        // Tested before any other kind, so no page builds a widget of its own for this name. One
        // shared box is made in buildPrintControlPage, and each page that lists it gets an empty
        // slot for it.
        if (name == pn::cbOverridePhones) {
            // Every page whose outputs show a home phone has the one box; it moves to the page shown.
            auto* slot = new QWidget(page);
            (new QVBoxLayout(slot))->setContentsMargins(0, 0, 0, 0);
            // Keyed by notebook index. showOverridePhonesBox looks up the current index here and
            // moves the shared box into the slot it finds.
            overridePhonesSlots_.insert(index, slot);
            form->addRow(slot);
        } else if (model_.form().hasButton(name)) {
            form->addRow(button(name, page));
        } else if (name.endsWith(QLatin1String("Combo"))) {
            form->addRow(TableText(entry.label), combo(name, page));
        } else if (name.endsWith(pn::DymoPrinterNameLabel)) {
            QLineEdit* shown = lineEdit(name, page);
            shown->setReadOnly(true);
            shown->setFrame(false);
            form->addRow(TableText(entry.label), shown);
        } else if (name.endsWith(QLatin1String("Edit"))) {
            // The third lineEdit argument is 1 for the one-digit counts and 2 for the starting
            // label. Every other edit (offsets, tab space) gets 6.
            static const QHash<QString, int> widths{{pn::LinesBetweenEdit, 1},
                                                    {pn::ListColumnsEdit, 1},
                                                    {pn::StartingLabelEdit, 2}};
            QLineEdit* edit = lineEdit(name, page, widths.value(name, 6));
            // The counts take digits only, within their ranges: a letter or a count out of range
            // would otherwise be stored as 0 or printed as something else than what was typed.
            static const QHash<QString, QString> counts{{pn::LinesBetweenEdit, QStringLiteral("[0-5]")},
                                                        {pn::ListColumnsEdit, QStringLiteral("[1-3]")},
                                                        {pn::StartingLabelEdit,
                                                         QStringLiteral("[1-9]|[12][0-9]|30")}};
            // Only these three edits get a validator. QRegularExpressionValidator matches the
            // whole text: "30" is accepted for StartingLabelEdit, while "31" or "0" cannot be
            // typed. An emptied edit is still allowed as intermediate input. FromTopEdit,
            // FromLeftEdit and TabSpaceEdit take any text.
            if (const auto count = counts.find(name); count != counts.end())
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(*count), edit));
            form->addRow(TableText(entry.label), edit);
        } else if (name == pn::SaveOffsetsButton) {
            QPushButton* b = push(name, QStringLiteral("Save offsets"), page);
            connect(b, &QPushButton::clicked, this, [this] {
                act([this] {
                    // SaveOffsets returns a message only when saving fails. The message is shown
                    // as an error inside act.
                    if (const std::optional<QString> error = model_.SaveOffsets())
                        qel::ui::prompts().error(PrintNamesCaption, *error);
                });
            });
            form->addRow(b);
        } else if (name == pn::EnvDefButton) {
            QPushButton* b = push(name, QStringLiteral("Envelope Preferences"), page);
            connect(b, &QPushButton::clicked, this, [this] {
                // The envelope dialog lives on the stack and is gone once showModal returns. This
                // click is not routed through act.
                TEnvelopeDefinitionForm envelopes(this);
                qel::ui::showModal(envelopes);
            });
            form->addRow(b);
        } else {
            // Captions for the three directory buttons on page 14. For any other name that reaches
            // this branch, value() gives an empty caption.
            static const QHash<QString, QString> captions{{pn::PhoneSetupButton, QStringLiteral("Phones")},
                                                          {pn::PageSetupButton, QStringLiteral("Page setup")},
                                                          {pn::StatMarkersButton, QStringLiteral("Status markers")}};
            QPushButton* b = push(name, captions.value(name), page);
            // name is captured by value. OpenDirectorySetup opens the status-markers dialog for
            // any name other than the phone and page buttons.
            connect(b, &QPushButton::clicked, this, [this, name] { OpenDirectorySetup(name); });
            form->addRow(b);
        }
    }
    // dymoPanel_ is set here, before addSetupExtras runs for the same page. That call fetches the
    // panel's form layout to add the label printer's buttons, so this order must hold.
    if (index == RuleOf(OutputForm::MailingLabels).setupPage) {
        auto* frame = qel::ui::named(new QFrame(page), pn::DymoSetupPanel);
        frame->setFrameShape(QFrame::StyledPanel);
        dymoPanel_ = frame;
        auto* panel = new QFormLayout(dymoPanel_);
        // The al-prefixed controls are separate from LabelSizeCombo and LabelSourceCombo on the
        // attendance bar-code page, so both pages can show their own values.
        panel->addRow(QStringLiteral("Label size"), combo(pn::alLabelSizeCombo, dymoPanel_));
        panel->addRow(QStringLiteral("Label source"), combo(pn::alLabelSourceCombo, dymoPanel_));
        QLineEdit* shown = lineEdit(pn::alDymoPrinterNameLabel, dymoPanel_);
        shown->setReadOnly(true);
        shown->setFrame(false);
        panel->addRow(QStringLiteral("Label printer"), shown);
        form->addRow(dymoPanel_);
    }
    // Runs last, so the extras come after the table's rows, except on the bar-code page, where
    // they insert rows at the top.
    addSetupExtras(index, form, page);
    return page;
}

// Builds the Print Control page with two columns of equal width. The left column holds how to
// print: the combos, the print column with its destination group, the check boxes, the status row
// and the action buttons. The right column holds what to print: the output-form combo, the set-up
// notebook, the quick list and the tool buttons.
QWidget* TPrintNamesForm::buildPrintControlPage()
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);

    // Left: how to print.
    auto* left = new QVBoxLayout;
    auto* choices = new QFormLayout;
    choices->setVerticalSpacing(3);
    choices->addRow(QStringLiteral("Names"), combo(pn::NameFormalityCombo, page));
    choices->addRow(QStringLiteral("Sort"), combo(pn::SortCombo, page));
    choices->addRow(QStringLiteral("Case"), combo(pn::CaseCombo, page));
    choices->addRow(QStringLiteral("Address"), combo(pn::AddressCombo, page));
    choices->addRow(QStringLiteral("Area codes"), combo(pn::ACCombo, page));
    choices->addRow(QStringLiteral("Return address"), combo(pn::RetAddCombo, page));
    choices->addRow(QStringLiteral("Headline"), lineEdit(pn::HeaderEdit, page, 50));
    left->addLayout(choices);

    // Creates Column, which the next lines read. It must run before any use of Column's widgets.
    buildPrintColumn(page);
    left->addWidget(Column->Printer);

    auto* middle = new QHBoxLayout;
    middle->addWidget(Column->Destination);
    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(2);
    // The check boxes stand in this order beside the destination group.
    for (const QString& name : {pn::cbPrintTotals, pn::cbPrintDate, pn::cbUseLabelText, pn::cbNoAddress,
                                pn::cbIncludeSpouse, pn::cbInvertName, pn::cbUseTitles, pn::cbAddressEMail,
                                pn::cbUseOne}) {
        QAbstractButton* box = button(name, page);
        boxes->addWidget(box);
        if (name == pn::cbAddressEMail) {
            // The right mouse button on "Address e-mail if available" sets up the e-mail.
            box->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(box, &QWidget::customContextMenuRequested, this, [this] { OpenEMailSetup(this); });
        }
    }
    middle->addLayout(boxes);
    left->addLayout(middle);

    left->addLayout(Column->Status.layout);

    auto* actions = new QGridLayout;
    // Save Parameters and Begin go through act; Save as Macro, Close and Help call their handlers
    // directly.
    QPushButton* save = push(pn::SaveParmsButton, QStringLiteral("Save Pa&rameters"), page);
    connect(save, &QPushButton::clicked, this, [this] { act([this] { SaveParmsButtonClick(); }); });
    QPushButton* macro = push(pn::SaveMacroButton, QStringLiteral("Save as &Macro"), page);
    connect(macro, &QPushButton::clicked, this, [this] { SaveMacroButtonClick(); });
    QPushButton* close = push(pn::PrintControlCloseButton, QStringLiteral("&Close"), page);
    // Close rejects the dialog, as Escape would.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* help = push(pn::PrintControlHelpButton, QStringLiteral("&Help"), page);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpContext(model_.HelpContext()); });
    // A two-column grid: Begin and Abort, then Save and Macro, then Help and Close.
    actions->addWidget(Column->Begin, 0, 0);
    actions->addWidget(Column->Abort, 0, 1);
    actions->addWidget(save, 1, 0);
    actions->addWidget(macro, 1, 1);
    actions->addWidget(help, 2, 0);
    actions->addWidget(close, 2, 1);
    left->addLayout(actions);
    left->addStretch();
    // Both columns get stretch 1, so they share the page's width equally.
    columns->addLayout(left, 1);

    // Right: what to print.
    auto* right = new QVBoxLayout;
    auto* outputs = qel::ui::named(new QGroupBox(QStringLiteral(" Output Forms/Setup "), page), pn::OutputFormsBox);
    auto* outputsLayout = new QVBoxLayout(outputs);
    auto* formRow = new QHBoxLayout;
    QComboBox* outputCombo = combo(pn::OutputFormCombo, outputs);
    outputCombo->setMaxVisibleItems(26);
    formRow->addWidget(outputCombo, 1);
    QPushButton* ofHelp = push(pn::ofHelpButton, QStringLiteral("?"), outputs);
    ofHelp->setMaximumWidth(32);
    connect(ofHelp, &QPushButton::clicked, this, [this] { ShowHelpContext(model_.HelpContext()); });
    formRow->addWidget(ofHelp);
    outputsLayout->addLayout(formRow);
    // Pages are added in pn::SetupPages order, so a notebook index equals a set-up page index.
    // That is the index used as the key of overridePhonesSlots_ and compared with
    // RuleOf(form).setupPage.
    setupNotebook_ = qel::ui::named(new QStackedWidget(outputs), pn::SetupNotebook);
    for (size_t i = 0; i < pn::SetupPages.size(); ++i)
        setupNotebook_->addWidget(buildSetupPage(int(i)));
    // Made only after every page exists, so every slot is already registered. The notebook starts
    // on its first widget, page 0, which has no slot, so the box starts hidden.
    overridePhones_ = button(pn::cbOverridePhones, setupNotebook_);
    showOverridePhonesBox();
    outputsLayout->addWidget(setupNotebook_, 1);
    right->addWidget(outputs, 1);

    auto* quickList = new QHBoxLayout;
    qlCaption_ = qel::ui::named(new QLabel(QStringLiteral("Quick List category"), page), pn::QLCaption);
    quickList->addWidget(qlCaption_);
    quickList->addWidget(combo(pn::QuickListCombo, page), 1);
    right->addLayout(quickList);

    auto* tools = new QHBoxLayout;
    auto* preferences = qel::ui::named(new QToolButton(page), pn::PreferencesButton);
    preferences->setText(QStringLiteral("Preferences  "));
    preferences->setPopupMode(QToolButton::InstantPopup);
    preferences->setMenu(buildPreferencesMenu());
    tools->addWidget(preferences);
    QPushButton* hotList = push(pn::HotListButton2, QStringLiteral("Hot List"), page);
    connect(hotList, &QPushButton::clicked, this, [this] { OpenHotList(this); });
    tools->addWidget(hotList);
    auto* video = qel::ui::named(new QToolButton(page), pn::pcVideoButton);
    video->setText(QStringLiteral("Training videos"));
    video->setPopupMode(QToolButton::InstantPopup);
    video->setMenu(buildVideoMenu(true));
    tools->addWidget(video);
    right->addLayout(tools);
    columns->addLayout(right, 1);
    return page;
}

// Puts the one override-phones box into the slot of the page the notebook shows, or hides it where
// that page has none.
void TPrintNamesForm::showOverridePhonesBox()
{
    // value() gives nullptr for a page without a slot.
    QWidget* slot = overridePhonesSlots_.value(setupNotebook_->currentIndex());
    // Moved first, shown after: a widget given a new parent is hidden until it is shown again.
    if (slot && overridePhones_->parentWidget() != slot)
        slot->layout()->addWidget(overridePhones_);
    overridePhones_->setVisible(slot != nullptr);
}

// Opens one of the directory set-up dialogs modally on the shared print parameters. The button's
// name chooses the dialog.
void TPrintNamesForm::OpenDirectorySetup(const QString& button)
{
    // A group that may not change the shared settings takes the set-up for its own runs unsaved.
    const SaveParms save = MayChangeSharedSettings() ? SaveParms([this] { return model_.SaveParameters(); }) : SaveParms();
    // Owns whichever dialog was made. It is destroyed when this method returns, after showModal.
    std::unique_ptr<QDialog> dialog;
    if (button == pn::PhoneSetupButton)
        dialog = std::make_unique<TPhoneSetupForm>(Printing().PrintParms, save, this);
    else if (button == pn::PageSetupButton)
        dialog = std::make_unique<TPageSetupForm>(Printing().PrintParms, save, this);
    else
        dialog = std::make_unique<TStatusMarkersForm>(Printing().PrintParms, save, this);
    qel::ui::showModal(*dialog);
}

// Builds the print-names window on the given connection and hands it to LaunchModal.
// steps.variable points LaunchModal at Printing().PrintNamesForm.
void OpenPrintNames(qel::db::Connection& connection, QWidget* owner)
{
    LaunchSteps<TPrintNamesForm> steps;
    steps.variable = &Printing().PrintNamesForm;
    LaunchModal(std::make_unique<TPrintNamesForm>(connection, owner), steps);
}

} // namespace qel::printing
