// The Print Control page and the output forms' set-up pages of the print-names window.
#include "printing/window/TPrintNamesForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/mainwindow/ModalLaunch.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "members/hotlist/THotListForm.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "printing/dialogs/TEMailSetupForm.h"
#include "printing/dialogs/TPageSetupForm.h"
#include "printing/dialogs/TPhoneSetupForm.h"
#include "printing/dialogs/TStatusMarkersForm.h"
#include "printing/params/tPrintParms.h"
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

namespace {

// Converts the UTF-8 C strings of the tables below into QStrings.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// What each set-up page shows, by component name; a combo or edit comes with its label.
struct SetupEntry {
    // The component name in the form model; the kind of widget built for it is chosen from this
    // name.
    const char* name;
    // Caption shown beside a combo or edit; nullptr for buttons, which carry their own text.
    const char* label;
};

// The function-local static is built once, on first call, and shared by every page build. The
// outer index is the notebook page index, matching SetupPageNames and the setupPage column of
// OutputForms. Page 0 has no entries and shows only the no-definition text.
const std::vector<std::vector<SetupEntry>>& setupPages()
{
    static const std::vector<std::vector<SetupEntry>> pages = {
        /* 0 Page1 */ {},
        /* 1 LabelPage */
        {{"rbLaser2Up", nullptr}, {"rbLaser3Up", nullptr}, {"rbDymo", nullptr}, {"StartingLabelEdit", "Starting label"},
         {"cbBulkMail", nullptr},
         {"FromTopEdit", "Offset from top"}, {"FromLeftEdit", "Offset from left"}, {"SaveOffsetsButton", nullptr}},
        /* 2 PostcardPage */
        {{"PCSizeCombo", "Postcard stock"}, {"PCFeedCombo", "Feed"}, {"rbNormal", nullptr}, {"rbInverted", nullptr},
         {"cbPCRetAdd", nullptr}},
        /* 3 EnvPage */
        {{"cbEnvRetAdd", nullptr}, {"rbSingle", nullptr}, {"rbContinuous", nullptr}, {"EnvDefButton", nullptr}},
        /* 4 Page2 */
        {{"cbFIOffices", nullptr}, {"cbFITalents", nullptr}, {"cbFIActivities", nullptr}, {"cbFIUser1", nullptr},
         {"cbFIUser2", nullptr}, {"cbFIIndComments", nullptr}, {"cbFIFamComments", nullptr},
         {"rbIndividualFIPrint", nullptr}, {"rbFamilyFIPrint", nullptr}, {"cbOnePerPage", nullptr}},
        /* 5 Page3 */ {{"rbHomeAndWork", nullptr}, {"rbAllPhones", nullptr}, {"cbEMailToo", nullptr}},
        /* 6 Page10 */ {{"rbOfficesNamePhone", nullptr}, {"rbOfficesRapSheet", nullptr}},
        /* 7 Page4 */
        {{"rbVisCards", nullptr}, {"rbVisRoster", nullptr}, {"rbVisLog", nullptr}, {"rbVisHistory", nullptr},
         {"rbVisAllNames", nullptr}, {"rbNamesInVisFile", nullptr}, {"rbNamesNotInVisFile", nullptr}},
        /* 8 Page5 */
        {{"DateToPrintCombo", "Date to print"}, {"rbDayOnly", nullptr}, {"rbMonthAndDay", nullptr},
         {"rbDayAndMonth", nullptr}, {"rbFullDate", nullptr}, {"cbMaskBlankDates", nullptr}},
        /* 9 Page6 */
        {{"cbMergeTitle", nullptr}, {"cbMergeFirstName", nullptr}, {"cbMergeGoesBy", nullptr},
         {"cbMergeMiddleName", nullptr}, {"cbMergeLastName", nullptr}, {"cbMergeSuffix", nullptr},
         {"cbMergeAddress", nullptr}, {"cbMergeCity", nullptr}, {"cbMergeState", nullptr}, {"cbMergeZip", nullptr},
         {"cbMergeHomePhone", nullptr}, {"cbMergeBirth", nullptr}, {"cbMergeAnniv", nullptr}},
        /* 10 Page7 */
        {{"GridIntervalCombo", "Interval"}, {"EventCombo", "Event"}, {"rbAttFileNames", nullptr}, {"rbAttAllNames", nullptr}},
        /* 11 Page8 */ {{"rbeAllNames", nullptr}, {"rbNamesWithEMail", nullptr}, {"rbNamesWithoutEmail", nullptr}},
        /* 12 Page9 */ {{"DelimiterCombo", "Delimiter"}, {"cbFieldsHeader", nullptr}},
        /* 13 RolodexDefinition */
        {{"rbRolAvery", nullptr}, {"rbRolRolodex", nullptr}, {"rbRolDotSmall", nullptr}, {"rbRolDotLarge", nullptr}},
        /* 14 ChurchDirectoryDefinition */
        {{"DirectoryFormatCombo", "Format"}, {"cbDepStyle", nullptr}, {"cbIncludeEMail", nullptr},
         {"cbOverridePhones", nullptr}, {"cbLastNameInBold", nullptr}, {"TabSpaceEdit", "Tab space (inches)"},
         {"NameSepCombo", "Couples"}, {"TitleSepCombo", "Titles"}, {"LinesBetweenEdit", "Blank lines between"},
         {"PhoneSetupButton", nullptr}, {"PageSetupButton", nullptr}, {"StatMarkersButton", nullptr}},
        /* 15 StatisticsDefinition */ {{"rbFamilyData", nullptr}, {"rbIndividualsData", nullptr}},
        /* 16 eDirDefinition */
        {{"cbeDirOffices", nullptr}, {"cbeDirTalents", nullptr}, {"cbeDirActivities", nullptr},
         {"cbeDirUser1", nullptr}, {"cbeDirUser2", nullptr}, {"cbMarkNonmembers", nullptr}},
        /* 17 AttendanceBarCodeDefinition */
        {{"LabelSizeCombo", "Label size"}, {"LabelSourceCombo", "Label source"}, {"DymoPrinterNameLabel", "Label printer"}},
        /* 18 VisitationCardDefinition */ {{"VisCardCombo", "Card stock"}, {"VisCardFeedCombo", "Feed"}},
        /* 19 IndivAndFamNameDefinition */
        {{"rbNameListColumns", nullptr}, {"ListColumnsEdit", "Columns"}, {"rbNameFileLabels", nullptr},
         {"rbNameMailLabels", nullptr}, {"rbNameSignInSheet", nullptr}, {"cbSignInPrintBarCodes", nullptr}},
    };
    return pages;
}

} // namespace

// Builds notebook page `index` from its entry list. For each entry, the tests below run in a fixed
// order and the first match decides the widget. Entries that reach none of the named tests become
// directory setup buttons.
QWidget* TPrintNamesForm::buildSetupPage(int index)
{
    auto* page = new QWidget;
    // The object name comes from SetupPageNames, which needs an entry for every index below
    // SetupPageCount.
    page->setObjectName(S(SetupPageNames[index]));
    auto* form = new QFormLayout(page);
    form->setContentsMargins(4, 4, 4, 4);
    form->setVerticalSpacing(3);
    const std::vector<SetupEntry>& entries = setupPages()[index];
    if (entries.empty())
        form->addRow(new QLabel(QStringLiteral("No further definition\nis needed for this output form."), page));
    for (const SetupEntry& entry : entries) {
        const QString name = S(entry.name);
        // This test comes first, so any name the model holds as a button gets a button whatever
        // its ending. The later branches see only names for which hasButton is false.
        if (model_.form().hasButton(name)) {
            form->addRow(button(name, page));
        } else if (name.endsWith(QLatin1String("Combo"))) {
            form->addRow(S(entry.label), combo(name, page));
        } else if (name.endsWith(QLatin1String("DymoPrinterNameLabel"))) {
            QLineEdit* shown = lineEdit(name, page);
            shown->setReadOnly(true);
            shown->setFrame(false);
            form->addRow(S(entry.label), shown);
        } else if (name.endsWith(QLatin1String("Edit"))) {
            // Widths passed to lineEdit for the short count edits; every edit not listed gets 6.
            static const QHash<QString, int> widths{{QStringLiteral("LinesBetweenEdit"), 1},
                                                    {QStringLiteral("ListColumnsEdit"), 1},
                                                    {QStringLiteral("StartingLabelEdit"), 2}};
            QLineEdit* edit = lineEdit(name, page, widths.value(name, 6));
            // The counts take digits only, within their ranges: a letter or a count out of range
            // would otherwise be stored as 0 or printed as something else than what was typed.
            static const QHash<QString, QString> counts{{QStringLiteral("LinesBetweenEdit"), QStringLiteral("[0-5]")},
                                                        {QStringLiteral("ListColumnsEdit"), QStringLiteral("[1-3]")},
                                                        {QStringLiteral("StartingLabelEdit"),
                                                         QStringLiteral("[1-9]|[12][0-9]|30")}};
            if (const auto count = counts.find(name); count != counts.end())
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(*count), edit));
            form->addRow(S(entry.label), edit);
        } else if (name == QLatin1String("SaveOffsetsButton")) {
            QPushButton* b = push(name, QStringLiteral("Save offsets"), page);
            // The save runs inside act. A returned message is shown as an error under the window's
            // caption; no message means the save returned no error.
            connect(b, &QPushButton::clicked, this, [this] {
                act([this] {
                    if (const std::optional<QString> error = model_.SaveOffsets())
                        qel::ui::prompts().error(PrintNamesCaption, *error);
                });
            });
            form->addRow(b);
        } else if (name == QLatin1String("EnvDefButton")) {
            QPushButton* b = push(name, QStringLiteral("Envelope Preferences"), page);
            connect(b, &QPushButton::clicked, this, [this] {
                // The envelope dialog lives on the stack only while its modal show runs.
                TEnvelopeDefinitionForm envelopes(this);
                qel::ui::showModal(envelopes);
            });
            form->addRow(b);
        } else {
            // A name not found in captions gets an empty caption, because QHash::value returns a
            // default QString.
            static const QHash<QString, QString> captions{{QStringLiteral("PhoneSetupButton"), QStringLiteral("Phones")},
                                                          {QStringLiteral("PageSetupButton"), QStringLiteral("Page setup")},
                                                          {QStringLiteral("StatMarkersButton"), QStringLiteral("Status markers")}};
            QPushButton* b = push(name, captions.value(name), page);
            // The name is captured by value, so each button's lambda keeps its own name after the
            // loop. OpenDirectorySetup chooses the dialog by that name.
            connect(b, &QPushButton::clicked, this, [this, name] { OpenDirectorySetup(name); });
            form->addRow(b);
        }
    }
    // Page 1, the label page, also gets the Dymo panel for address-label size, source and printer.
    // The panel is kept in dymoPanel_.
    if (index == 1) {
        auto* frame = qel::ui::named(new QFrame(page), "DymoSetupPanel");
        frame->setFrameShape(QFrame::StyledPanel);
        dymoPanel_ = frame;
        auto* panel = new QFormLayout(dymoPanel_);
        panel->addRow(QStringLiteral("Label size"), combo(QStringLiteral("alLabelSizeCombo"), dymoPanel_));
        panel->addRow(QStringLiteral("Label source"), combo(QStringLiteral("alLabelSourceCombo"), dymoPanel_));
        QLineEdit* shown = lineEdit(QStringLiteral("alDymoPrinterNameLabel"), dymoPanel_);
        shown->setReadOnly(true);
        shown->setFrame(false);
        panel->addRow(QStringLiteral("Label printer"), shown);
        form->addRow(dymoPanel_);
    }
    // Page-specific extras are added last, below the entries and any Dymo panel.
    addSetupExtras(index, form, page);
    return page;
}

// Lays out two columns with equal stretch. The left column holds the print choices, the printer,
// the destination with its check boxes, the status, and the action buttons. The right column holds
// the output-form list with its setup notebook, the quick-list row, and the tools.
QWidget* TPrintNamesForm::buildPrintControlPage()
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);

    // Left: how to print.
    auto* left = new QVBoxLayout;
    auto* choices = new QFormLayout;
    choices->setVerticalSpacing(3);
    choices->addRow(QStringLiteral("Names"), combo(QStringLiteral("NameFormalityCombo"), page));
    choices->addRow(QStringLiteral("Sort"), combo(QStringLiteral("SortCombo"), page));
    choices->addRow(QStringLiteral("Case"), combo(QStringLiteral("CaseCombo"), page));
    choices->addRow(QStringLiteral("Address"), combo(QStringLiteral("AddressCombo"), page));
    choices->addRow(QStringLiteral("Area codes"), combo(QStringLiteral("ACCombo"), page));
    choices->addRow(QStringLiteral("Return address"), combo(QStringLiteral("RetAddCombo"), page));
    choices->addRow(QStringLiteral("Headline"), lineEdit(QStringLiteral("HeaderEdit"), page, 50));
    left->addLayout(choices);

    // Column's widgets are used only after buildPrintColumn has run here. Printer, Destination,
    // Status, Begin and Abort are all taken from it below.
    buildPrintColumn(page);
    left->addWidget(Column->Printer);

    auto* middle = new QHBoxLayout;
    middle->addWidget(Column->Destination);
    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(2);
    for (const char* name : {"cbPrintTotals", "cbPrintDate", "cbUseLabelText", "cbNoAddress", "cbIncludeSpouse",
                             "cbInvertName", "cbUseTitles", "cbAddressEMail", "cbUseOne"}) {
        QAbstractButton* box = button(S(name), page);
        boxes->addWidget(box);
        // Only the e-mail box gets the custom context menu; the other boxes keep the default.
        if (qstrcmp(name, "cbAddressEMail") == 0) {
            // The right mouse button on "Address e-mail if available" sets up the e-mail.
            box->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(box, &QWidget::customContextMenuRequested, this, [this] { OpenEMailSetup(this); });
        }
    }
    middle->addLayout(boxes);
    left->addLayout(middle);

    left->addLayout(Column->Status.layout);

    auto* actions = new QGridLayout;
    QPushButton* save = push(QStringLiteral("SaveParmsButton"), QStringLiteral("Save Pa&rameters"), page);
    // Save Parameters runs through act, like the offset save, while the macro save is called
    // directly.
    connect(save, &QPushButton::clicked, this, [this] { act([this] { SaveParmsButtonClick(); }); });
    QPushButton* macro = push(QStringLiteral("SaveMacroButton"), QStringLiteral("Save as &Macro"), page);
    connect(macro, &QPushButton::clicked, this, [this] { SaveMacroButtonClick(); });
    QPushButton* close = push(QStringLiteral("PrintControlCloseButton"), QStringLiteral("&Close"), page);
    // Close rejects the dialog, ending it the same way as the window's own close.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton* help = push(QStringLiteral("PrintControlHelpButton"), QStringLiteral("&Help"), page);
    // Both help buttons ask model_.HelpContext() at the moment of the click, so the help follows
    // whatever the model reports then.
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpContext(model_.HelpContext()); });
    actions->addWidget(Column->Begin, 0, 0);
    actions->addWidget(Column->Abort, 0, 1);
    actions->addWidget(save, 1, 0);
    actions->addWidget(macro, 1, 1);
    actions->addWidget(help, 2, 0);
    actions->addWidget(close, 2, 1);
    left->addLayout(actions);
    left->addStretch();
    columns->addLayout(left, 1);

    // Right: what to print.
    auto* right = new QVBoxLayout;
    auto* outputs = qel::ui::named(new QGroupBox(QStringLiteral(" Output Forms/Setup "), page), "OutputFormsBox");
    auto* outputsLayout = new QVBoxLayout(outputs);
    auto* formRow = new QHBoxLayout;
    QComboBox* outputCombo = combo(QStringLiteral("OutputFormCombo"), outputs);
    // 26 visible items shows the whole list of OutputFormCount forms without scrolling.
    outputCombo->setMaxVisibleItems(26);
    formRow->addWidget(outputCombo, 1);
    QPushButton* ofHelp = push(QStringLiteral("ofHelpButton"), QStringLiteral("?"), outputs);
    ofHelp->setMaximumWidth(32);
    connect(ofHelp, &QPushButton::clicked, this, [this] { ShowHelpContext(model_.HelpContext()); });
    formRow->addWidget(ofHelp);
    outputsLayout->addLayout(formRow);
    setupNotebook_ = qel::ui::named(new QStackedWidget(outputs), "SetupNotebook");
    // Pages are added in index order, one for each of the SetupPageCount pages. A form's setupPage
    // number is therefore also its position in the stack.
    for (int i = 0; i < SetupPageCount; ++i)
        setupNotebook_->addWidget(buildSetupPage(i));
    outputsLayout->addWidget(setupNotebook_, 1);
    right->addWidget(outputs, 1);

    auto* quickList = new QHBoxLayout;
    qlCaption_ = qel::ui::named(new QLabel(QStringLiteral("Quick List category"), page), "QLCaption");
    quickList->addWidget(qlCaption_);
    quickList->addWidget(combo(QStringLiteral("QuickListCombo"), page), 1);
    right->addLayout(quickList);

    auto* tools = new QHBoxLayout;
    auto* preferences = qel::ui::named(new QToolButton(page), "PreferencesButton");
    preferences->setText(QStringLiteral("Preferences  "));
    preferences->setPopupMode(QToolButton::InstantPopup);
    // The Preferences button opens its menu at once on a click (InstantPopup) instead of acting as
    // a button.
    preferences->setMenu(buildPreferencesMenu());
    tools->addWidget(preferences);
    QPushButton* hotList = push(QStringLiteral("HotListButton2"), QStringLiteral("Hot List"), page);
    connect(hotList, &QPushButton::clicked, this, [this] { OpenHotList(this); });
    tools->addWidget(hotList);
    auto* video = qel::ui::named(new QToolButton(page), "pcVideoButton");
    video->setText(QStringLiteral("Training videos"));
    video->setPopupMode(QToolButton::InstantPopup);
    video->setMenu(buildVideoMenu(true));
    tools->addWidget(video);
    right->addLayout(tools);
    columns->addLayout(right, 1);
    return page;
}

// Opens the phone setup or page setup dialog for those two button names; any other name opens the
// status markers dialog. Each dialog gets the print parameters and a callback that saves them
// through the model. The unique_ptr deletes the dialog once the modal show returns.
void TPrintNamesForm::OpenDirectorySetup(const QString& button)
{
    const SaveParms save = [this] { return model_.SaveParameters(); };
    std::unique_ptr<QDialog> dialog;
    if (button == QLatin1String("PhoneSetupButton"))
        dialog = std::make_unique<TPhoneSetupForm>(PrintParms, save, this);
    else if (button == QLatin1String("PageSetupButton"))
        dialog = std::make_unique<TPageSetupForm>(PrintParms, save, this);
    else
        dialog = std::make_unique<TStatusMarkersForm>(PrintParms, save, this);
    qel::ui::showModal(*dialog);
}

void OpenPrintNames(qel::db::Connection& connection, QWidget* owner)
{
    LaunchSteps<TPrintNamesForm> steps;
    steps.variable = &PrintNamesForm;
    // The new window passes to LaunchModal inside a unique_ptr, together with steps that point at
    // the global PrintNamesForm variable.
    LaunchModal(std::make_unique<TPrintNamesForm>(connection, owner), steps);
}
