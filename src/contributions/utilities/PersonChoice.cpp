/*
 * Holds one person picked through a lookup callback, together with the label that shows them. Pick
 * fills the numbers and the name, and Reset returns to the empty state, which chosen() reports by
 * an individual number below zero.
 */
#include "contributions/utilities/PersonChoice.h"

#include "contributions/utilities/ContribRepairs.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/RowSet.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QLabel>

namespace qel::contributions {

using namespace qel::members;

namespace {

const QString NoName = QStringLiteral("(no name selected)");

} // namespace

PersonChoice::PersonChoice(qel::db::Connection& connection, QLabel* label, const QString& caption)
    : connection_(connection), label_(label), caption_(caption)
{
    label_->setText(NoName);
}

void PersonChoice::Pick(const Finder& find)
{
    // An empty optional means the lookup was cancelled. The previous choice and label stay as they
    // were.
    const std::optional<IndividualLookupResult> found = find();
    if (!found)
        return;
    qel::ui::runShowingErrors(caption_, [&] {
        const auto name = contribrepairs::PersonName(connection_, found->IndivID);
        indivId_ = found->IndivID;
        familyId_ = found->FamilyID;
        // When no name is found, the individual number stands in as text; for example, 1234 shows
        // as "1234".
        name_ = name.value_or(QString::number(found->IndivID));
        label_->setText(name_);
        // The family lookup only warns. The numbers and the name set above are kept even when no
        // family record matches.
        const qel::db::RowSet family(connection_, *qel::core::schema::findTable(QStringLiteral("FamilyRecords")),
                                     qel::db::Filter::where(qel::core::schema::FamilyIdField, qel::db::Op::Equal,
                                                            familyId_));
        if (family.count() == 0)
            qel::ui::prompts().information(caption_, QStringLiteral("Locate failed.\rFamID  = %1\rNameID = %2\rRank   = %3")
                                                         .arg(familyId_)
                                                         .arg(indivId_)
                                                         .arg(found->RankOrder));
    });
}

void PersonChoice::Reset()
{
    indivId_ = -1;
    familyId_ = -1;
    name_.clear();
    label_->setText(NoName);
}

} // namespace qel::contributions
