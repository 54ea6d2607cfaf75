/*
 * A dialog that prints one chosen return address on blank envelopes using the program's envelope
 * layout, together with PrintReturnEnvelopes, which draws that address once per page. FormShow
 * fills the address list, shows the printer and loads the layout from the system folder.
 * PrintEnvelopesClick checks the count, copies the chosen address and the layout, and hands a
 * drawing callback to the DestinationGroup, which runs it for the chosen destination. Return
 * addresses are edited through the replaceable EditReturnAddresses hook, and the list is refilled
 * afterwards.
 */
#include "printing/stationery/TPrintRetEnvForm.h"

#include "core/preferences/TPreferencesForm.h"
#include "members/envelopes/ReturnAddressList.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrinterFontBox.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace qel::core;

namespace qel::printing {

using namespace qel::widgets;
using namespace qel::members;
using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// The preferences page tag that SetTag receives to open on the return addresses.
constexpr int ReturnAddressPage = 7;

} // namespace

void PrintReturnEnvelopes(qel::report::ReportCanvas& canvas, const tEnvDef& layout, const ReturnAddress& address,
                          int count)
{
    for (int envelope = 0; envelope < count; ++envelope) {
        // A new page comes before every envelope after the first; a count of 0 or less draws
        // nothing.
        if (envelope > 0)
            canvas.newPage();
        DrawReturnAddress(canvas, layout, address);
    }
}

TPrintRetEnvForm::TPrintRetEnvForm(QWidget* parent) : ActivatedDialog(parent)
{
    setObjectName(QStringLiteral("PrintRetEnvForm"));
    setWindowTitle(Caption);
    // By default the hook opens the preferences window modally on the return-address page.
    EditReturnAddresses = [](QWidget* owner) {
        TPreferencesForm preferences(owner);
        preferences.SetTag(ReturnAddressPage);
        qel::ui::showModal(preferences);
    };

    RetAddCombo = named(new QComboBox(this), "RetAddCombo");
    // The filter lets a double-click on the list open the address editor.
    RetAddCombo->installEventFilter(this);
    NumToPrintEdit = named(new QLineEdit(QStringLiteral("1"), this), "NumToPrintEdit");
    QPushButton* prefs = namedButton(this, QStringLiteral("EnvPrefsButton"), QStringLiteral("&Envelope Preferences"));
    QPushButton* addresses = namedButton(this, QStringLiteral("EditReturnAddressButton"),
                                         QStringLiteral("Add/edit return address"));
    Printer = new PrinterFontBox(this, QStringLiteral(" Printer Information "), QStringLiteral("&Select Printer"), false);
    Destination = new DestinationGroup(this);
    // The printer is the destination chosen when the window opens.
    Destination->Choose(DestinationGroup::Choice::Printer);
    PrintButton = namedButton(this, QStringLiteral("PrintEnvelopesButton"),
                              QStringLiteral("&Print envelopes"), FocusedEnter::Presses);
    PrintButton->setDefault(true);

    connect(prefs, &QPushButton::clicked, this, [this] { guarded([this] { EnvelopePrefsClick(); }); });
    connect(addresses, &QPushButton::clicked, this, [this] { EditReturnAddressClick(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { guarded([this] { PrintEnvelopesClick(); }); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Select Return Address"), RetAddCombo);
    form->addRow(QStringLiteral("Number of envelopes to print :"), NumToPrintEdit);
    auto* middle = new QHBoxLayout;
    middle->addWidget(prefs);
    middle->addWidget(addresses);
    middle->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintButton);
    buttons->addStretch(1);
    // Help stays off: the window has no topic.
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] {}, {.closeText = QStringLiteral("Close"), .order = qel::ui::HelpCloseOrder::CloseFirst});
    closing.help->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Destination);
    layout->addLayout(middle);
    layout->addWidget(Printer);
    layout->addLayout(buttons);
}

bool TPrintRetEnvForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RetAddCombo && event->type() == QEvent::MouseButtonDblClick)
        EditReturnAddressClick();
    // The event still goes on to the base class after the editor has run.
    return ActivatedDialog::eventFilter(watched, event);
}

void TPrintRetEnvForm::FormShow()
{
    FillReturnAddressList(*RetAddCombo);
    Printer->ShowPrinter();
    // Each showing resets the font to Times New Roman, 12 points.
    Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    // The layout is reloaded from the system folder on each showing; a load message is only warned
    // about, and the window still opens.
    const SettingsResult read = Program().GlobalEnvDef.LoadEnvDef(Program().SystemDir);
    if (!read.message.isEmpty())
        qel::ui::prompts().warning(Caption, read.message);
}

void TPrintRetEnvForm::EditReturnAddressClick()
{
    EditReturnAddresses(this);
    // The index is saved before the refill; max with 0 turns -1, when nothing was chosen, into the
    // first entry.
    const int chosen = RetAddCombo->currentIndex();
    FillReturnAddressList(*RetAddCombo);
    RetAddCombo->setCurrentIndex(std::max(chosen, 0));
}

void TPrintRetEnvForm::EnvelopePrefsClick()
{
    TEnvelopeDefinitionForm editor(this);
    qel::ui::showModal(editor);
}

std::optional<int> TPrintRetEnvForm::EnvelopeCount() const
{
    bool ok = false;
    // Trimmed first, so " 3 " is accepted; "2.5" or an empty box fail and show the warning, and a
    // negative number passes.
    const int count = NumToPrintEdit->text().trimmed().toInt(&ok);
    if (!ok) {
        qel::ui::prompts().warning(Caption, QStringLiteral("Invalid number of envelopes to print!"));
        return std::nullopt;
    }
    return count;
}

ReturnAddress TPrintRetEnvForm::ChosenReturnAddress() const
{
    return ReturnAddressOf(RetAddCombo->currentIndex());
}

void TPrintRetEnvForm::PrintEnvelopesClick()
{
    const std::optional<int> count = EnvelopeCount();
    if (!count)
        return;
    const ReturnAddress address = ChosenReturnAddress();
    // The layout is copied so the callback prints with this snapshot; a count of 0 or less skips
    // the run entirely.
    const tEnvDef layout = Program().GlobalEnvDef;
    if (*count > 0)
        Destination->Run({.caption = Caption, .title = QStringLiteral("Return address envelopes"), .page = EnvelopePage(layout)},
                         [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
                             PrintReturnEnvelopes(canvas, layout, address, *count);
                         });
    // Focus returns to the print button after every path past a valid count.
    PrintButton->setFocus();
}

} // namespace qel::printing
