/*
 * Builds the learning window's print page and turns its choices into printouts. The output-form
 * list drives the page: OutputFormComboChange picks the setup page, enables the fields that narrow
 * the choice and resets the headline, and the experience and topic pick-boxes fill the fields
 * below them from the stored template. BeginPrintingButtonClick checks the choices, reads the
 * names first for the four name forms, picks the page orientation and hands a drawing body to the
 * print column. printOutputForm fills that body by calling the report and mailing printers with
 * the settings the page holds, while PrintPerson serves the By Name page through the replaceable
 * output-options hook.
 */
#include "modules/learning/LearningPrintPage.h"

#include "modules/learning/LearningMailings.h"
#include "modules/learning/LearningPickBox.h"
#include "core/ProgramState.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tEnvDef.h"
#include "members/envelopes/EnvelopePrinting.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "widgets/TOutputOptionsForm.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WholeValueClick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::printing;
using namespace qel::widgets;
using namespace qel::members;
using qel::report::Orientation;
using qel::report::PageSetup;
using qel::report::ReportCanvas;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// A page setup left at its defaults except for the orientation, so callers only choose portrait or
// landscape.
PageSetup oriented(Orientation orientation)
{
    PageSetup page;
    page.orientation = orientation;
    return page;
}

} // namespace

// The three hooks get working defaults here, and every caller goes through the std::function
// members, so tests can swap them after construction. All widgets are built before the first
// connect: buildSetupPages, called while the forms group is laid out, creates cbIncludeComments,
// RetAddCombo and SetEnvDefButton, so the connects below depend on that call running first.
LearningPrintPage::LearningPrintPage(qel::db::Connection& connection, QWidget* parent)
    : QWidget(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("PrintPage"));
    OfferOutputOptions = [this](const PageSetup& page, const qel::report::ReportRun::Body& body) {
        // Parented to window() so the options form sits over the whole learning window rather than
        // over this page alone.
        return TOutputOptionsForm::Print(window(), Caption, page, body, {}, true);
    };
    AskEnvelope = [](const QString& name) {
        // Passed to the envelope printer only when continuous envelopes are off; the Yes/No/Cancel
        // answer goes back to PrintLearningEnvelopes, which decides what each button means.
        return qel::ui::prompts().confirm(Caption, QStringLiteral("Print envelope for ") + name,
                                          qel::ui::Buttons::YesNoCancel);
    };
    EditEnvelopeLayout = [this] {
        // Runs the envelope layout editor modally; SetEnvDefButtonClick re-reads the
        // return-address flag once this returns.
        TEnvelopeDefinitionForm layout(this);
        qel::ui::showModal(layout);
    };

    PageHeadlineEdit = named(new QLineEdit(this), "PageHeadlineEdit");
    // The longest headline the page writes itself shows whole.
    PageHeadlineEdit->setMinimumWidth(PageHeadlineEdit->fontMetrics().horizontalAdvance(QStringLiteral("All Learning Experiences"))
                                      + 4 * PageHeadlineEdit->fontMetrics().averageCharWidth());
    pShadeSpin = named(new QSpinBox(this), "pShadeSpin");
    // Shading can be set to every 1 to 99 lines, with 2 as the default.
    pShadeSpin->setRange(1, 99);
    pShadeSpin->setValue(2);
    pShadeSpin->setToolTip(QStringLiteral("Double-click to set the shading"));
    // Lets eventFilter see the spin box's double-clicks.
    pShadeSpin->installEventFilter(this);

    auto* forms = new QGroupBox(QStringLiteral(" Output Forms/Setup "), this);
    // FillExperiences loads its items, and pExperienceLookupCloseUp reacts when the user picks
    // one.
    pExperienceLookup = LearningPickBox(forms, "pExperienceLookup", false);
    OutputFormCombo = named(new QComboBox(forms), "OutputFormCombo");
    // The item order must match the OutputForm enum, because chosenForm casts the index straight
    // to it and OutputFormComboChange compares forms with >= and <=.
    OutputFormCombo->addItems({QStringLiteral("All learning experiences"), QStringLiteral("Specific learning experience"),
                               QStringLiteral("Specific learning experience topic"), QStringLiteral("List names by experience"),
                               QStringLiteral("Labels of names by experience"), QStringLiteral("Envelopes for names by experience"),
                               QStringLiteral("Name/Phone list of names by experience")});
    OutputFormCombo->setMaxVisibleItems(22);
    auto* formsLayout = new QGridLayout(forms);
    formsLayout->addWidget(new QLabel(QStringLiteral("Select the experience"), forms), 0, 0);
    formsLayout->addWidget(pExperienceLookup, 0, 1);
    formsLayout->addWidget(new QLabel(QStringLiteral("Output form"), forms), 1, 0);
    formsLayout->addWidget(OutputFormCombo, 1, 1);
    formsLayout->addWidget(buildSetupPages(), 2, 0, 1, 2);

    auto* fields = new QGroupBox(QStringLiteral(" Select Fields "), this);
    pTopicLookup = LearningPickBox(fields, "pTopicLookup", false);
    pTeacherEdit = named(new QLineEdit(fields), "pTeacherEdit");
    pTeacherEdit->setMaxLength(30);
    qel::ui::selectWholeValueOnClick(*pTeacherEdit);
    pDateEdit = named(new qel::ui::DateEdit(fields), "pDateEdit");
    pResponseCombo = LearningPickBox(fields, "pResponseCombo", true);
    auto* fieldsLayout = new QGridLayout(fields);
    // Label and field pairs for the four filter rows, placed one per grid row in this order.
    const std::pair<const char*, QWidget*> rows[] = {{"Select the topic", pTopicLookup}, {"Specify a teacher", pTeacherEdit},
                                                     {"Specify a date", pDateEdit}, {"Select a response", pResponseCombo}};
    int row = 0;
    for (const auto& [label, box] : rows) {
        fieldsLayout->addWidget(new QLabel(QString::fromLatin1(label), fields), row, 0);
        fieldsLayout->addWidget(box, row++, 1);
    }
    // Column choices of the plain names list; OutputFormComboChange and cbIncludeCommentsClick
    // show the box only for that form when notes are off.
    SelectFieldsBox = named(new QGroupBox(QStringLiteral(" Columns "), this), "SelectFieldsBox");
    cbPrintTopic = named(new QCheckBox(QStringLiteral("Print Topic"), SelectFieldsBox), "cbPrintTopic");
    cbPrintTeacher = named(new QCheckBox(QStringLiteral("Print Teacher"), SelectFieldsBox), "cbPrintTeacher");
    cbPrintDate = named(new QCheckBox(QStringLiteral("Print Date"), SelectFieldsBox), "cbPrintDate");
    cbPrintResponse = named(new QCheckBox(QStringLiteral("Print Response"), SelectFieldsBox), "cbPrintResponse");
    auto* columns = new QGridLayout(SelectFieldsBox);
    int at = 0;
    // All four columns start ticked and are laid out two per row: at values 0 to 3 give rows 0, 0,
    // 1, 1 and columns 0, 1, 0, 1.
    for (QCheckBox* box : {cbPrintTopic, cbPrintTeacher, cbPrintDate, cbPrintResponse}) {
        box->setChecked(true);
        columns->addWidget(box, at / 2, at % 2);
        ++at;
    }
    // Its room stays kept while it is hidden: the page does not re-lay itself when it shows.
    QSizePolicy keepRoom = SelectFieldsBox->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    SelectFieldsBox->setSizePolicy(keepRoom);
    SelectFieldsBox->hide();

    // PrintColumn owns the destination, printer, status and Begin widgets; the page keeps plain
    // aliases to them for its own code.
    Column = new PrintColumn(this);
    Destination = Column->Destination;
    PrinterBox = Column->Printer;
    BeginPrintingButton = Column->Begin;
    // The status row starts idle with a 0 to 100 progress bar; printOutputForm later sets the
    // maximum to the row count.
    Column->Status.status->setText(QStringLiteral(" Printing Status"));
    Column->Status.count->setText(QStringLiteral(" Idle"));
    Column->Status.progress->setRange(0, 100);
    Column->Status.progress->setValue(0);

    auto* headline = new QHBoxLayout;
    headline->addWidget(new QLabel(QStringLiteral("Page Headline"), this));
    headline->addWidget(PageHeadlineEdit, 1);
    headline->addWidget(new QLabel(QStringLiteral("Line shading every "), this));
    headline->addWidget(pShadeSpin);
    headline->addWidget(new QLabel(QStringLiteral("lines"), this));
    auto* left = new QVBoxLayout;
    left->addLayout(headline);
    left->addWidget(forms, 1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(fields);
    middle->addWidget(SelectFieldsBox);
    middle->addStretch(1);
    QVBoxLayout* right = Column->MakeLayout();
    auto* layout = new QHBoxLayout(this);
    // The 3:2:2 stretch gives the forms column the most room.
    layout->addLayout(left, 3);
    layout->addLayout(middle, 2);
    layout->addLayout(right, 2);

    // currentIndexChanged fires on changes made in code too, so every way the form changes reaches
    // OutputFormComboChange.
    connect(OutputFormCombo, &QComboBox::currentIndexChanged, this, [this] { OutputFormComboChange(); });
    connect(cbIncludeComments, &QCheckBox::clicked, this, [this] { cbIncludeCommentsClick(); });
    // The pick-boxes and the return-address box react to activated, which Qt emits only for a
    // user's choice, so filling or resetting them in code does not rerun their handlers.
    connect(pExperienceLookup, &QComboBox::activated, this, [this] { pExperienceLookupCloseUp(); });
    connect(pTopicLookup, &QComboBox::activated, this, [this] { pTopicLookupCloseUp(); });
    connect(RetAddCombo, &QComboBox::activated, this, [this] { RetAddComboChange(); });
    connect(SetEnvDefButton, &QPushButton::clicked, this, [this] { SetEnvDefButtonClick(); });
    connect(BeginPrintingButton, &QPushButton::clicked, this, [this] { BeginPrintingButtonClick(); });
    // Brings the setup page, the enabled fields and the headline in line with the first form.
    // addItems ran before the connect, so no change signal has reached the handler yet.
    OutputFormComboChange();
}

LearningPrintPage::~LearningPrintPage() = default;

// Creates the setup pages in the order of the SetupPage enum: comments, labels, envelopes, phones,
// then an empty page. OutputFormComboChange selects them by those enum values, so the list at the
// end must keep this order.
QWidget* LearningPrintPage::buildSetupPages()
{
    PrintSetupNotebook = named(new QStackedWidget(this), "PrintSetupNotebook");
    auto* comments = new QWidget(PrintSetupNotebook);
    cbIncludeComments = named(new QCheckBox(QStringLiteral("Include comments/notes"), comments), "cbIncludeComments");
    // Stays off until OutputFormComboChange enables it for the forms that can print notes.
    cbIncludeComments->setEnabled(false);
    (new QVBoxLayout(comments))->addWidget(cbIncludeComments);

    auto* labels = new QGroupBox(QStringLiteral("Select label type"), PrintSetupNotebook);
    rbTwoUpLabels = named(new QRadioButton(QStringLiteral("Two up labels"), labels), "rbTwoUpLabels");
    rbThreeUpLabels = named(new QRadioButton(QStringLiteral("Three up labels"), labels), "rbThreeUpLabels");
    rbDotMatrixLabels = named(new QRadioButton(QStringLiteral("Dot matrix labels"), labels), "rbDotMatrixLabels");
    // Two-up is the default stock, and printOutputForm falls back to it when neither other button
    // is checked.
    rbTwoUpLabels->setChecked(true);
    auto* labelLayout = new QVBoxLayout(labels);
    for (QRadioButton* button : {rbTwoUpLabels, rbThreeUpLabels, rbDotMatrixLabels})
        labelLayout->addWidget(button);
    labelLayout->addStretch(1);

    auto* envelopes = new QWidget(PrintSetupNotebook);
    RetAddCombo = LearningPickBox(envelopes, "RetAddCombo", false);
    cbRetAdd = named(new QCheckBox(QStringLiteral("Print return address"), envelopes), "cbRetAdd");
    SetEnvDefButton = namedButton(envelopes, QStringLiteral("SetEnvDefButton"), QStringLiteral("Define "));
    cbContinuousEnv = named(new QCheckBox(QStringLiteral("Continuous envelopes"), envelopes), "cbContinuousEnv");
    // Continuous by default, so AskEnvelope is not handed on unless the user unticks this box.
    cbContinuousEnv->setChecked(true);
    auto* envelopeLayout = new QGridLayout(envelopes);
    envelopeLayout->addWidget(new QLabel(QStringLiteral("Return Address"), envelopes), 0, 0);
    envelopeLayout->addWidget(RetAddCombo, 0, 1);
    envelopeLayout->addWidget(cbRetAdd, 1, 0);
    envelopeLayout->addWidget(SetEnvDefButton, 1, 1);
    envelopeLayout->addWidget(cbContinuousEnv, 2, 0);

    auto* phones = new QWidget(PrintSetupNotebook);
    ACCombo = named(new QComboBox(phones), "ACCombo");
    ACCombo->addItems({QStringLiteral("All Area Codes"), QStringLiteral("Different Area Codes"), QStringLiteral("No Area Codes")});
    auto* phoneLayout = new QHBoxLayout(phones);
    phoneLayout->addWidget(new QLabel(QStringLiteral("Area codes"), phones));
    phoneLayout->addWidget(ACCombo, 1);

    // Index 4, the empty page, is the one shown for the single-topic form.
    for (QWidget* page : {comments, static_cast<QWidget*>(labels), envelopes, phones, new QWidget(PrintSetupNotebook)})
        PrintSetupNotebook->addWidget(page);
    return PrintSetupNotebook;
}

// Consumes the double-click so the spin box does not also act on it, and opens the preferences
// dialog at its line-shading page. All other events go to the default handling.
bool LearningPrintPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pShadeSpin && event->type() == QEvent::MouseButtonDblClick) {
        TPreferencesForm preferences(this);
        preferences.SetTag(TPreferencesForm::LineShadingPage);
        qel::ui::showModal(preferences);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LearningPrintPage::Activate()
{
    RetAddCombo->clear();
    for (int address = 0; address < 3; ++address)
        RetAddCombo->addItem(Program().GlobalPreferences.ReturnAddresses(address, 0));
    RetAddCombo->setCurrentIndex(0);
    RetAddComboChange();
    Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir);
    PrinterBox->ShowPrinter();
}

void LearningPrintPage::PageEntered()
{
    BeginPrintingButton->setFocus();
}

// Refills the list but keeps the chosen experience by its text. If that text is no longer listed,
// findText gives -1 and nothing is chosen, which BeginPrintingButtonClick then refuses for every
// form except all experiences.
void LearningPrintPage::FillExperiences(const QStringList& experiences)
{
    const QString kept = pExperienceLookup->currentText();
    pExperienceLookup->clear();
    pExperienceLookup->addItems(experiences);
    pExperienceLookup->setCurrentIndex(pExperienceLookup->findText(kept));
}

LearningPrintPage::OutputForm LearningPrintPage::chosenForm() const
{
    // Clamping -1 to 0 means the cast always yields one of the seven forms the combo holds.
    return OutputForm(std::max(0, OutputFormCombo->currentIndex()));
}

// Each form picks a setup page and the fields that narrow it. For example, the topic form shows
// the empty page, enables only the experience and topic boxes, disables notes and keeps the chosen
// experience. Labels shows the label page, enables experience, topic, teacher, date and response,
// and clears the chosen experience.
void LearningPrintPage::OutputFormComboChange()
{
    const OutputForm form = chosenForm();
    // Indexed by OutputForm, one entry per form in enum order.
    static constexpr int pages[] = {spIncludeComments, spIncludeComments, spBlank, spIncludeComments,
                                    spLabels,          spEnvelopes,       spPhones};
    PrintSetupNotebook->setCurrentIndex(pages[size_t(form)]);
    // True for the four name forms, which sit at the end of the enum.
    const bool allFields = form >= OutputForm::NamesByExperience;
    pExperienceLookup->setEnabled(form != OutputForm::AllExperiences);
    pTopicLookup->setEnabled(form == OutputForm::SpecificTopic || allFields);
    for (QWidget* box : {static_cast<QWidget*>(pTeacherEdit), static_cast<QWidget*>(pDateEdit),
                         static_cast<QWidget*>(pResponseCombo)})
        box->setEnabled(allFields);
    // Notes can be included only for all experiences, one experience and the plain names list.
    cbIncludeComments->setEnabled(form <= OutputForm::SpecificExperience || form == OutputForm::NamesByExperience);
    // Switching to the names list or to all experiences unticks notes, so the names list starts
    // with its column box shown.
    if (form == OutputForm::NamesByExperience || form == OutputForm::AllExperiences)
        cbIncludeComments->setChecked(false);
    // Only the two template forms that print one experience keep the chosen one. The other forms
    // clear it, so they need a fresh choice, and that choice refills the topics through
    // pExperienceLookupCloseUp.
    if (form != OutputForm::SpecificExperience && form != OutputForm::SpecificTopic)
        pExperienceLookup->setCurrentIndex(-1);
    SelectFieldsBox->setVisible(form == OutputForm::NamesByExperience && !cbIncludeComments->isChecked());
    // The all-experiences headline is the fixed title whose width sized the edit in the
    // constructor; every other form starts empty until an experience is chosen.
    PageHeadlineEdit->setText(form == OutputForm::AllExperiences ? QStringLiteral("All Learning Experiences") : QString());
    if (form == OutputForm::Envelopes)
        cbRetAdd->setChecked(Program().GlobalEnvDef.PrintReturnAddress());
}

void LearningPrintPage::cbIncludeCommentsClick()
{
    // The same visibility rule as OutputFormComboChange, rerun when only the notes tick changes.
    SelectFieldsBox->setVisible(chosenForm() == OutputForm::NamesByExperience && !cbIncludeComments->isChecked());
}

// Reloads the topic list from the chosen experience's template and clears the topic, teacher, date
// and response filters, because values left over from another experience may not belong to this
// one. If no template has that name, the topic list stays empty. The headline takes the experience
// name for the four forms listed and is emptied for the others.
void LearningPrintPage::pExperienceLookupCloseUp()
{
    if (pExperienceLookup->currentIndex() < 0)
        return;
    const QString experience = pExperienceLookup->currentText();
    pTopicLookup->clear();
    if (const auto found = FindTemplate(connection_, experience))
        for (const LearningTopic& topic : TemplateTopics(connection_, found->id))
            pTopicLookup->addItem(topic.topic);
    pTopicLookup->setCurrentIndex(-1);
    pTeacherEdit->clear();
    pDateEdit->setDate(QDate());
    pResponseCombo->clear();
    pResponseCombo->setEditText(QString());
    const OutputForm form = chosenForm();
    const bool named = form == OutputForm::SpecificExperience || form == OutputForm::SpecificTopic
                       || form == OutputForm::NamesByExperience || form == OutputForm::Envelopes;
    PageHeadlineEdit->setText(named ? experience : QString());
}

// Looks up the template again by the chosen experience's text and copies teacher and date from the
// first topic whose text matches; with no match, both fields keep their values. The response list
// is rebuilt from the template's response memo with no item chosen, so the response filter stays
// empty until the user picks one.
void LearningPrintPage::pTopicLookupCloseUp()
{
    const auto found = FindTemplate(connection_, pExperienceLookup->currentText());
    if (!found)
        return;
    for (const LearningTopic& topic : TemplateTopics(connection_, found->id)) {
        if (topic.topic != pTopicLookup->currentText())
            continue;
        pTeacherEdit->setText(topic.teacher);
        pDateEdit->setDate(topic.date.value_or(QDate()));
        break;
    }
    pResponseCombo->clear();
    pResponseCombo->addItems(ResponseLines(found->response));
    pResponseCombo->setCurrentIndex(-1);
    if (chosenForm() == OutputForm::SpecificTopic)
        PageHeadlineEdit->setText(QStringLiteral("Topic information from ") + pExperienceLookup->currentText());
}

void LearningPrintPage::RetAddComboChange()
{
    // An index of -1 falls back to the first address. The four lines are copied into shared
    // program state rather than into this page.
    const int address = std::max(RetAddCombo->currentIndex(), 0);
    for (int line = 0; line < 4; ++line)
        Program().ReturnAddressLines[size_t(line)] = Program().GlobalPreferences.ReturnAddresses(address, line);
}

void LearningPrintPage::SetEnvDefButtonClick()
{
    EditEnvelopeLayout();
    // Re-reads the flag after the editor closes, so the box shows the layout's saved
    // return-address choice.
    cbRetAdd->setChecked(Program().GlobalEnvDef.PrintReturnAddress());
}

LearningColumns LearningPrintPage::Columns() const
{
    return {cbPrintTopic->isChecked(), cbPrintTeacher->isChecked(), cbPrintDate->isChecked(),
            cbPrintResponse->isChecked()};
}

// Builds the name filter from the enabled boxes only. The topic is included only when its box is
// enabled, and teacher, response and date only when the teacher box is, which
// OutputFormComboChange enables together with the date and response boxes. Text is trimmed, and an
// invalid date leaves the date filter unset.
ExperienceQuery LearningPrintPage::Query() const
{
    ExperienceQuery query;
    query.experience = pExperienceLookup->currentText();
    query.topic = pTopicLookup->isEnabled() ? pTopicLookup->currentText() : QString();
    if (pTeacherEdit->isEnabled()) {
        query.teacher = pTeacherEdit->text().trimmed();
        query.response = pResponseCombo->currentText().trimmed();
        if (pDateEdit->date().isValid())
            query.date = pDateEdit->date();
    }
    return query;
}

// The returned settings hold a pointer to `run`, so they are valid only while that run lives; each
// caller builds them inside its drawing body.
LearningPrintSettings LearningPrintPage::settings(int shadeEvery, qel::report::ReportRun& run) const
{
    LearningPrintSettings s;
    s.fontName = PrinterBox->Font().family();
    s.fontSize = PrinterBox->Font().pointSizeF();
    s.headline = PageHeadlineEdit->text();
    s.shadeEvery = shadeEvery;
    s.shadePercent = Program().GlobalLocalPreferences.LineShade();
    s.run = &run;
    return s;
}

// The drawing body captures the caller's name and rows by reference, so it must be drawn before
// PrintPerson returns. Notes choose the label-and-memo layout; otherwise the table layout is used.
void LearningPrintPage::PrintPerson(const QString& name, const std::optional<QString>& experience,
                                    const QList<LearningRow>& rows, bool withComments, int shadeEvery)
{
    const PageSetup page = oriented(experience ? Orientation::Portrait : Orientation::Landscape);
    Column->LastRun = OfferOutputOptions(page, [&](ReportCanvas& canvas, qel::report::ReportRun& run) {
        const LearningPrintSettings s = settings(shadeEvery, run);
        if (withComments)
            PrintIndividualWithComments(canvas, name, experience, rows, s);
        else
            PrintIndividual(canvas, name, experience, rows, s);
    });
}

void LearningPrintPage::run(const QString& title, const PageSetup& page, const qel::report::ReportRun::Body& body)
{
    // Shows the printing status while the column runs the body, then resets the count to Idle only
    // when ShowDelivered reports true.
    Column->Display().setStatusText(QStringLiteral(" Printing..."));
    Column->Run({.caption = Caption, .title = QStringLiteral("Report Preview"), .fileTitle = title, .page = page}, body);
    if (Column->ShowDelivered(QStringLiteral(" Printing Status")))
        Column->Display().setCountText(QStringLiteral(" Idle"));
}

void LearningPrintPage::BeginPrintingButtonClick()
{
    // Refuses to start without a chosen experience, except for all experiences.
    const OutputForm form = chosenForm();
    if (form != OutputForm::AllExperiences && pExperienceLookup->currentIndex() < 0) {
        qel::ui::prompts().information(Caption, QStringLiteral("Please select the learning experience first."));
        pExperienceLookup->setFocus();
        return;
    }
    // The forms of names find them first: a choice that finds nobody prints no empty page.
    QList<NameLearningRow> names;
    // The plain list asks for one row per learning record, while labels, envelopes and the phone
    // list ask for one row per person. A query error is shown by runShowingErrors and stops
    // printing here.
    if (form >= OutputForm::NamesByExperience) {
        const bool perRow = form == OutputForm::NamesByExperience;
        if (!qel::ui::runShowingErrors(Caption, [&] { names = NamesByExperience(connection_, Query(), perRow); }))
            return;
        if (names.isEmpty()) {
            qel::ui::prompts().information(Caption, QStringLiteral("No names were found with the learning experience "
                                                                   "choices you selected.\rChoose others to print."));
            return;
        }
    }
    // The default page is kept unless the plain list without notes has ticked columns too wide for
    // portrait, or the form is envelopes. For example, topic and teacher give 2.6 + 3.3 + 2.0 =
    // 7.9, which is not under 7.51, so the page goes landscape. Envelopes take their size from the
    // envelope definition.
    PageSetup page;
    if (form == OutputForm::NamesByExperience && !cbIncludeComments->isChecked() && !CheckForSelectedFields(Columns()).fitsPortrait)
        page = oriented(Orientation::Landscape);
    else if (form == OutputForm::Envelopes)
        page = EnvelopePage(Program().GlobalEnvDef);
    // The combo text becomes the run's file title, and the body captures names by reference to
    // draw the chosen form.
    run(OutputFormCombo->currentText(), page,
        [&](ReportCanvas& canvas, qel::report::ReportRun& report) { printOutputForm(canvas, report, form, names); });
}

// The template forms read their own templates and return, while the name forms use the rows
// fetched by BeginPrintingButtonClick.
void LearningPrintPage::printOutputForm(ReportCanvas& canvas, qel::report::ReportRun& run, OutputForm form,
                                        const QList<NameLearningRow>& rows)
{
    const LearningPrintSettings s = settings(pShadeSpin->value(), run);
    const bool withComments = cbIncludeComments->isChecked();
    const QString experience = pExperienceLookup->currentText();
    switch (form) {
    case OutputForm::AllExperiences: PrintAllExperiences(canvas, LoadTemplates(connection_), s, withComments); return;
    case OutputForm::SpecificExperience:
    case OutputForm::SpecificTopic: {
        const QList<TemplatePrintRow> chosen = LoadTemplates(connection_, experience);
        // An experience with no template prints nothing; otherwise only the first template
        // LoadTemplates returns is drawn.
        if (chosen.isEmpty())
            return;
        if (form == OutputForm::SpecificExperience)
            PrintSpecificExperience(canvas, chosen.front(), s, withComments);
        else
            PrintSpecificTopic(canvas, chosen.front(), pTopicLookup->currentText(), s);
        return;
    }
    default: break;
    }
    // At least 1, so an empty list never sets a zero progress range.
    Column->Display().setProgressMaximum(std::max(1, int(rows.size())));
    if (form == OutputForm::NamesByExperience) {
        if (withComments)
            PrintNamesByExperienceWithComments(canvas, rows, s);
        else
            PrintNamesByExperience(canvas, rows, Columns(), s);
        return;
    }
    // Where the mail goes and which phones are listed follow the saved print-names choices.
    const PrintNamesAddressing addressing = SavedPrintNamesAddressing(QString(Program().DataPath));
    MailingSettings mailing;
    mailing.headline = PageHeadlineEdit->text();
    mailing.priority = addressing.priority;
    // The mailing loops ask the run whether to go on, so an abort of the run reaches them.
    mailing.keepGoing = [&run] { return run.keepGoing(); };
    // Progress shows the count of names done; the total argument is ignored because the maximum
    // was already set from the row count.
    mailing.progress = [this](int done, int) {
        Column->Display().setProgress(done);
        Column->Display().setCountText(QStringLiteral("  ") + QString::number(done));
    };
    // The mailing forms draw in the font chosen in the printer box.
    canvas.setFont(s.fontName, s.fontSize);
    if (form == OutputForm::Labels) {
        // Three-up wins over dot matrix, and two-up is used when neither is checked.
        const LabelStock stock = rbThreeUpLabels->isChecked()     ? LabelStock::ThreeUp
                                 : rbDotMatrixLabels->isChecked() ? LabelStock::DotMatrix
                                                                  : LabelStock::TwoUp;
        PrintLearningLabels(canvas, connection_, rows, stock, Program().GlobalPreferences.LabelOffsetLeft(),
                            Program().GlobalPreferences.LabelOffsetTop(), mailing);
    } else if (form == OutputForm::Envelopes) {
        // Left empty unless the return address is ticked.
        std::optional<ReturnAddress> returnAddress;
        if (cbRetAdd->isChecked())
            returnAddress = ReturnAddressTexts();
        std::function<qel::ui::Answer(const QString&)> ask;
        // The function stays empty for continuous envelopes; AskEnvelope is handed on only for
        // single envelopes.
        if (!cbContinuousEnv->isChecked())
            ask = AskEnvelope;
        PrintLearningEnvelopes(canvas, connection_, rows, Program().GlobalEnvDef, returnAddress, ask, mailing);
    } else {
        // The area-code combo index is cast to AreaCodeMode, with -1 taken as 0.
        PrintNameAddressPhone(canvas, connection_, rows, AreaCodeMode(std::max(ACCombo->currentIndex(), 0)),
                              Program().GlobalPreferences.DefaultAreaCode(), addressing.allPhones, mailing);
    }
}

} // namespace qel::modules
