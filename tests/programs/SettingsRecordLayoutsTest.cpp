/*
 * Checks that the fields and captions of each settings record that a window saves field by field
 * agree with each other. Each record pairs its file name with its layout view, and LayoutProblems
 * reports any disagreement as a list of problem lines. The file name only labels a failure.
 */
#include "contributions/state/tAccConPrintParms.h"
#include "contributions/state/tStatementsPrintParms.h"
#include "core/settings/TPreferences.h"
#include "modules/clerk/tArcPrintParms.h"
#include "modules/clerk/tClerkPrintParms.h"
#include "platform/text/RecordLayout.h"
#include "printing/params/tPrintParms.h"
#include "printing/stationery/ReturnLabels.h"

#include <gtest/gtest.h>

namespace {

struct SettingsRecord {
    // Streamed ahead of the problem list so that a failure names the record it belongs to.
    const char* file;
    qel::text::LayoutView layout;
};

// Every settings record that a window saves field by field.
const SettingsRecord Records[] = {
    {qel::core::TPreferences::FileTitle, qel::core::PreferencesLayout.view()},
    {qel::printing::tPrintParms::DefaultFileName, qel::printing::PrintParmsLayout.view()},
    {qel::printing::LabelOffsetsFileName, qel::printing::LabelOffsetsLayout.view()},
    {qel::contributions::tStatementsPrintParms::FileName, qel::contributions::StatementsPrintParmsLayout.view()},
    {qel::contributions::tAccConPrintParms::FileName, qel::contributions::AccConPrintParmsLayout.view()},
    {qel::modules::tClerkPrintParms::FileName, qel::modules::ClerkPrintParmsLayout.view()},
    {qel::modules::tArcPrintParms::FileName, qel::modules::ArcPrintParmsLayout.view()},
};

} // namespace

TEST(SettingsRecordLayouts, EachRecordsFieldsAndCaptionsAgree)
{
    // EXPECT does not stop the loop, so every record is checked and reported even after one fails.
    for (const SettingsRecord& record : Records) {
        // An empty list means the layout passes; each problem found is printed on its own line
        // below the file name.
        const QStringList problems = qel::text::LayoutProblems(record.layout);
        EXPECT_TRUE(problems.isEmpty()) << record.file << ":\n" << problems.join('\n').toStdString();
    }
}
