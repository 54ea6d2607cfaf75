#pragma once

// " Printer Information " of the stationery windows (return-address labels and envelopes,
// postcard messages and response cards): the printer box, "%s on %s" or "No printers
// installed!", a button that chooses the printer and keeps the font size across the change, and,
// where the window has one, "&Fonts" with the font box.

#include "core/settings/tFontSpec.h"

#include <QFont>
#include <QGroupBox>

#include <functional>
#include <optional>

class QLineEdit;

class PrinterFontBox : public QGroupBox {
    Q_OBJECT
public:
    PrinterFontBox(const QString& title, const QString& selectCaption, bool withFonts, QWidget* parent);

    const qel::core::tFontSpec& PrinterFont() const { return font_; }
    void SetPrinterFont(const qel::core::tFontSpec& font);

    // The printer box from the session's printer.
    void ShowPrinter();
    void SelectPrinterClick();
    void FontsClick();

    // The font dialog (tests answer it): the chosen font, nothing on Cancel.
    std::function<std::optional<QFont>(const QFont& current)> ChooseFont;

    QLineEdit* PrinterEdit = nullptr;
    QLineEdit* FontEdit = nullptr;

private:
    qel::core::tFontSpec font_{QStringLiteral("Times New Roman"), 12, 0};
};

// The printer as the stationery windows show it: "<printer> on <where it is>", or "No printers
// installed!".
QString PrinterBoxText();
