// The print column of the print-names window, bound to the model's controls of the same names:
// the printer and font, the " Destination " group, the status row, Abort and Begin.
#include "printing/window/TPrintNamesForm.h"

#include "printing/names/FontEditText.h"
#include "printing/names/PrintNamesControls.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace qel::printing {

using namespace qel::widgets;

namespace {

// The model's destination group in the order of its values, with the column's choice of each.
struct DestinationButton {
    const QString& name;
    DestinationGroup::Choice choice;
};
constexpr std::array<DestinationButton, 4> ModelDestinations{{
    {pn::rbPrinter, DestinationGroup::Choice::Printer},
    {pn::rbScreen, DestinationGroup::Choice::Screen},
    {pn::rbDisk, DestinationGroup::Choice::Disk},
    {pn::rbPdf, DestinationGroup::Choice::Pdf},
}};

// The font FontEdit shows; Times New Roman of 12 points where it names none.
QFont shownFont(const QString& text)
{
    const std::optional<FontEditText> shown = ParseFontEditText(text);
    if (!shown)
        return QFont(QStringLiteral("Times New Roman"), 12);
    QFont font;
    font.setFamily(shown->family);
    font.setPointSize(qMax(1, shown->pointSize));
    font.setBold(shown->bold);
    font.setItalic(shown->italic);
    font.setUnderline(shown->underline);
    return font;
}

} // namespace

void TPrintNamesForm::buildPrintColumn(QWidget* page)
{
    Column = new PrintColumn(page, {.progressName = "ProgBar",
                                    .abortName = "AbortButton",
                                    .buttons = {.disk = true}});
    // The printer box's own buttons choose; its edits tell the model, which keeps the font.
    bindEdit(Column->Printer->PrinterEdit);
    connect(Column->Printer->FontEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!refreshing_)
            model_.form().setText(pn::FontEdit, text);
    });
    // The destinations stand one above the other, beside the window's check boxes.
    if (auto* row = qobject_cast<QBoxLayout*>(Column->Destination->layout()))
        row->setDirection(QBoxLayout::TopToBottom);
    const auto buttons = Column->Destination->findChildren<QRadioButton*>();
    for (QRadioButton* b : buttons)
        connect(b, &QAbstractButton::clicked, this,
                [this, name = b->objectName()] { act([this, &name] { model_.form().click(name); }); });
    Column->Status.progress->setTextVisible(false);
    others_.insert(Column->Begin->objectName(), Column->Begin);
    connect(Column->Begin, &QPushButton::clicked, this, [this] { act([this] { BeginPrintingButtonClick(); }); });
}

void TPrintNamesForm::refreshPrintColumn()
{
    const FormState& f = model_.form();
    // Shown through the box, so that its font dialog starts from the font shown.
    if (const QString font = f.editText(pn::FontEdit); Column->Printer->FontEdit->text() != font)
        Column->Printer->SetFont(shownFont(font));
    DestinationGroup* destination = Column->Destination;
    for (const DestinationButton& b : ModelDestinations) {
        const QString& name = b.name;
        destination->findChild<QRadioButton*>(name)->setEnabled(f.enabled(name));
    }
    // Choose, not tick: a "Printer" that is not installed shows "Screen" and is kept as chosen.
    if (const std::optional<int> value = f.groupValue(pn::Destination))
        if (destination->SavedChoice() != ModelDestinations.at(size_t(*value)).choice)
            destination->Choose(ModelDestinations.at(size_t(*value)).choice);
}

} // namespace qel::printing
