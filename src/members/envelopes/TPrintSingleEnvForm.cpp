/*
 * Prints the envelope or Dymo address label of one person. GetNames loads the person's name forms
 * and household address and has to succeed before the window is shown. The first show then fills
 * the return address list, the envelope checkbox, the Dymo settings and the label-text caption
 * through FormActivate. NameLine picks the name line from the name forms, the household's label
 * text or typed text, and both drawings put it above the household's mail block. SetEnvelopeOnly
 * turns the window into a plain envelope printer: an editable return address, no Dymo box, and the
 * envelope layout read from its file on opening.
 */
#include "members/envelopes/TPrintSingleEnvForm.h"

#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/settings/TPreferences.h"
#include "core/settings/tDymoInfo.h"
#include "members/envelopes/NameOptionsBox.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/DestinationGroup.h"
#include "platform/report/PrinterSetup.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

void showSettingsProblem(const SettingsResult& result)
{
    if (!result.message.isEmpty())
        qel::ui::prompts().warning(TPrintSingleEnvForm::Caption, result.message);
}
} // namespace

TPrintSingleEnvForm::TPrintSingleEnvForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("PrintSingleEnvForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    NameOptions = new NameOptionsBox(this);
    auto* labelHeading = new QLabel(QStringLiteral("Use Label Text"), NameOptions);
    // These buttons have NameOptions as parent, so they are exclusive with its eight name forms;
    // when one of them is checked, NameOptions->Chosen() is empty.
    rbUseLabelText = named(new QRadioButton(NameOptions), "rbUseLabelText");
    auto* userHeading = new QLabel(QStringLiteral("User defined"), NameOptions);
    rbUserDefined = named(new QRadioButton(NameOptions), "rbUserDefined");
    UserDefinedEdit = named(new QLineEdit(NameOptions), "UserDefinedEdit");
    // This matches the 255 characters NameLine keeps.
    UserDefinedEdit->setMaxLength(255);
    // textEdited fires only on the user's typing, so typing selects User defined while setText
    // does not.
    connect(UserDefinedEdit, &QLineEdit::textEdited, rbUserDefined, [this] { rbUserDefined->setChecked(true); });
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(rbUserDefined);
    userRow->addWidget(UserDefinedEdit, 1);
    NameOptions->ExtraColumn()->addWidget(labelHeading);
    NameOptions->ExtraColumn()->addWidget(rbUseLabelText);
    NameOptions->ExtraColumn()->addWidget(userHeading);
    NameOptions->ExtraColumn()->addLayout(userRow);
    NameOptions->ExtraColumn()->addStretch(1);

    RetAddCombo = named(new QComboBox(this), "RetAddCombo");
    cbPrintReturnAddress = named(new QCheckBox(QStringLiteral("Print return address"), this), "cbPrintReturnAddress");
    Destination = new DestinationGroup(this);
    Destination->Choose(DestinationGroup::Choice::Printer);
    auto* envelope = new QFormLayout;
    envelope->addRow(QStringLiteral("Select return address"), RetAddCombo);
    envelope->addRow(QString(), cbPrintReturnAddress);
    envelope->addRow(Destination);

    auto* dymo = new QGroupBox(QStringLiteral(" Dymo Printer Info "), this);
    dymoBox_ = dymo;
    DymoPrinterLabel = named(new QLabel(dymo), "DymoPrinterLabel");
    LabelSizeCombo = named(new QComboBox(dymo), "LabelSizeCombo");
    // FormActivate bounds the stored size to index 0–1 and the source to 0–2, and Save settings
    // stores these combo indices.
    for (const char* size : AddressLabelSizeNames)
        LabelSizeCombo->addItem(QLatin1String(size));
    LabelSourceCombo = named(new QComboBox(dymo), "LabelSourceCombo");
    for (const char* source : AddressLabelSourceNames)
        LabelSourceCombo->addItem(QLatin1String(source));
    auto* dymoForm = new QFormLayout;
    dymoForm->addRow(QStringLiteral("Dymo printer name:"), DymoPrinterLabel);
    dymoForm->addRow(QStringLiteral("Label Size:"), LabelSizeCombo);
    dymoForm->addRow(QStringLiteral("Label Source:"), LabelSourceCombo);
    QPushButton* dymoSetup = namedButton(dymo, QStringLiteral("DymoPrinterSetupButton"),
                                         QStringLiteral("Dymo printer setup"));
    QPushButton* saveDymo = namedButton(dymo, QStringLiteral("SaveDymoSettingsButton"),
                                        QStringLiteral("Save settings"));
    QPushButton* printLabel = namedButton(dymo, QStringLiteral("PrintDymoLabelButton"),
                                          QStringLiteral("Print Dymo label"));
    auto* dymoButtons = new QHBoxLayout;
    dymoButtons->addWidget(dymoSetup);
    dymoButtons->addWidget(saveDymo);
    dymoButtons->addWidget(printLabel);
    auto* dymoLayout = new QVBoxLayout(dymo);
    dymoLayout->addLayout(dymoForm);
    dymoLayout->addLayout(dymoButtons);

    QPushButton* print = namedButton(this, QStringLiteral("PrintButton"),
                                     QStringLiteral("&Print envelope"), FocusedEnter::Presses);
    // Enter presses Print envelope.
    print->setDefault(true);
    QPushButton* prefs = namedButton(this, QStringLiteral("EnvPrefsButton"), QStringLiteral("Envelope Preferences"));
    QPushButton* printer = namedButton(this, QStringLiteral("SelectPrinterButton"), QStringLiteral("Select printer"));

    // Each button handler runs inside runShowingErrors with the window's caption.
    const auto guarded = [this](void (TPrintSingleEnvForm::*handler)()) {
        return [this, handler] { qel::ui::runShowingErrors(Caption, [this, handler] { (this->*handler)(); }); };
    };
    connect(print, &QPushButton::clicked, this, guarded(&TPrintSingleEnvForm::PrintButtonClick));
    connect(prefs, &QPushButton::clicked, this, guarded(&TPrintSingleEnvForm::EnvPrefsButtonClick));
    connect(printer, &QPushButton::clicked, this, guarded(&TPrintSingleEnvForm::SelectPrinterButtonClick));
    connect(dymoSetup, &QPushButton::clicked, this, guarded(&TPrintSingleEnvForm::DymoPrinterSetupButtonClick));
    connect(saveDymo, &QPushButton::clicked, this, guarded(&TPrintSingleEnvForm::SaveDymoSettingsButtonClick));
    connect(printLabel, &QPushButton::clicked, this, guarded(&TPrintSingleEnvForm::PrintDymoLabelButtonClick));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(prefs);
    buttons->addWidget(printer);
    buttons->addStretch(1);
    // The help lambda reads the property when clicked, so a context set later by SetEnvelopeOnly
    // is the one used.
    qel::ui::addHelpAndClose(
        *this, *buttons, [this] { ShowHelpContext(property(TUseHTMLHelp::HelpContextProperty).toInt()); },
        {.closeText = QStringLiteral("Close")});
    auto* middle = new QHBoxLayout;
    middle->addLayout(envelope, 1);
    middle->addWidget(dymo, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NameOptions);
    layout->addLayout(middle);
    layout->addLayout(buttons);
}

void TPrintSingleEnvForm::SetEnvelopeOnly(int helpContext, std::function<void(QWidget* owner)> defineReturnAddresses)
{
    // envelopeOnly_ decides which settings FormActivate reads, and FormActivate runs only on the
    // first show, so this call has to come before the window is shown.
    envelopeOnly_ = true;
    defineReturnAddresses_ = std::move(defineReturnAddresses);
    // Free text may be typed; a double-click on the box defines the addresses.
    RetAddCombo->setEditable(true);
    // Typed text is not added as an item: the list keeps its three addresses and currentIndex
    // keeps the last chosen one, which ChosenReturnAddress compares against.
    RetAddCombo->setInsertPolicy(QComboBox::NoInsert);
    // Double-clicks on an editable combo reach its line edit, so the filter watches that widget.
    RetAddCombo->lineEdit()->installEventFilter(this);
    RetAddCombo->setToolTip(QStringLiteral("(Double-click above to define address)"));
    setWindowTitle(QStringLiteral("Print single envelope"));
    setProperty(TUseHTMLHelp::HelpContextProperty, helpContext);
    dymoBox_->hide();
}

bool TPrintSingleEnvForm::GetNames(qint32 indivId)
{
    // When there is no such person, nothing changes and false is returned.
    const auto names = LoadEnvelopeNames(connection_, indivId);
    if (!names)
        return false;
    names_ = *names;
    // A household with no address gives an empty HouseholdAddress rather than a failure.
    address_ = LoadHouseholdAddress(connection_, names_.familyId).value_or(HouseholdAddress());
    // The label-text caption is set from address_ only in FormActivate, so GetNames must run
    // before the first show for that caption to match.
    NameOptions->SetNames(names_);
    return true;
}

void TPrintSingleEnvForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once per opening: the lists are not filled again after the window's own dialogs.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

bool TPrintSingleEnvForm::eventFilter(QObject* watched, QEvent* event)
{
    // This happens only in envelope-only mode, where defineReturnAddresses_ is set; returning true
    // keeps the double-click from reaching the line edit.
    if (watched == RetAddCombo->lineEdit() && event->type() == QEvent::MouseButtonDblClick && defineReturnAddresses_) {
        defineReturnAddresses_(this);
        fillReturnAddresses(); // the lines may have changed
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPrintSingleEnvForm::FormActivate()
{
    // Clearing first leaves currentIndex at -1, so fillReturnAddresses selects the first address.
    RetAddCombo->clear();
    fillReturnAddresses();
    // The companions keep no layout in memory: it is read from its file at each opening.
    if (envelopeOnly_)
        showSettingsProblem(Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir));
    // Outside envelope-only mode, the layout is not reread here; the checkbox shows what
    // GlobalEnvDef holds in memory.
    cbPrintReturnAddress->setChecked(Program().GlobalEnvDef.PrintReturnAddress());
    if (!envelopeOnly_)
        showSettingsProblem(Program().GlobalDymoInfo.LoadDymoInfo(Program().SystemDir));
    DymoPrinterLabel->setText(Program().GlobalDymoInfo.LabelPrinterName());
    // Out-of-range stored values are pulled to the nearest entry: a size of 3 shows index 1, and a
    // source of -1 shows index 0.
    LabelSizeCombo->setCurrentIndex(qBound(0, int(Program().GlobalDymoInfo.AddressLabelSize()), 1));
    LabelSourceCombo->setCurrentIndex(qBound(0, int(Program().GlobalDymoInfo.AddressLabelSource()), 2));
    // The ampersands are doubled so an '&' in the label text shows as written instead of marking a
    // shortcut.
    rbUseLabelText->setText(QString(address_.labelText).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // The button is found by its object name.
    if (QWidget* print = findChild<QWidget*>(QStringLiteral("PrintButton")))
        print->setFocus();
}

void TPrintSingleEnvForm::fillReturnAddresses()
{
    // The selection survives the refill: index 2 stays 2, while -1 (nothing chosen) becomes 0.
    const int chosen = RetAddCombo->currentIndex();
    RetAddCombo->clear();
    for (int address = 0; address < 3; ++address)
        RetAddCombo->addItem(Program().GlobalPreferences.ReturnAddresses(address, 0));
    RetAddCombo->setCurrentIndex(qMax(0, chosen));
}

QString TPrintSingleEnvForm::NameLine() const
{
    QString line;
    if (rbUseLabelText->isChecked())
        line = address_.labelText;
    else if (rbUserDefined->isChecked())
        line = UserDefinedEdit->text();
    else
        line = NameOptions->ChosenText();
    // Whichever source is used, at most 255 characters are kept.
    return line.left(255);
}

std::optional<ReturnAddress> TPrintSingleEnvForm::ChosenReturnAddress() const
{
    if (!cbPrintReturnAddress->isChecked())
        return std::nullopt;
    // Typed text is no return address of the preferences: none is printed.
    if (RetAddCombo->isEditable() && RetAddCombo->currentText() != RetAddCombo->itemText(RetAddCombo->currentIndex()))
        return std::nullopt;
    // An index of -1 (nothing chosen) gives the first address.
    const int chosen = qMax(0, RetAddCombo->currentIndex());
    ReturnAddress lines;
    for (int line = 0; line < 4; ++line)
        lines[size_t(line)] = Program().GlobalPreferences.ReturnAddresses(chosen, line);
    return lines;
}

void TPrintSingleEnvForm::ReportPrinter1Print(qel::report::ReportCanvas& canvas, const tEnvDef& layout) const
{
    // The name line comes first, then the household's mail block lines; with no return address,
    // the envelope is drawn without one.
    DrawEnvelope(canvas, layout, ChosenReturnAddress(), QStringList{NameLine()} + address_.MailBlock());
}

void TPrintSingleEnvForm::ReportPrinter2Print(qel::report::ReportCanvas& canvas, AddressLabelSize size) const
{
    // The label also gets whether the mail block has a second line and which of its lines deliver.
    DrawAddressLabel(canvas, size, QStringList{NameLine()} + address_.MailBlock(), address_.MailBlockHasSecondLine(),
                     address_.MailBlockLinesThatDeliver());
}

void TPrintSingleEnvForm::PrintButtonClick()
{
    // The layout as last saved, not changes left unsaved in the editor.
    showSettingsProblem(Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir));
    const tEnvDef layout = Program().GlobalEnvDef;
    // The drawing lambda holds the local layout copy by reference, so drawing has to take place
    // within this call.
    const auto result = Destination->Run({.caption = Caption, .title = QStringLiteral("Envelope"), .page = EnvelopePage(layout)},
                                         [this, &layout](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
                                             ReportPrinter1Print(canvas, layout);
                                         });
    // The window closes only when the envelope was delivered; any other outcome leaves it open.
    if (result.outcome == qel::report::RunOutcome::Delivered)
        accept();
}

void TPrintSingleEnvForm::EnvPrefsButtonClick()
{
    {
        // The editor lives in its own block, so it is destroyed before the checkbox is refreshed
        // from the PrintReturnAddress it left in GlobalEnvDef.
        TEnvelopeDefinitionForm editor(this);
        qel::ui::showModal(editor);
    }
    cbPrintReturnAddress->setChecked(Program().GlobalEnvDef.PrintReturnAddress());
}

void TPrintSingleEnvForm::SelectPrinterButtonClick()
{
    qel::report::choosePrinterForSession(this);
}

void TPrintSingleEnvForm::DymoPrinterSetupButtonClick()
{
    // The label printer is chosen in the dialog; the printer of the other printouts stays.
    const auto chosen = qel::report::askPrinterSetup(this, LabelPrinterChoice(Program().GlobalDymoInfo));
    // A cancelled setup changes nothing.
    if (!chosen)
        return;
    // The name is cut to 40 characters and saved at once; the label then shows the stored name
    // even when saving failed.
    Program().GlobalDymoInfo.setLabelPrinterName(chosen->printerName.left(40));
    const SettingsResult saved = Program().GlobalDymoInfo.SaveDymoInfo(Program().SystemDir);
    if (!saved)
        qel::ui::prompts().error(Caption, saved.message);
    DymoPrinterLabel->setText(Program().GlobalDymoInfo.LabelPrinterName());
}

void TPrintSingleEnvForm::SaveDymoSettingsButtonClick()
{
    // The combo indices are stored as the size and source values and written to the file.
    Program().GlobalDymoInfo.setAddressLabelSize(qint16(LabelSizeCombo->currentIndex()));
    Program().GlobalDymoInfo.setAddressLabelSource(qint16(LabelSourceCombo->currentIndex()));
    const SettingsResult saved = Program().GlobalDymoInfo.SaveDymoInfo(Program().SystemDir);
    if (!saved)
        qel::ui::prompts().error(Caption, saved.message);
}

void TPrintSingleEnvForm::PrintDymoLabelButtonClick()
{
    // This is a copy, so the combos' current choices apply to this label only and leave
    // GlobalDymoInfo unchanged; Save settings keeps them.
    tDymoInfo label = Program().GlobalDymoInfo;
    label.setAddressLabelSize(qint16(LabelSizeCombo->currentIndex()));
    label.setAddressLabelSource(qint16(LabelSourceCombo->currentIndex()));
    const auto size = AddressLabelSize(label.AddressLabelSize());
    // The page size and the printer both come from the copy, so an unsaved label size is the one
    // the page uses.
    Destination->Run({.caption = Caption,
                      .title = QStringLiteral("Address label"),
                      .page = AddressLabelPage(size),
                      .printer = LabelPrinterChoice(label)},
                     [this, size](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
                         ReportPrinter2Print(canvas, size);
                     });
}

} // namespace qel::members
