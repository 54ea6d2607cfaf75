#pragma once

// "Output Options": where a printout goes (the printer, the screen preview, a PDF file and, where
// offered, an RTF file) and, for the printer, how many copies and whether collated, asked before
// it is drawn, for the windows that print a list at the press of one button.

#include "platform/report/ReportRun.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QSpinBox;

namespace qel::widgets {

class DestinationGroup;

class TOutputOptionsForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TOutputOptionsForm)

public:
    // `offerRtf` adds the RTF file to the destinations.
    explicit TOutputOptionsForm(QWidget* parent = nullptr, bool offerRtf = false);

    DestinationGroup* Destination = nullptr;
    QSpinBox* Copies = nullptr;
    QCheckBox* Collate = nullptr;

    qel::report::PrintCopies ChosenCopies() const;

    // Asks for the destination and draws `body` there on `page`; `fileTitle` names the PDF file
    // offered, `previewTitle` the preview's window (empty: "Report Preview"). Nothing is drawn
    // when the user cancels. `offerRtf` adds the RTF file to the destinations.
    static std::optional<qel::report::RunResult> Print(QWidget* parent, const QString& fileTitle,
                                                       const qel::report::PageSetup& page,
                                                       const qel::report::ReportRun::Body& body,
                                                       const QString& previewTitle = {}, bool offerRtf = false);
};

} // namespace qel::widgets
