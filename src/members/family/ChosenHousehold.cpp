/*
 * Moves a family table to a chosen household and reads the families and people tables again so
 * windows show current rows. ShowChosenHousehold runs the locate under runShowingErrors, and a
 * failure there returns false with no further prompt.
 */
#include "members/family/ChosenHousehold.h"

#include "core/schema/CommonNames.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

namespace qel::members {

using namespace qel::core;

bool ShowChosenHousehold(qel::db::Table& families, qint32 familyId, const QString& caption)
{
    bool found = false;
    if (!qel::ui::runShowingErrors(caption, [&] { found = families.locate({schema::FamilyIdField}, {familyId}); }))
        return false;
    if (!found) {
        // The name comes from whatever row the table still stands on after the failed locate;
        // without a record the second sentence is left out.
        const QString shown = families.hasRecord() ? families.value(QStringLiteral("Family Name")).toString() : QString();
        qel::ui::prompts().information(
            caption, QStringLiteral("The family chosen (number %1) is not in the data file: another workstation may "
                                    "have deleted it or moved it elsewhere.%2")
                         .arg(familyId)
                         .arg(shown.isEmpty() ? QString()
                                              : QStringLiteral("\r\rThe window stays on \"%1\".").arg(shown)));
    }
    return found;
}

// Families are refreshed before people; a closed table is skipped.
void ReadHouseholdsAgain(qel::db::Table& families, qel::db::Table& people)
{
    // The people follow the families only when the household changes: they are read again too.
    for (qel::db::Table* table : {&families, &people})
        if (table->isOpen())
            table->refresh();
}

} // namespace qel::members
