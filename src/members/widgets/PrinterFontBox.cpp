/*
 * Shows the chosen printer and report font read-only, with a button to change each. font_ holds
 * the font, and SetFont keeps it and its caption in step; the Fonts button changes it through the
 * font dialog. The printer line is filled only by ShowPrinter, which the constructor does not
 * call, so it stays empty until ShowPrinter is called or Select is pressed.
 */
#include "members/widgets/PrinterFontBox.h"

#include "platform/report/PrinterChoice.h"
#include "platform/report/PrinterSetup.h"
#include "platform/ui/FontCaption.h"
#include "platform/ui/NamedWidget.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

using qel::ui::named;
using qel::ui::namedButton;

PrinterFontBox::PrinterFontBox(QWidget* parent) : QGroupBox(QStringLiteral(" Printer "), parent)
{
    setObjectName(QStringLiteral("PrinterFontBox"));
    PrinterEdit = named(new QLineEdit(this), "PrinterEdit");
    FontEdit = named(new QLineEdit(this), "FontEdit");
    PrinterEdit->setReadOnly(true);
    FontEdit->setReadOnly(true);
    // The whole caption of a styled font shows.
    FontEdit->setMinimumWidth(FontEdit->fontMetrics().horizontalAdvance(QStringLiteral("Times New Roman, 12pt Bold Italic")));
    QPushButton* selectPrinter = namedButton(this, QStringLiteral("PrinterSelectButton"), QStringLiteral("&Select"));
    QPushButton* selectFont = namedButton(this, QStringLiteral("FontSelectButton"), QStringLiteral("&Fonts"));
    connect(selectPrinter, &QPushButton::clicked, this, &PrinterFontBox::PrinterSelectButtonClick);
    connect(selectFont, &QPushButton::clicked, this, &PrinterFontBox::FontSelectButtonClick);
    grid_ = new QGridLayout(this);
    grid_->addWidget(PrinterEdit, 0, 0);
    grid_->addWidget(selectPrinter, 0, 1);
    grid_->addWidget(FontEdit, 1, 0);
    grid_->addWidget(selectFont, 1, 1);
    // The box starts with Times New Roman at 12 pt.
    SetFont(QFont(QStringLiteral("Times New Roman"), 12));
}

void PrinterFontBox::SetFont(const QFont& font)
{
    font_ = font;
    FontEdit->setText(qel::ui::FontCaption(font_.family(), font_.pointSize(), font_.bold(), font_.italic(),
                                           font_.underline()));
}

void PrinterFontBox::ShowPrinter()
{
    PrinterEdit->setText(qel::report::currentPrinterText());
}

void PrinterFontBox::PrinterSelectButtonClick()
{
    qel::report::choosePrinterForSession(this);
    // The printer line is refreshed after the printer choice, whatever the user did there.
    ShowPrinter();
}

void PrinterFontBox::FontSelectButtonClick()
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, font_, this);
    // A cancelled dialog keeps font_, and setting it again only rewrites the same caption.
    SetFont(ok ? font : font_);
}
