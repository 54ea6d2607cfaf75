/*
 * A group box with two read-only lines, the current printer and the chosen font, each with a
 * button beside it in a grid. The font itself lives in font_, and SetFont keeps FontEdit showing
 * its caption. ChooseFont starts as a modal font dialog and can be replaced, e.g. by a test. The
 * printer line is read again from the session's current printer after construction and after each
 * printer set-up.
 */
#include "widgets/PrinterFontBox.h"

#include "platform/report/PrinterChoice.h"
#include "platform/report/PrinterSetup.h"
#include "platform/ui/FontCaption.h"
#include "platform/ui/NamedWidget.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qel::widgets {

using qel::ui::named;
using qel::ui::namedButton;

PrinterFontBox::PrinterFontBox(QWidget* parent, const QString& title, const QString& selectCaption, bool withFonts)
    : QGroupBox(title, parent)
{
    setObjectName(QStringLiteral("PrinterFontBox"));
    // An empty optional on Cancel lets FontSelectButtonClick keep the current font.
    ChooseFont = [this](const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, this);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    PrinterEdit = named(new QLineEdit(this), "PrinterEdit");
    FontEdit = named(new QLineEdit(this), "FontEdit");
    PrinterEdit->setReadOnly(true);
    FontEdit->setReadOnly(true);
    // The whole caption of a styled font shows.
    FontEdit->setMinimumWidth(FontEdit->fontMetrics().horizontalAdvance(QStringLiteral("Times New Roman, 12pt Bold Italic")));
    QPushButton* selectPrinter = namedButton(this, QStringLiteral("PrinterSelectButton"), selectCaption);
    connect(selectPrinter, &QPushButton::clicked, this, &PrinterFontBox::PrinterSelectButtonClick);
    // The grid is the box's layout: printer in row 0, font in row 1, and column 0 takes the spare
    // width.
    grid_ = new QGridLayout(this);
    grid_->addWidget(PrinterEdit, 0, 0);
    grid_->addWidget(selectPrinter, 0, 1);
    if (withFonts) {
        QPushButton* selectFont = namedButton(this, QStringLiteral("FontSelectButton"), QStringLiteral("&Fonts"));
        connect(selectFont, &QPushButton::clicked, this, &PrinterFontBox::FontSelectButtonClick);
        grid_->addWidget(FontEdit, 1, 0);
        grid_->addWidget(selectFont, 1, 1);
    } else {
        // Without fonts FontEdit is still made but hidden and kept out of the grid, so SetFont
        // below still has a line to write to.
        FontEdit->hide();
    }
    grid_->setColumnStretch(0, 1);
    ShowPrinter();
    // Every box starts on Times New Roman of 12 points until the window sets its own.
    SetFont(QFont(QStringLiteral("Times New Roman"), 12));
}

void PrinterFontBox::SetFont(const QFont& font)
{
    font_ = font;
    // The caption reflects family, size, bold, italic and underline, nothing else of the font.
    FontEdit->setText(qel::ui::FontCaption(font_.family(), font_.pointSize(), font_.bold(), font_.italic(),
                                           font_.underline()));
}

void PrinterFontBox::ShowPrinter()
{
    PrinterEdit->setText(qel::report::currentPrinterText());
}

void PrinterFontBox::PrinterSelectButtonClick()
{
    // The font is the box's own, so a printer change leaves its size as chosen.
    qel::report::choosePrinterForSession(this);
    // The printer line is read again after the set-up, whatever the user chose in it.
    ShowPrinter();
}

void PrinterFontBox::FontSelectButtonClick()
{
    // Cancel returns nothing, and the font stays as it was.
    if (const std::optional<QFont> chosen = ChooseFont(font_))
        SetFont(*chosen);
}

} // namespace qel::widgets
