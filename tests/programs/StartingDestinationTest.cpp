// With a printer installed, each window that prints one thing at a time starts on the place it
// always started on: the envelope and label windows on "Printer", the profile, the child registry
// and the response cards on "Screen".
#include "members/MembersDataModule.h"

#include "members/childregistry/TChildRegistryForm.h"
#include "members/envelopes/TEnvelopeDefinitionForm.h"
#include "members/envelopes/TPrintSingleEnvForm.h"
#include "members/profile/TPrintProfileForm.h"
#include "platform/report/PrinterChoice.h"
#include "printing/stationery/TPrintRetEnvForm.h"
#include "printing/stationery/TPrintReturnLabelsForm.h"
#include "printing/stationery/TResponseCardsForm.h"
#include "widgets/DestinationGroup.h"

#include <QRadioButton>

#include <functional>

using namespace qel::printing;
using namespace qel::widgets;
using namespace qel::members;

namespace {

using Choice = DestinationGroup::Choice;

// Adds nothing to MembersDataModuleTest and serves only as the parameterized fixture for the
// database backend.
class StartingDestinationTest : public MembersDataModuleTest {};

TEST_P(StartingDestinationTest, EachWindowStartsWhereItAlwaysDidAndOffersAPdfFile)
{
    // Stops the whole test when no printer is reported, since every check below expects the
    // Printer option to be enabled.
    ASSERT_TRUE(qel::report::printerInstalled());
    // One row per window: a label for failure messages, a factory that builds the window, and the
    // choice its destination group must show when the window first opens.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
        Choice first;
    };
    const Case cases[] = {
        {"single envelope", [this] { return std::make_unique<TPrintSingleEnvForm>(db); }, Choice::Printer},
        {"envelope layout", [] { return std::make_unique<TEnvelopeDefinitionForm>(); }, Choice::Printer},
        {"return envelopes", [] { return std::make_unique<TPrintRetEnvForm>(); }, Choice::Printer},
        {"return labels", [this] { return std::make_unique<TPrintReturnLabelsForm>(db); }, Choice::Printer},
        {"response cards", [] { return std::make_unique<TResponseCardsForm>(); }, Choice::Screen},
        {"profile", [this] { return std::make_unique<TPrintProfileForm>(db, 1, 1); }, Choice::Screen},
        {"child registry", [this] { return std::make_unique<TChildRegistryForm>(db, 1); }, Choice::Screen},
    };
    // Each window is built and destroyed within one pass of the loop, so no two windows exist at
    // the same time.
    for (const Case& c : cases) {
        const std::unique_ptr<QWidget> window = c.open();
        // findChild returns only the first DestinationGroup it finds, so a window that has more
        // than one group is checked on its first group alone.
        auto* group = window->findChild<DestinationGroup*>();
        ASSERT_TRUE(group) << c.name;
        EXPECT_EQ(group->Chosen(), c.first) << c.name;
        EXPECT_TRUE(group->rbPrinter->isEnabled()) << c.name;
        // ASSERT, because a missing PDF option ends the test for that window. The next line then
        // requires that rbDisk is null: these windows offer a PDF file but no disk file.
        ASSERT_TRUE(group->rbPdf) << c.name;
        EXPECT_FALSE(group->rbDisk) << c.name;
    }
}

// Runs the suite once, on SQLite only, and backendName names the instance.
INSTANTIATE_TEST_SUITE_P(Engine, StartingDestinationTest, ::testing::Values(qel::test::Backend::SQLite),
                         qel::test::backendName);

} // namespace
