#pragma once

// The " Printer " box of the report windows: the printer printing uses now ("No printers
// installed!" when there is none) with "&Select" for the printer set-up, and the printer font as
// its caption ("Times New Roman, 12pt ") with "&Fonts" for the font dialog. The font starts as
// Times New Roman of 12 points.

#include <QFont>
#include <QGroupBox>

class QGridLayout;
class QLineEdit;

class PrinterFontBox : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY(PrinterFontBox)

public:
    explicit PrinterFontBox(QWidget* parent = nullptr);

    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font);
    // Shows the printer printing uses now.
    void ShowPrinter();

    void PrinterSelectButtonClick();
    void FontSelectButtonClick();

    // Below the printer and the font, a row for the window's own controls.
    QGridLayout* Grid() const { return grid_; }

    QLineEdit* PrinterEdit = nullptr;
    QLineEdit* FontEdit = nullptr;

private:
    QGridLayout* grid_ = nullptr;
    QFont font_;
};
