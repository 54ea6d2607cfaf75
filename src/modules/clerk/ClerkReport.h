#pragma once

// The printouts of the clerk reports window: the basic and abbreviated forms with their summary
// page and address change report, the incoming name preview and the denominational form. One
// ClerkReport prints one run from what GatherClerkReport read, drawing on the run's canvas and
// reporting its progress to the window's status panels.

#include "modules/clerk/ClerkGathering.h"
#include "platform/report/TabStop.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <initializer_list>

namespace qel::widgets {
class PrintStatusDisplay;
}

namespace qel::report {
class ReportCanvas;
class ReportRun;
} // namespace qel::report

namespace qel::modules {

enum class ClerkOutputForm : int { Basic = 0, Abbreviated = 1, Denominational = 2, IncomingPreview = 3 };

struct ClerkReportChoices {
    ClerkOutputForm form = ClerkOutputForm::Basic;
    QString title;               // of the summary page
    QString reportAddressText;   // what the "Report Address" box shows
    std::array<QString, 4> reportAddress;
    bool summary = true;
    bool incoming = true;
    bool outgoing = true;
    bool addressChanges = true;
    bool lastNameFirst = false;
    int shadePercent = 0;        // odd rows of the denominational tables
    QDate start;
    QDate end;
    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 12;
};

class ClerkReport {
public:
    ClerkReport(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run, const ClerkGathering& data,
                const ClerkReportChoices& choices, widgets::PrintStatusDisplay& display);

    // The printed width of a text in the current font, for the dot leaders; the canvas's by default.
    std::function<double(const QString&)> TextWidth;

    // The print event: the chosen output form from page 1.
    void Print();

    void PrintBasicReport();
    void PrintAbbreviatedReport();
    void PrintJoiningReceivedPreview();
    void PrintDenominationalReport();
    void PrintSummaryInformation();
    void PrintAddressChangeReport();

    int PageNumber() const { return pageNumber_; }

private:
    enum class HeaderKind { Incoming, Outgoing, AddressChanges };
    static inline const QString IncomingStatus = QStringLiteral("  Incoming Names...");
    static inline const QString OutgoingStatus = QStringLiteral("  Outgoing Names...");

    // Page mechanics.
    void SetInitialPageValues();
    void SetInitialGaugeAndPageValues();
    void ForceNewPage();
    void CheckLinesLeft();
    void centred(const QString& text, bool bold = false);
    void emptyLines(int count);
    bool keepGoing();
    // One more row printed: the count panel, and the gauge every `every` rows.
    void countRow(int every);
    void finishGauge(int total);

    // Basic and abbreviated forms.
    void setTabs(std::initializer_list<qel::report::TabStop> tabs);
    void memberFormStart();
    void sectionStart(HeaderKind kind, std::initializer_list<qel::report::TabStop> tabs, qint32 count,
                      const QString& status, const QString& caption);
    void abbreviatedRow(const QString& name, const QString& afterName, int gaugeEvery);
    void sectionHeading(const QString& caption);
    void sectionClosing(const QString& caption, bool anotherFollows);
    // One person of the basic form: the name with `afterName`, the dated first address line, the
    // birth date, the city line and the phone.
    void basicRow(const QString& name, const QString& afterName, const QString& dateCaption, const QDate& date,
                  const ClerkAddress& address, const QDate& birth, int gaugeEvery);
    QString incomingName(const ClerkIncoming& row) const;
    QString outgoingName(const ClerkOutgoing& row) const;
    QString period(const QString& joiner) const;

    // Denominational form.
    void denominationalPageBreak();
    void doubleRule();
    void namesTableHeading(const QString& heading);
    QString tableAddress(const ClerkAddress& address) const;
    void addressChangesHeading();
    void shadeRow(int row);
    // One shaded table of names, a row a line, breaking pages with `moreLine` and the heading again.
    void namesTable(const QString& heading, const QString& moreLine, const QString& status, qint32 count, int gaugeEvery,
                    const std::function<QString(int)>& lineAt);

    qel::report::ReportCanvas& canvas_;
    qel::report::ReportRun& run_;
    const ClerkGathering& data_;
    const ClerkReportChoices& choices_;
    widgets::PrintStatusDisplay& display_;
    HeaderKind headerKind_ = HeaderKind::Incoming;
    int pageNumber_ = 1;
    int printed_ = 0;
    int progress_ = 0;
};

} // namespace qel::modules
