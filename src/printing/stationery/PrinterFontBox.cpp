/*
 * A group box that shows the session's printer and, optionally, a font caption, with buttons to
 * choose either. The font lives in font_ as a tFontSpec; SetPrinterFont stores it and refreshes
 * the caption, and FontsClick converts it to a QFont for ChooseFont and back. SelectPrinterClick
 * changes the session printer through the printer chooser, then shows the new printer with the
 * font unchanged.
 */
#include "printing/stationery/PrinterFontBox.h"

#include "platform/report/PrinterChoice.h"
#include "platform/report/PrinterSetup.h"
#include "platform/ui/FontCaption.h"
#include "platform/ui/NamedWidget.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPrinterInfo>

using qel::core::tFontSpec;
using qel::ui::named;
using qel::ui::namedButton;

QString PrinterBoxText()
{
    const QString name = qel::report::currentPrinterName();
    // An empty current printer name means there is no printer at all.
    if (name.isEmpty())
        return QStringLiteral("No printers installed!");
    const QString location = QPrinterInfo::printerInfo(name).location();
    // The location is left out when empty: "Laser" alone, or "Laser on Hall" when a location is
    // known.
    return location.isEmpty() ? name : QStringLiteral("%1 on %2").arg(name, location);
}

PrinterFontBox::PrinterFontBox(const QString& title, const QString& selectCaption, bool withFonts, QWidget* parent)
    : QGroupBox(title, parent)
{
    setObjectName(QStringLiteral("PrinterInformationBox"));
    // The default chooser is the modal font dialog, with Cancel giving nothing; tests replace it.
    ChooseFont = [this](const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, this, QStringLiteral("Font"));
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    auto* grid = new QGridLayout(this);
    QPushButton* select = namedButton(this, QStringLiteral("SelectPrinterButton"), selectCaption);
    PrinterEdit = named(new QLineEdit(this), "PrinterEdit");
    PrinterEdit->setReadOnly(true);
    grid->addWidget(select, 0, 0);
    grid->addWidget(PrinterEdit, 0, 1);
    connect(select, &QPushButton::clicked, this, &PrinterFontBox::SelectPrinterClick);
    FontEdit = named(new QLineEdit(this), "FontEdit");
    FontEdit->setReadOnly(true);
    // Without fonts the FontEdit still exists but stays hidden, so SetPrinterFont can always write
    // its caption.
    if (withFonts) {
        QPushButton* fonts = namedButton(this, QStringLiteral("FontsButton"), QStringLiteral("&Fonts"));
        grid->addWidget(fonts, 1, 0);
        grid->addWidget(FontEdit, 1, 1);
        connect(fonts, &QPushButton::clicked, this, &PrinterFontBox::FontsClick);
    } else {
        FontEdit->hide();
    }
    grid->setColumnStretch(1, 1);
    ShowPrinter();
    // Shows the default caption for Times New Roman, 12 points, no style.
    SetPrinterFont(font_);
}

void PrinterFontBox::SetPrinterFont(const tFontSpec& font)
{
    font_ = font;
    FontEdit->setText(qel::ui::FontCaption(font.Name, font.PointSize, font.Style & tFontSpec::fsBold,
                                           font.Style & tFontSpec::fsItalic, font.Style & tFontSpec::fsUnderline));
}

void PrinterFontBox::ShowPrinter()
{
    PrinterEdit->setText(PrinterBoxText());
}

void PrinterFontBox::SelectPrinterClick()
{
    // The printer's own font size must not replace the one chosen here.
    const tFontSpec kept = font_;
    qel::report::choosePrinterForSession(this);
    ShowPrinter();
    SetPrinterFont(kept);
}

void PrinterFontBox::FontsClick()
{
    // The QFont is built from the stored spec so the dialog opens on the current choice.
    QFont current(font_.Name, font_.PointSize);
    current.setBold(font_.Style & tFontSpec::fsBold);
    current.setItalic(font_.Style & tFontSpec::fsItalic);
    current.setUnderline(font_.Style & tFontSpec::fsUnderline);
    const std::optional<QFont> chosen = ChooseFont(current);
    if (!chosen)
        return;
    // Only bold, italic and underline go back into the style bits; any other font property is not
    // kept.
    quint8 style = 0;
    if (chosen->bold())
        style |= tFontSpec::fsBold;
    if (chosen->italic())
        style |= tFontSpec::fsItalic;
    if (chosen->underline())
        style |= tFontSpec::fsUnderline;
    // QFont::pointSize gives whole points, and -1 for a pixel-sized font, which is stored as it
    // is.
    SetPrinterFont(tFontSpec{chosen->family(), qint32(chosen->pointSize()), style});
}
