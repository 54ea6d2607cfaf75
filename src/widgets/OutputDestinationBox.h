#pragma once

// "Send to": the printer, the screen preview or a PDF file, for the windows that print one thing
// at a time (envelopes, labels). Run() asks for the PDF file's name, runs the report and shows a
// failure. With no printer installed "Printer" is disabled with the reason, the screen preview
// (which prints to a PDF file) is chosen at start and stands in for the printer in a run.

#include "platform/report/ReportRun.h"

#include <QComboBox>

class OutputDestinationBox : public QComboBox {
    Q_OBJECT
public:
    explicit OutputDestinationBox(QWidget* parent = nullptr);

    // Adds "Rich Text Format (RTF)" after the PDF file, for the printouts that may go to a word processor.
    void OfferRtf();

    qel::report::Destination Destination() const;
    void SetDestination(qel::report::Destination destination);
    // The name the PDF file is offered under, without ".pdf"; the report's title when not set.
    void SetFileTitle(const QString& title) { fileTitle_ = title; }
    // The copies the printer makes (one when not set).
    void SetCopies(const qel::report::PrintCopies& copies) { copies_ = copies; }

    // Draws `body` to the chosen destination on `page` (with `printer` for the printer and the
    // preview, the session's choice when not given). Nothing happens when the PDF file choice is
    // cancelled. A failure is shown under `caption`.
    qel::report::RunResult Run(const QString& caption, const QString& title, const qel::report::PageSetup& page,
                               const qel::report::ReportRun::Body& body,
                               const std::optional<qel::report::PrinterChoice>& printer = std::nullopt);

    // The same for a window that offers the destinations its own way; `preview`, when given, shows
    // the pages in place of the preview window. A file is offered as `fileTitle` in the home folder,
    // or where `fileTitle` says when it is a whole path.
    static qel::report::RunResult RunTo(qel::report::Destination destination, const QString& caption, const QString& title,
                                        const QString& fileTitle, const qel::report::PageSetup& page,
                                        const qel::report::ReportRun::Body& body,
                                        const std::optional<qel::report::PrinterChoice>& printer = std::nullopt,
                                        const qel::report::ReportRun::PreviewHandler& preview = {},
                                        const qel::report::PrintCopies& copies = {});

private:
    QString fileTitle_;
    qel::report::PrintCopies copies_;
};
