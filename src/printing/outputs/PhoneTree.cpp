/*
 * Writes a comma-separated export with a header line. Each row of the run gives the person's name
 * line, e-mail and household home phone, as ShownPhone allows given confidentiality and the phone
 * override choice. Lines end in CR LF.
 */
#include "printing/outputs/PhoneTree.h"

#include "core/schema/CommonNames.h"
#include "printing/outputs/ExportFile.h"
#include "printing/outputs/PrintRunContext.h"

#include "platform/text/CsvField.h"

namespace qel::printing {

using qel::core::schema::IndivIdField;
using qel::text::CsvField;

void ExportPhoneTree(PrintRunContext& run)
{
    const QString lineEnd = QStringLiteral("\r\n");
    WriteExport(
        run, QStringLiteral("Name,E-Mail,Phone") + lineEnd,
        [&run, &lineEnd] {
            const qint32 familyId = run.RowInt(QStringLiteral("Family ID Num"));
            const PersonRow* person = run.lookups().person(familyId, run.RowInt(IndivIdField));
            const FamilyAddressRow* family = run.lookups().family(familyId);
            // A row whose person or family is not found gives an empty ExportEntry.
            if (!person || !family)
                return ExportEntry{};
            // This fills run.CurrentNameLine, which the entry's first field and its second member
            // use.
            run.BuildPersonNameLine();
            return ExportEntry{CsvField(run.CurrentNameLine) + QLatin1Char(',') + CsvField(person->name.email)
                                   + QLatin1Char(',')
                                   + CsvField(ShownPhone(family->homePhone, family->homePhoneConfidential,
                                                         run.choices().directory.overridePhones))
                                   + lineEnd,
                               run.CurrentNameLine,
                               {}};
        },
        QStringLiteral("Save Phone Tree file as..."));
}

} // namespace qel::printing
