#pragma once

// The mailings of the learning window to the people of one experience: labels (2-up, 3-up, dot
// matrix), envelopes and the name, address and phone list. The address block follows the address
// priority and the phone list the phone set of the saved print-names parameters.

#include "members/envelopes/AddressSheets.h"
#include "printing/outputs/PrintRunChoices.h"
#include "printing/text/PrintedPhones.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qel::db {
class Connection;
}
namespace qel::report {
class ReportCanvas;
}
namespace qel::core {
class tEnvDef;
}

namespace qel::modules {

struct NameLearningRow;

// A family's address as the learning mailings print it (`GetCorrectAddress`).
struct LearningAddress {
    QString address1, address2, city, state, zip, deliveryPoint;
    bool domestic = true;
    QString intlAddress;  // for an international family (domestic false)
};
LearningAddress GetCorrectAddress(qel::db::Connection& connection, qint32 familyId, printing::AddressPriority mode);

// The address priority and the phone set of the saved print-names parameters of the data folder
// (residence and the standard phones when none are saved).
struct PrintNamesAddressing {
    printing::AddressPriority priority = printing::AddressPriority::Residence;
    bool allPhones = false;
};
PrintNamesAddressing SavedPrintNamesAddressing(const QString& dataFolder);

// The phones of a person as the name/phone list prints them.
struct LearningPhones {
    QString home, work, fax, cell, pager, other, otherLabel;
};
LearningPhones ProcessPhones(qel::db::Connection& connection, qint32 familyId, qint32 indivId, printing::AreaCodeMode mode,
                             const QString& defaultAreaCode);

// Lines one entry of the name/phone list needs: 6 with all phones, else 4 with a second address
// line, 3 with a first, 2 otherwise.
int LinesNeeded(bool allPhones, const LearningAddress& address);

// Everything the three mailings share.
struct MailingSettings {
    QString headline;
    printing::AddressPriority priority = printing::AddressPriority::Residence;
    std::function<bool()> keepGoing = [] { return true; };
    std::function<void(int done, int total)> progress = [](int, int) {};
};

// The label lines of each person: the headline (when given), the name and the address; an
// international address is wrapped within `wrapWidth` inches in the canvas's font.
void PrintLearningLabels(qel::report::ReportCanvas& canvas, qel::db::Connection& connection,
                         const QList<NameLearningRow>& people, members::LabelStock stock, double offsetLeft, double offsetTop,
                         const MailingSettings& settings);
// One envelope a person by the envelope layout; `askEach`, when given, is asked "Print envelope
// for <name>" (Yes prints, No skips, Cancel ends the run).
void PrintLearningEnvelopes(qel::report::ReportCanvas& canvas, qel::db::Connection& connection,
                            const QList<NameLearningRow>& people, const qel::core::tEnvDef& layout,
                            const std::optional<members::ReturnAddress>& returnAddress,
                            const std::function<qel::ui::Answer(const QString& name)>& askEach,
                            const MailingSettings& settings);
void PrintNameAddressPhone(qel::report::ReportCanvas& canvas, qel::db::Connection& connection,
                           const QList<NameLearningRow>& people, printing::AreaCodeMode areaCodes, const QString& defaultAreaCode,
                           bool allPhones, const MailingSettings& settings);

} // namespace qel::modules
