#pragma once

// The printouts of the organizations window: mailing labels (2 up, 3 up, dot matrix), address and
// response postcards, envelopes, the full-information list, and the mail-merge file.

#include "members/envelopes/AddressSheets.h"
#include "platform/report/OutputResult.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qel::db {
class Dataset;
}
namespace qel::report {
class ReportCanvas;
}
namespace qel::ui {
enum class Answer;
}

namespace qel::members {

struct OrgRow {
    QString name, type, contact, address, city, state, zip, dpbc, phone, fax, extension, membershipStatus, email;
    bool getsNewsletter = false;
    bool emailOk = false;
    bool includeInDirectory = false;
    std::optional<QDate> entryDate;
    std::optional<QDate> renewalDate;

    // Name, the contact when there is one, the street (also when empty), "City ST Zip".
    QStringList AddressLines() const;
};

// Every row of a selection, in its order.
std::vector<OrgRow> ReadOrgRows(qel::db::Dataset& selection);

void PrintOrgMailingLabels(qel::report::ReportCanvas& canvas, const std::vector<OrgRow>& rows, LabelStock stock,
                           double offsetLeft, double offsetTop, const SheetLoop& loop = {});

// Address postcards carry the return address above and the organization below; response
// postcards the other way round.
void PrintOrgPostcards(qel::report::ReportCanvas& canvas, const std::vector<OrgRow>& rows, bool response,
                       const ReturnAddress& returnAddress, const SheetLoop& loop = {});

// With `askEach`, each envelope is asked for first: Yes prints it, No skips it, Cancel ends the run.
void PrintOrgEnvelopes(qel::report::ReportCanvas& canvas, const std::vector<OrgRow>& rows, const qel::core::tEnvDef& layout,
                       const std::optional<ReturnAddress>& returnAddress,
                       const std::function<qel::ui::Answer(const OrgRow&)>& askEach, const SheetLoop& loop = {});

void PrintOrgFullInformation(qel::report::ReportCanvas& canvas, const std::vector<OrgRow>& rows, const QDate& today,
                             const SheetLoop& loop = {});

// The mail-merge file: a header line and one line of six quoted fields per organization (quotes
// inside a field doubled), lines ending in CR LF, in the ANSI code page. The file is replaced only
// when it was written whole.
QByteArray OrgMailMergeBytes(const std::vector<OrgRow>& rows);
qel::report::OutputResult WriteOrgMailMerge(const QString& path, const std::vector<OrgRow>& rows);

} // namespace qel::members
