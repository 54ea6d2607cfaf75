#pragma once

// "Print postcard message or response cards": the same message on a number of pre-stamped
// postcards, or response cards addressed to a chosen address. The message can be kept in
// message files ("*.msg").

#include "printing/stationery/ResponseCards.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace qel::widgets {
class DestinationGroup;
class PrinterFontBox;
}
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QSpinBox;
class QTextEdit;

namespace qel::printing {

class TResponseCardsForm : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Print postcard message or response cards");
    explicit TResponseCardsForm(QWidget* parent = nullptr);

    enum class Mode { Message, Addressing };

    void RetAddComboChange();
    void PrintMessageClick();
    void AddressPostcardsClick();
    void SaveMessageClick();
    void RetrieveMessageClick();
    void ClearMessageClick();
    // Reads a message file into the message box; on failure the box stays as it was and the
    // reason is shown. False then.
    bool LoadMessage(const QString& path);
    bool SaveMessage(const QString& path);

    // What a run of the mode draws.
    void DrawCards(qel::report::ReportCanvas& canvas, Mode mode) const;

    QComboBox* PCSelectionCombo = nullptr;
    QComboBox* PCFeedCombo = nullptr;
    QSpinBox* AddressCountSpin = nullptr;
    QComboBox* RetAddCombo = nullptr;
    QPlainTextEdit* AddressMemo = nullptr;
    QCheckBox* cbUseLines = nullptr;
    QCheckBox* cbFirstLineBold = nullptr;
    QTextEdit* MessageMemo = nullptr;
    QSpinBox* MessageCountSpin = nullptr;
    widgets::PrinterFontBox* Printer = nullptr;
    widgets::DestinationGroup* Destination = nullptr;
    QPushButton* AddressButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void run(Mode mode);
};

} // namespace qel::printing
