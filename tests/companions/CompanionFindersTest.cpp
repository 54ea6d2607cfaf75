/*
 * Checks that the name finders of the lookup and front-desk companion programs act on a typed name
 * and Enter only when the text names someone. SetUp builds two households and three people on the
 * backend under test, with login switched off. call() types into a finder's search box, reads the
 * key of the row the search reached, presses Enter, and reports that key only if Enter closed the
 * dialog as accepted. ScriptedPrompts records every message shown, so each case can check that a
 * refusal names the text that was typed.
 */
#include "core/ProgramState.h"
#include "LookupSet.h"

#include "companions/CompanionFinders.h"
#include "companions/frontdesk/TFrontDeskMainForm.h"
#include "companions/lookup/TLookupMainForm.h"
#include "widgets/SearchingList.h"
#include "support/Backends.h"
#include "support/ScriptedPrompts.h"

#include <QLineEdit>
#include <QTest>

using namespace qel::companions;
using namespace qel::members;

namespace {

// Households in name order: "Foster, Robert & Sarah", "Franklin, Mark & Sarah"; people: Foster
// Bob, Foster Sarah, Franklin Mark.
class CompanionFindersTest : public qel::test::BackendTest {
protected:
    void SetUp() override
    {
        QEL_REQUIRE_BACKEND();
        fosters = data.addFamily(QStringLiteral("Foster, Robert & Sarah"));
        franklins = data.addFamily(QStringLiteral("Franklin, Mark & Sarah"));
        data.addPerson(fosters, 1, QStringLiteral("Foster"), QStringLiteral("Robert"), QStringLiteral("Bob"));
        sarah = data.addPerson(fosters, 2, QStringLiteral("Foster"), QStringLiteral("Sarah"), QStringLiteral("Sarah"));
        data.addPerson(franklins, 1, QStringLiteral("Franklin"), QStringLiteral("Mark"), QStringLiteral("Mark"));
        data.setLoginRequired(false);
    }

    // The finder shown, `typed` typed into it and Enter pressed: what it called, or nothing.
    static std::optional<qint32> call(NameLookupForm& finder, const QString& typed, const QString& key)
    {
        // The key of the current row is read from the table below, so the table must be open
        // before any typing.
        if (!finder.table().isOpen())
            finder.table().open();
        finder.show();
        finder.searchList()->SearchEdit()->clear();
        QTest::keyClicks(finder.searchList()->SearchEdit(), typed);
        // The key is read before Enter because an accepted Enter closes the finder; `current` is
        // the row the incremental search reached on the typed text.
        const qint32 current = qint32(finder.table().value(key).toLongLong());
        QTest::keyClick(finder.searchList()->SearchEdit(), Qt::Key_Return);
        // A finder still showing means Enter was refused; reject() hides it, so the next case
        // starts from a hidden dialog and reports nothing.
        if (finder.isVisible()) {
            finder.reject();
            return std::nullopt;
        }
        // Hidden but not accepted also counts as nothing called.
        return finder.result() == QDialog::Accepted ? std::optional(current) : std::nullopt;
    }

    LookupSet data{GetParam()};
    qel::test::ScriptedPrompts prompts;
    qint32 fosters = 0, franklins = 0, sarah = 0;
};

// Both programs' finders call the person of a whole name, also the second of a last name, and the
// household a text begins; a text that names nobody calls no one, and Enter says so.
TEST_P(CompanionFindersTest, AFinderCallsTheOneNamedOrNoOne)
{
    // Each entry builds one program's main window behind the shared CompanionMainWindow pointer,
    // so the same cases run against both programs.
    const struct {
        const char* name;
        std::function<std::unique_ptr<CompanionMainWindow>()> start;
    } programs[] = {
        {"lookup",
         [] {
             auto form = std::make_unique<TLookupMainForm>(nullptr);
             // The lookup program is kept from opening its finder at start, so the cases drive the
             // finders themselves.
             form->SetOpenFinderAtStart(false);
             return std::unique_ptr<CompanionMainWindow>(std::move(form));
         }},
        {"front desk", [] { return std::unique_ptr<CompanionMainWindow>(std::make_unique<TFrontDeskMainForm>(nullptr)); }},
    };
    const QString familyKey = QStringLiteral("Family ID Num"), personKey = QStringLiteral("Indiv ID Num");
    for (const auto& started : programs) {
        SCOPED_TRACE(started.name);
        const std::unique_ptr<CompanionMainWindow> program = started.start();
        // The program's ender is replaced with a no-op for the test.
        program->SetProgramEnder([] {});
        program->FormActivate();
        CompanionFamilyFinder* family = program->FamilyFinder();
        CompanionIndividualFinder* individual = program->IndividualFinder();
        // On failure, the last prompt is printed to show why a finder was missing.
        ASSERT_TRUE(family && individual) << qPrintable(prompts.lastText());
        const struct {
            NameLookupForm* finder;
            const char* typed;
            const QString& key;
            std::optional<qint32> called;
        } cases[] = {
            {family, "franklin", familyKey, franklins},
            {family, "foster, s", familyKey, std::nullopt},
            {family, "Zzz", familyKey, std::nullopt},
            {individual, "Foster, Sarah", personKey, sarah},
            {individual, "Foster, Mark", personKey, std::nullopt},
        };
        for (const auto& c : cases) {
            // Prompts are cleared for each case, so the count and the last text belong to that
            // case alone.
            prompts.clear();
            EXPECT_EQ(call(*c.finder, QString::fromLatin1(c.typed), c.key), c.called) << c.typed;
            if (c.called)
                EXPECT_TRUE(prompts.shown().empty()) << c.typed;
            else
                EXPECT_TRUE(prompts.lastText().contains(QStringLiteral("\"%1\", so no one is called").arg(c.typed),
                                                        Qt::CaseInsensitive))
                    << c.typed << ": " << qPrintable(prompts.lastText());
        }
    }
}

QEL_ON_EVERY_BACKEND(CompanionFindersTest);

} // namespace
