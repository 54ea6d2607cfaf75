#pragma once

// The printer box of the report and stationery windows: the printer printing uses now ("<printer>
// on <where it is>", or "No printers installed!") with a button for the printer set-up, and, where
// the window has one, the printer font as its caption ("Times New Roman, 12pt ") with "&Fonts" for
// the font dialog. Choosing another printer keeps the font. The font starts as Times New Roman of
// 12 points.

#include <QFont>
#include <QGroupBox>

#include <functional>
#include <optional>

class QGridLayout;
class QLineEdit;

namespace qel::widgets {

class PrinterFontBox : public QGroupBox {
    Q_OBJECT
    Q_DISABLE_COPY(PrinterFontBox)

public:
    explicit PrinterFontBox(QWidget* parent, const QString& title = QStringLiteral(" Printer "),
                            const QString& selectCaption = QStringLiteral("&Select"), bool withFonts = true);

    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font);
    // Shows the printer printing uses now.
    void ShowPrinter();

    void PrinterSelectButtonClick();
    void FontSelectButtonClick();

    // The font dialog (tests answer it): the chosen font, nothing on Cancel.
    std::function<std::optional<QFont>(const QFont& current)> ChooseFont;

    // Below the printer and the font, a row for the window's own controls.
    QGridLayout* Grid() const { return grid_; }

    QLineEdit* PrinterEdit = nullptr;
    QLineEdit* FontEdit = nullptr;

private:
    QGridLayout* grid_ = nullptr;
    QFont font_;
};

} // namespace qel::widgets
