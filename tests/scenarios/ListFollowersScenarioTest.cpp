// The panes, grids and buttons beside a list of names act on the row the list chose, never on the
// row its data cursor happens to stand on: with a name of nobody typed, whatever is typed into them
// or pressed there stores nothing on anyone; after the list is filtered or put in another order,
// Enter acts on the person its text names.

#include "ProgramScenario.h"
#include "TypedNames.h"

#include "contributions/entry/SplitsGrid.h"
#include "contributions/entry/TEnterContribsForm.h"
#include "core/data/TDM.h"
#include "platform/db/Table.h"
#include "platform/ui/DataTableModel.h"
#include "printing/pictorial/TPicDirDefForm.h"
#include "widgets/RecordNavigator.h"
#include "widgets/SearchingList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using qel::contributions::TEnterContribsForm;
using qel::printing::TPicDirDefForm;
using qel::widgets::RecordNavigator;
using qel::widgets::SearchingList;
using namespace qel::test::names;

namespace {

class ListFollowersScenarioTest : public ProgramScenario, public ::testing::WithParamInterface<qel::test::Backend> {
public:
    ListFollowersScenarioTest() : ProgramScenario(GetParam()) {}

    // The gifts and their splits as stored: how many, and their sums.
    QString storedGifts()
    {
        return stored.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "ContribRecords")")).toString() + QLatin1Char('/')
             + stored.scalar(QStringLiteral(R"(SELECT COALESCE(SUM("Total"), 0) FROM "ContribRecords")")).toString()
             + QLatin1Char('/') + stored.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "ContribSplits")")).toString()
             + QLatin1Char('/')
             + stored.scalar(QStringLiteral(R"(SELECT COALESCE(SUM("Amount"), 0) FROM "ContribSplits")")).toString();
    }

    // Types `text` into the list's box afresh.
    static void typeInto(SearchingList& list, const QString& text)
    {
        list.SearchEdit()->clear();
        list.FocusSearch();
        QTest::keyClicks(list.SearchEdit(), text);
    }

    // The giver the gift being entered is for.
    QVariant giver() { return dm().tbConRecs->value(QStringLiteral("Indiv ID Num")); }
};

TEST_P(ListFollowersScenarioTest, WithANameOfNobodyTypedThePanesBesideTheListStoreNothing)
{
    // Gift entry: the details pane and its splits show the last gift of the row the cursor stands
    // on; a double click there, an amount typed and Alt+S must change no gift.
    inWindow(QStringLiteral("conEnterModify"), QStringLiteral("EnterContribsForm"), [this](QDialog& window) {
        auto& form = dynamic_cast<TEnterContribsForm&>(window);
        const std::optional<Target> target = personNotFirst(*form.NamesList->dataset());
        ASSERT_TRUE(target);
        const QString before = storedGifts();
        typeInto(*form.NameSearch, target->nobody);
        ASSERT_TRUE(form.NameSearch->MatchesNobody());
        EXPECT_FALSE(form.DetailsGroup->isEnabled());
        if (form.ConGrid->model() && form.ConGrid->model()->rowCount() > 0) {
            const QRect cell = form.ConGrid->visualRect(form.ConGrid->model()->index(0, 0));
            QTest::mouseDClick(form.ConGrid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QTest::mouseDClick(form.DepositEdit, Qt::LeftButton);
        QTest::keyClicks(form.ConGrid, QStringLiteral("50.00"));
        QTest::keyClick(form.ConGrid, Qt::Key_Tab);
        QTest::keyClick(form.AllContribsList, Qt::Key_Return);
        QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
        EXPECT_FALSE(form.IsEntering());
        EXPECT_EQ(storedGifts(), before);
        EXPECT_EQ(form.NameSearch->SearchEdit()->text(), target->nobody) << "the text stays to be mended";
    });

    // The pictorial directory: a caption typed or saved, or a picture looked for, is no one's.
    inWindow(QStringLiteral("uPicDirDef"), QStringLiteral("PicDirDefForm"), [this](QDialog& window) {
        auto& form = dynamic_cast<TPicDirDefForm&>(window);
        const std::optional<Target> target = household(*form.Families->NamesList()->dataset());
        ASSERT_TRUE(target);
        const QVariant captions = stored.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "PictorialDirectoryInfo")"));
        typeInto(*form.Families, target->nobody);
        ASSERT_TRUE(form.Families->MatchesNobody());
        QTest::mouseClick(form.FamCaption->viewport(), Qt::LeftButton);
        QTest::keyClicks(form.FamCaption, QStringLiteral("The Okafor family"));
        QTest::mouseClick(form.CaptionNavigator->button(RecordNavigator::nbPost), Qt::LeftButton);
        QTest::mouseClick(form.FindPictureButton, Qt::LeftButton); // no file chooser comes up
        EXPECT_EQ(stored.scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "PictorialDirectoryInfo")")), captions);
        EXPECT_EQ(form.ChosenPicture, QString());
    });
}

// The envelope page's order and "Contributors only" move the list's cursor; Enter still begins the
// gift of the person whose name stands in the box.
TEST_P(ListFollowersScenarioTest, AfterTheListIsReorderedOrFilteredEnterActsOnThePersonNamed)
{
    inWindow(QStringLiteral("conEnterModify"), QStringLiteral("EnterContribsForm"), [this](QDialog& window) {
        auto& form = dynamic_cast<TEnterContribsForm&>(window);
        const qel::db::Dataset& people = *form.NamesList->dataset();

        const std::optional<Target> anyone = personNotFirst(people);
        ASSERT_TRUE(anyone);
        typeInto(*form.NameSearch, anyone->typed);
        form.EntryNotebook->setCurrentIndex(TEnterContribsForm::EnvelopePage);
        form.EntryNotebook->setCurrentIndex(TEnterContribsForm::NamePage);
        EXPECT_EQ(form.NameSearch->SearchEdit()->text(), anyone->typed);
        QTest::keyClick(form.NameSearch->SearchEdit(), Qt::Key_Return);
        ASSERT_TRUE(form.IsEntering()) << "after the envelope page";
        EXPECT_EQ(giver().toLongLong(), anyone->id.toLongLong()) << "after the envelope page";
        form.AbortButtonClick();

        // A contributor who is not the first of the contributors.
        QTest::mouseClick(form.ContributorsOnlyCheck, Qt::LeftButton);
        const std::optional<Target> contributor = personNotFirst(people);
        QTest::mouseClick(form.ContributorsOnlyCheck, Qt::LeftButton);
        ASSERT_TRUE(contributor);
        typeInto(*form.NameSearch, contributor->typed);
        QTest::mouseClick(form.ContributorsOnlyCheck, Qt::LeftButton);
        ASSERT_TRUE(form.ContributorsOnlyCheck->isChecked());
        EXPECT_FALSE(form.NameSearch->MatchesNobody());
        QTest::keyClick(form.NameSearch->SearchEdit(), Qt::Key_Return);
        ASSERT_TRUE(form.IsEntering()) << "after \"Contributors only\"";
        EXPECT_EQ(giver().toLongLong(), contributor->id.toLongLong()) << "after \"Contributors only\"";
        form.AbortButtonClick();
        QTest::mouseClick(form.ContributorsOnlyCheck, Qt::LeftButton);
    });
}

INSTANTIATE_TEST_SUITE_P(Engines, ListFollowersScenarioTest, ::testing::ValuesIn(qel::test::allBackends()),
                         qel::test::backendName);

} // namespace
