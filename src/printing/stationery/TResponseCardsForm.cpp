/*
 * Builds the postcard dialog, which prints either a rich-text message on a number of cards or
 * response cards carrying a delivery address plus a return address or lines. Both print buttons go
 * through run, which sets a landscape page and lets the DestinationGroup call DrawCards with the
 * chosen mode. DrawCards reads the widgets at that moment and hands them to PrintMessageCards or
 * PrintResponseCards. The return-address combo fills the address memo only when the user activates
 * an item. The message box is saved to and loaded from message files through WriteMessageFile and
 * ReadMessageFile.
 */
#include "printing/stationery/TResponseCardsForm.h"

#include "printing/stationery/MessageFile.h"

#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "members/envelopes/ReturnAddressList.h"
#include "widgets/DestinationGroup.h"
#include "widgets/PrinterFontBox.h"
#include "platform/report/PageSetup.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace qel::core;

namespace qel::printing {

using namespace qel::widgets;
using namespace qel::members;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

// A single filter string shared by the save and retrieve file dialogs.
const QString MessageFilters = QLatin1String(MessageFileFilter);

// Both card counts run from 1 to 1000 and start at 1, so the drawing code never receives zero or a
// negative count.
QSpinBox* cardCount(QWidget* parent, const char* name)
{
    auto* spin = named(new QSpinBox(parent), name);
    spin->setRange(1, 1000);
    spin->setValue(1);
    return spin;
}

} // namespace

TResponseCardsForm::TResponseCardsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ResponseCardsForm"));
    setWindowTitle(Caption);

    // The stock is fixed: the cards are laid out for the pre-stamped card in landscape.
    PCSelectionCombo = named(new QComboBox(this), "PCSelectionCombo");
    PCSelectionCombo->addItems({QStringLiteral("4 x 6 (Avery #5389)"), QStringLiteral("3.5 x 5.5 (BlanksUSA PC5B6)"),
                                QStringLiteral("USPS Pre-stamped (3.5 x 5.5)")});
    // In this list's order the pre-stamped card is index 2, the one selected.
    PCSelectionCombo->setCurrentIndex(2);
    PCSelectionCombo->setEnabled(false);
    PCFeedCombo = named(new QComboBox(this), "PCFeedCombo");
    PCFeedCombo->addItems({QStringLiteral("Center"), QStringLiteral("Left"), QStringLiteral("Right")});
    // The combo index serves as the CardFeed value both here and in DrawCards, so the item order
    // must match the enum's values.
    PCFeedCombo->setCurrentIndex(int(CardFeed::Right));
    auto* stock = new QFormLayout;
    stock->addRow(QStringLiteral("Postcard selection"), PCSelectionCombo);
    stock->addRow(QStringLiteral("Feed position"), PCFeedCombo);

    auto* addressing = new QGroupBox(QStringLiteral(" Address response cards "), this);
    AddressCountSpin = cardCount(addressing, "AddressCountSpin");
    RetAddCombo = named(new QComboBox(addressing), "RetAddCombo");
    AddressMemo = named(new QPlainTextEdit(addressing), "AddressMemo");
    AddressMemo->setFixedHeight(90);
    cbUseLines = named(new QCheckBox(QStringLiteral("Use lines in place of return address"), addressing), "cbUseLines");
    cbFirstLineBold = named(new QCheckBox(QStringLiteral("First line in bold"), addressing), "cbFirstLineBold");
    AddressButton = namedButton(addressing, QStringLiteral("AddressPostcardsButton"), QStringLiteral("Address postcards"));
    QPushButton* abortAddressing = namedButton(addressing, QStringLiteral("AbortAddressingButton"), QStringLiteral("Abort addressing"));
    auto* addressingForm = new QFormLayout(addressing);
    addressingForm->addRow(QStringLiteral("Cards to address..."), AddressCountSpin);
    addressingForm->addRow(QStringLiteral("Select return address as delivery add."), RetAddCombo);
    addressingForm->addRow(QStringLiteral("Response card delivery address"), AddressMemo);
    addressingForm->addRow(QString(), cbUseLines);
    addressingForm->addRow(QString(), cbFirstLineBold);
    auto* addressingButtons = new QHBoxLayout;
    addressingButtons->addWidget(AddressButton);
    addressingButtons->addWidget(abortAddressing);
    addressingForm->addRow(addressingButtons);

    auto* message = new QGroupBox(QStringLiteral(" Print message "), this);
    MessageMemo = named(new QTextEdit(message), "MessageMemo");
    // Rich text is accepted so that pasted formatting survives and is saved with the document.
    MessageMemo->setAcceptRichText(true);
    MessageMemo->setFont(QFont(QStringLiteral("Times New Roman"), 11));
    // The rich-text keys of a word processor: bold, italic and underline of the selection or of
    // what is typed next.
    const auto styleKey = [this](QKeySequence::StandardKey key, auto apply) {
        // Each shortcut acts only while the message box has focus. It builds a format holding just
        // the toggled property, so mergeCurrentCharFormat changes that one property and leaves the
        // rest of the formatting as it was.
        auto* shortcut = new QShortcut(key, MessageMemo, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, MessageMemo, [this, apply] {
            QTextCharFormat format;
            apply(format, MessageMemo->currentCharFormat());
            MessageMemo->mergeCurrentCharFormat(format);
        });
    };
    styleKey(QKeySequence::Bold, [](QTextCharFormat& f, const QTextCharFormat& now) {
        // Any weight above Normal counts as bold and toggles back to Normal; any other weight
        // becomes Bold.
        f.setFontWeight(now.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
    });
    // Italic and underline flip from the format at the cursor.
    styleKey(QKeySequence::Italic, [](QTextCharFormat& f, const QTextCharFormat& now) { f.setFontItalic(!now.fontItalic()); });
    styleKey(QKeySequence::Underline,
             [](QTextCharFormat& f, const QTextCharFormat& now) { f.setFontUnderline(!now.fontUnderline()); });
    MessageCountSpin = cardCount(message, "MessageCountSpin");
    QPushButton* printMessage = namedButton(message, QStringLiteral("PrintMessageButton"), QStringLiteral("Print message"));
    QPushButton* abortMessage = namedButton(message, QStringLiteral("AbortMessageButton"), QStringLiteral("Abort message"));
    QPushButton* save = namedButton(message, QStringLiteral("SaveMessageButton"), QStringLiteral("Save message"));
    QPushButton* retrieve = namedButton(message, QStringLiteral("RetrieveMessageButton"), QStringLiteral("Retrieve message"));
    QPushButton* clear = namedButton(message, QStringLiteral("ClearMessageButton"), QStringLiteral("Clear message"));
    auto* messageLayout = new QVBoxLayout(message);
    messageLayout->addWidget(MessageMemo, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Cards to print..."), message));
    count->addWidget(MessageCountSpin);
    count->addStretch(1);
    messageLayout->addLayout(count);
    auto* messageButtons = new QHBoxLayout;
    for (QPushButton* button : {printMessage, abortMessage, save, retrieve, clear})
        messageButtons->addWidget(button);
    messageLayout->addLayout(messageButtons);

    Printer = new PrinterFontBox(this);
    Printer->SetFont(QFont(QStringLiteral("Times New Roman"), 11));
    Destination = new DestinationGroup(this);

    const auto guarded = [this](auto handler) {
        // Turns a member pointer into a slot that runs the handler through
        // qel::ui::runShowingErrors under Caption.
        return [this, handler] { qel::ui::runShowingErrors(Caption, [this, handler] { (this->*handler)(); }); };
    };
    connect(RetAddCombo, &QComboBox::activated, this, guarded(&TResponseCardsForm::RetAddComboChange));
    connect(AddressButton, &QPushButton::clicked, this, guarded(&TResponseCardsForm::AddressPostcardsClick));
    connect(printMessage, &QPushButton::clicked, this, guarded(&TResponseCardsForm::PrintMessageClick));
    connect(save, &QPushButton::clicked, this, guarded(&TResponseCardsForm::SaveMessageClick));
    connect(retrieve, &QPushButton::clicked, this, guarded(&TResponseCardsForm::RetrieveMessageClick));
    // Clear and the two abort buttons are connected directly. Either abort button simply rejects
    // the dialog.
    connect(clear, &QPushButton::clicked, this, &TResponseCardsForm::ClearMessageClick);
    connect(abortAddressing, &QPushButton::clicked, this, &QDialog::reject);
    connect(abortMessage, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addLayout(stock);
    left->addWidget(addressing);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(message, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Printer);
    layout->addWidget(Destination);
    resize(900, 560);

    // Filled once here, not on each show. The memo starts empty until an address is activated or
    // typed.
    FillReturnAddressList(*RetAddCombo);
    AddressMemo->clear();
}

void TResponseCardsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reapplies the box's current font on every show, then puts focus on the address button.
    Printer->SetFont(Printer->Font());
    AddressButton->setFocus();
}

// Connected to activated, so it runs only on a user's choice, including reselecting the same item,
// and not when code changes the index. The memo is overwritten with the address, one line per memo
// line.
void TResponseCardsForm::RetAddComboChange()
{
    const ReturnAddress address = ReturnAddressOf(RetAddCombo->currentIndex());
    AddressMemo->setPlainText(QStringList(address.begin(), address.end()).join(QLatin1Char('\n')));
}

void TResponseCardsForm::DrawCards(qel::report::ReportCanvas& canvas, Mode mode) const
{
    // The size comes from pointSize(), which Qt gives as -1 for a font set in pixels.
    const CardFont font{Printer->Font().family(), double(Printer->Font().pointSize())};
    // Clamped to 0..2, so the cast always names one of the three feeds.
    const auto feed = CardFeed(std::clamp(PCFeedCombo->currentIndex(), 0, 2));
    if (mode == Mode::Message) {
        // Message cards get the box's plain text split at each newline; its character formatting
        // is not part of the lines.
        const QStringList lines = MessageMemo->toPlainText().split(QLatin1Char('\n'));
        PrintMessageCards(canvas, feed, MessageCountSpin->value(), lines, font);
        return;
    }
    ResponseCardsJob job;
    job.feed = feed;
    job.cards = AddressCountSpin->value();
    // The memo is passed whole, including empty lines, split at newlines.
    job.address = AddressMemo->toPlainText().split(QLatin1Char('\n'));
    job.linesForReturnAddress = cbUseLines->isChecked();
    job.firstLineBold = cbFirstLineBold->isChecked();
    job.font = font;
    PrintResponseCards(canvas, job);
}

// Both modes print landscape and differ only in title and in the mode that DrawCards receives;
// mode is captured by value.
void TResponseCardsForm::run(Mode mode)
{
    qel::report::PageSetup page;
    page.orientation = qel::report::Orientation::Landscape;
    Destination->Run({.caption = Caption,
                      .title = mode == Mode::Message ? QStringLiteral("Postcard message") : QStringLiteral("Response cards"),
                      .page = page},
                     [this, mode](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { DrawCards(canvas, mode); });
}

void TResponseCardsForm::PrintMessageClick() { run(Mode::Message); }
void TResponseCardsForm::AddressPostcardsClick() { run(Mode::Addressing); }

// The dialog proposes PostcardMessage.msg in the data folder. A cancelled dialog does nothing.
// ".msg" is appended unless the name already ends with it in any case, so "notes" becomes
// "notes.msg" while "Notes.MSG" is kept.
void TResponseCardsForm::SaveMessageClick()
{
    const std::optional<QString> path = qel::ui::prompts().chooseSaveFile(
        QStringLiteral("Save message"), FileInFolder(Program().DataPath, QStringLiteral("PostcardMessage.msg")), MessageFilters);
    if (!path)
        return;
    SaveMessage(path->endsWith(QLatin1String(".msg"), Qt::CaseInsensitive) ? *path : *path + QStringLiteral(".msg"));
}

// Starts in the data folder; a cancelled dialog leaves the message untouched.
void TResponseCardsForm::RetrieveMessageClick()
{
    const std::optional<QString> path =
        qel::ui::prompts().chooseOpenFile(QStringLiteral("Retrieve message"), QString(Program().DataPath), MessageFilters);
    if (path)
        LoadMessage(*path);
}

void TResponseCardsForm::ClearMessageClick()
{
    // Also clears the formatting, since the document is emptied.
    MessageMemo->clear();
    MessageMemo->setFocus();
}

// The document is replaced only after ReadMessageFile returns text, and problem is filled for the
// message otherwise.
bool TResponseCardsForm::LoadMessage(const QString& path)
{
    QString problem;
    const std::optional<qel::report::RtfText> text = ReadMessageFile(path, &problem);
    if (!text) {
        qel::ui::prompts().error(Caption, problem);
        return false;
    }
    SetMessageRtf(*MessageMemo->document(), *text);
    return true;
}

bool TResponseCardsForm::SaveMessage(const QString& path)
{
    // WriteMessageFile returns a problem only on failure, and nothing when the file was written.
    if (const std::optional<QString> problem = WriteMessageFile(path, *MessageMemo->document())) {
        qel::ui::prompts().error(Caption, *problem);
        return false;
    }
    return true;
}

} // namespace qel::printing
