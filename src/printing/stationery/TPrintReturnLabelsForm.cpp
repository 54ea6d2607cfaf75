/*
 * Builds and runs the return-label dialog, which prints labels carrying either a stored return
 * address or a person's address placed in the memo. FormShow fills the return-address combo, reads
 * the label offsets, and sets the printer and font; offsets_ holds the file's values only once it
 * has run. The offset and page edits are checked as focus leaves them, through eventFilter.
 * Accepted offsets live in offsets_, while shownOffsets_ keeps the values read or last saved, and
 * SaveOffsetsClick hands both to WriteLabelOffsets. PrintLabelsClick rechecks the offsets, gathers
 * every setting into a ReturnLabelJob through Job, and passes it to the DestinationGroup, which
 * calls PrintReturnLabels on the canvas.
 */
#include "printing/stationery/TPrintReturnLabelsForm.h"

#include "core/ProgramState.h"
#include "core/users/SharedSettingsRights.h"
#include "members/envelopes/HouseholdAddress.h"
#include "members/envelopes/ReturnAddressList.h"
#include "members/lookup/TIndividualNameLookupForm.h"
#include "members/state/MembersState.h"
#include "widgets/MarginBox.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrinterFontBox.h"
#include "core/schema/CommonNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace qel::core;

namespace qel::printing {

using namespace qel::widgets;
using namespace qel::members;
using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// Only whether the trimmed text parses as an int is checked, with no range check. For example, "
// 12 " gives 12, while "1.5" or an empty text gives nothing.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The focus goes back to an edit whose text was refused, once the message has closed.
void refocus(QLineEdit* edit)
{
    // The zero-delay timer defers the call to the event loop, so it runs after the focus change
    // now in progress and is not undone by it. Using the edit as the context object drops the call
    // if the edit is destroyed first.
    QTimer::singleShot(0, edit, [edit] {
        edit->setFocus();
        edit->selectAll();
    });
}

} // namespace

// Only builds widgets and layouts; nothing is read from the database or the offsets file until
// FormShow runs.
TPrintReturnLabelsForm::TPrintReturnLabelsForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("PrintReturnLabelsForm"));
    setWindowTitle(Caption);
    // The default lookup gives nothing when the shared lookup form is missing or the user cancels
    // it. Tests replace ChoosePerson to skip the dialog.
    ChoosePerson = []() -> std::optional<ChosenPerson> {
        if (!Members().IndividualNameLookupForm || Members().IndividualNameLookupForm->Execute() == QDialog::Rejected)
            return std::nullopt;
        // The lookup reports its choice only through these program-wide IDs, so they are read
        // right after Execute returns.
        return ChosenPerson{Program().LookupIndivID, Program().LookupFamilyID};
    };

    auto* select = new QGroupBox(QStringLiteral(" Select Return Address "), this);
    RetAddCombo = named(new QComboBox(select), "RetAddCombo");
    rbReturnAddress = named(new QRadioButton(QStringLiteral("Return address"), select), "rbReturnAddress");
    rbNameFromFile = named(new QRadioButton(QStringLiteral("Name from file"), select), "rbNameFromFile");
    // Job reads rbReturnAddress to choose between the combo's address and the memo's lines.
    rbReturnAddress->setChecked(true);
    QPushButton* getName = namedButton(select, QStringLiteral("GetNameButton"), QStringLiteral("Get name"));
    AddressMemo = named(new QPlainTextEdit(select), "AddressMemo");
    AddressMemo->setFixedHeight(90);
    cbUseMailing = named(new QCheckBox(QStringLiteral("Use mailing address if available"), select), "cbUseMailing");
    // Read by ShowPersonAddress at lookup time, so toggling it afterwards does not redo an address
    // already in the memo.
    cbUseMailing->setChecked(true);
    auto* selectLayout = new QGridLayout(select);
    selectLayout->addWidget(rbReturnAddress, 0, 0);
    selectLayout->addWidget(RetAddCombo, 0, 1);
    selectLayout->addWidget(rbNameFromFile, 1, 0);
    selectLayout->addWidget(getName, 1, 1, Qt::AlignLeft);
    selectLayout->addWidget(AddressMemo, 2, 0, 1, 2);
    selectLayout->addWidget(cbUseMailing, 3, 0, 1, 2);

    auto* type = new QGroupBox(QStringLiteral(" Label Type "), this);
    rb2Up = named(new QRadioButton(QStringLiteral("Laser/Inkjet 2 Up (Avery #5161/5261)"), type), "rb2Up");
    rb3Up = named(new QRadioButton(QStringLiteral("Laser/Inkjet 3 Up (Avery #5160/5260)"), type), "rb3Up");
    auto* typeLayout = new QVBoxLayout(type);
    typeLayout->addWidget(rb2Up);
    typeLayout->addWidget(rb3Up);

    auto* offsets = new QGroupBox(QStringLiteral(" Label Offsets in Inches "), this);
    FromTopEdit = MakeOffsetEdit(offsets, "FromTopEdit");
    FromLeftEdit = MakeOffsetEdit(offsets, "FromLeftEdit");
    // Their FocusOut events reach eventFilter, which checks the typed offset and stores it in
    // offsets_.
    for (QLineEdit* edit : {FromTopEdit, FromLeftEdit})
        edit->installEventFilter(this);
    QPushButton* saveOffsets = namedButton(offsets, QStringLiteral("SaveOffsetsButton"),
                                           QStringLiteral("&Save offsets"));
    auto* offsetsLayout = new QGridLayout(offsets);
    offsetsLayout->addWidget(new QLabel(QStringLiteral("From Top"), offsets), 0, 0);
    offsetsLayout->addWidget(FromTopEdit, 0, 1);
    offsetsLayout->addWidget(new QLabel(QStringLiteral("From Left"), offsets), 1, 0);
    offsetsLayout->addWidget(FromLeftEdit, 1, 1);
    offsetsLayout->addWidget(saveOffsets, 2, 0, 1, 2);

    auto* pages = new QGroupBox(QStringLiteral(" Pages to Print "), this);
    NumPagesEdit = named(new QLineEdit(pages), "NumPagesEdit");
    NumPagesEdit->setMaxLength(3);
    // Checked on FocusOut as well, though the count is not stored; Job parses the text again when
    // printing.
    NumPagesEdit->installEventFilter(this);
    (new QVBoxLayout(pages))->addWidget(NumPagesEdit);
    cbFirstLineBold = named(new QCheckBox(QStringLiteral("1st Line in Bold"), this), "cbFirstLineBold");
    cbFirstLineBold->setChecked(true);

    Printer = new PrinterFontBox(this, QStringLiteral(" Printer Information "), QStringLiteral("&Select Printer"));
    Destination = new DestinationGroup(this);
    // Printing to the printer is the starting destination.
    Destination->Choose(DestinationGroup::Choice::Printer);
    PrintingLabel = named(new QLabel(QStringLiteral("Printing..."), this), "PrintingLabel");
    PrintingLabel->hide();
    PrintButton = namedButton(this, QStringLiteral("PrintLabelsButton"),
                              QStringLiteral("&Print labels"), FocusedEnter::Presses);
    // As the default button, Enter in the dialog prints.
    PrintButton->setDefault(true);

    // The handlers run through guarded rather than being connected directly, and they defer to
    // public members that tests can call without clicking.
    connect(getName, &QPushButton::clicked, this, [this] { guarded([this] { GetNameClick(); }); });
    connect(saveOffsets, &QPushButton::clicked, this, [this] { guarded([this] { SaveOffsetsClick(); }); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { guarded([this] { PrintLabelsClick(); }); });

    auto* right = new QVBoxLayout;
    right->addWidget(type);
    right->addWidget(offsets);
    right->addWidget(pages);
    right->addWidget(cbFirstLineBold);
    auto* top = new QHBoxLayout;
    top->addWidget(select, 1);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintButton);
    buttons->addWidget(PrintingLabel);
    buttons->addStretch(1);
    // Help stays off: the window has no topic.
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] {}, {.closeText = QStringLiteral("Close"), .order = qel::ui::HelpCloseOrder::CloseFirst});
    closing.help->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Printer);
    layout->addWidget(Destination);
    layout->addLayout(buttons);
}

bool TPrintReturnLabelsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus loss is acted on. The event always goes on to the base filter, so a refused value
    // does not stop focus from leaving; refocus brings it back afterwards.
    if (event->type() == QEvent::FocusOut) {
        if (watched == FromLeftEdit)
            FromLeftEditExit();
        else if (watched == FromTopEdit)
            FromTopEditExit();
        else if (watched == NumPagesEdit)
            NumPagesEditExit();
    }
    return ActivatedDialog::eventFilter(watched, event);
}

// Runs on each showing: the label type goes back to 2-up, the page count to 1, and the offsets are
// read again, so values from an earlier showing are replaced.
void TPrintReturnLabelsForm::FormShow()
{
    FillReturnAddressList(*RetAddCombo);
    rb2Up->setChecked(true);
    NumPagesEdit->setText(QStringLiteral("1"));
    QString problem;
    // ReadLabelOffsets reports a failure through problem, not through its result; an empty problem
    // means the file was read.
    offsets_ = ReadLabelOffsets(Program().DataPath, &problem);
    // A file that could not be read, or was damaged, shows nothing of it: a save writes it whole.
    shownOffsets_ = problem.isEmpty() ? std::optional(offsets_) : std::nullopt;
    // Told once the window stands on the screen: a box within its showing would leave it unsized.
    if (!problem.isEmpty())
        QTimer::singleShot(0, this, [problem] { qel::ui::prompts().warning(Caption, problem); });
    FromLeftEdit->setInches(offsets_.fromLeft);
    FromTopEdit->setInches(offsets_.fromTop);
    Printer->ShowPrinter();
    // The font is reset on every showing, so a font chosen earlier is not kept.
    Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
}

// Shared by both offset edits. When inches() gives a value, it is written through offset into
// offsets_ and the result is true. Otherwise offset keeps its previous value, the message names
// the edit by caption, and refocus is scheduled; for example, a valid 0.125 is stored as 0.125.
bool TPrintReturnLabelsForm::offsetExit(qel::ui::InchEdit* edit, const char* caption, double& offset)
{
    if (const std::optional<double> value = edit->inches()) {
        offset = *value;
        return true;
    }
    qel::ui::prompts().information(
        Caption, QStringLiteral("You must enter a valid real number in the \"%1\"\r"
                                "edit box. Use a leading 0 if the number is less than 1.\r\r"
                                "Examples:   0.125      1.25      0.05      2.215")
                     .arg(QLatin1String(caption)));
    refocus(edit);
    return false;
}

bool TPrintReturnLabelsForm::FromLeftEditExit() { return offsetExit(FromLeftEdit, "From Left", offsets_.fromLeft); }
bool TPrintReturnLabelsForm::FromTopEditExit() { return offsetExit(FromTopEdit, "From Top", offsets_.fromTop); }

// Validates only. The message's 1–999 range matches the edit's three-character limit, but this
// check accepts any int.
bool TPrintReturnLabelsForm::NumPagesEditExit()
{
    if (wholeNumber(NumPagesEdit->text()))
        return true;
    qel::ui::prompts().information(Caption, QStringLiteral("You must enter a valid integer in the \"Number to Print\"\r"
                                                           "edit box between 1 and 999."));
    refocus(NumPagesEdit);
    return false;
}

// The offsets are written under SharedSettingsFolder(), while FormShow reads them from
// Program().DataPath.
void TPrintReturnLabelsForm::SaveOffsetsClick()
{
    std::optional<LabelOffsets> stored;
    // shownOffsets_ is passed as the values the user started from, beside the current offsets_;
    // stored is filled with what ended up in the file.
    const std::optional<QString> problem = WriteLabelOffsets(SharedSettingsFolder(), offsets_, shownOffsets_, &stored);
    if (stored) {
        // An offset another workstation changed meanwhile keeps its stored value: shown again.
        offsets_ = *stored;
        shownOffsets_ = stored;
        FromLeftEdit->setInches(offsets_.fromLeft);
        FromTopEdit->setInches(offsets_.fromTop);
    }
    // A problem can come with or without stored values, so the refresh above runs first and the
    // error is shown after it.
    if (problem)
        qel::ui::prompts().error(Caption, *problem);
}

void TPrintReturnLabelsForm::GetNameClick()
{
    // When the lookup gives no person, the memo stays as it was.
    const std::optional<ChosenPerson> person = ChoosePerson();
    if (person)
        ShowPersonAddress(person->indivId, person->familyId);
}

// Reads the individual's first and last name, and the family's address by familyId. If either is
// missing, the memo is left unchanged. Otherwise the memo's first line is the trimmed names joined
// by one space (" Ann " and "Lee " give "Ann Lee"), followed by the mailing or residence block
// built with two spaces as beforeZip.
void TPrintReturnLabelsForm::ShowPersonAddress(qint32 indivId, qint32 familyId)
{
    qel::db::Select person(connection_, QStringLiteral("Individuals"));
    person.column(QStringLiteral("First Name")).column(QStringLiteral("Last Name"));
    person.where(qel::db::Filter::where(qel::core::schema::IndivIdField, qel::db::Op::Equal, indivId));
    qel::db::Query q(connection_);
    q.setSelect(person);
    q.open();
    const std::optional<HouseholdAddress> address = LoadHouseholdAddress(connection_, familyId);
    if (q.isEmpty() || !address)
        return;
    QStringList lines{q.value(QStringLiteral("First Name")).toString().trimmed() + QLatin1Char(' ')
                      + q.value(QStringLiteral("Last Name")).toString().trimmed()};
    const QString beforeZip = QStringLiteral("  ");
    lines << (cbUseMailing->isChecked() ? address->MailBlock(beforeZip) : address->ResidenceBlock(beforeZip));
    AddressMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

// The offsets come from offsets_, that is, the values last accepted on leaving an edit, not
// necessarily the text now shown in the edits.
std::optional<ReturnLabelJob> TPrintReturnLabelsForm::Job() const
{
    const std::optional<int> pages = wholeNumber(NumPagesEdit->text());
    if (!pages) {
        qel::ui::prompts().error(Caption, QStringLiteral("'%1' is not a valid integer value").arg(NumPagesEdit->text()));
        return std::nullopt;
    }
    ReturnLabelJob job;
    job.sheet = rb3Up->isChecked() ? ReturnLabelSheet::ThreeUp : ReturnLabelSheet::TwoUp;
    job.pages = *pages;
    job.offsets = offsets_;
    job.firstLineBold = cbFirstLineBold->isChecked();
    job.font = tFontSpec::FromFont(Printer->Font());
    if (rbReturnAddress->isChecked()) {
        // A stored return address also copies each of its lines into Program().ReturnAddressLines,
        // which must have at least job.lines.size() entries.
        job.lines = ReturnAddressOf(RetAddCombo->currentIndex());
        for (size_t line = 0; line < job.lines.size(); ++line)
            Program().ReturnAddressLines[line] = job.lines[line];
    } else {
        const QStringList lines = AddressMemo->toPlainText().split(QLatin1Char('\n'));
        for (int line = 0; line < 4; ++line)
            job.lines[size_t(line)] = lines.value(line);
    }
    return job;
}

void TPrintReturnLabelsForm::PrintLabelsClick()
{
    // An offset typed and not yet left counts.
    if (!FromLeftEditExit() || !FromTopEditExit())
        return;
    // Job shows its own message when the page count is refused, so a nullopt here only stops the
    // print.
    const std::optional<ReturnLabelJob> job = Job();
    if (!job)
        return;
    // The "Printing..." label is visible for the span of Run and hidden once it returns.
    PrintingLabel->show();
    Destination->Run({.caption = Caption, .title = QStringLiteral("Return address labels")},
                     [&job](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { PrintReturnLabels(canvas, *job); });
    PrintingLabel->hide();
    // Focus goes back to the print button after every run, whatever the destination did.
    PrintButton->setFocus();
}

} // namespace qel::printing
