/*
 * Runs the e-mail destination dialog against a local preferences file written into a temporary
 * system folder. The combo must show the stored value, and Save must change one byte of the file
 * and the in-memory setting. Cancel must change neither. A save that cannot write must show one
 * error but keep the choice for the session.
 */
#include "printing/dialogs/TEMailSetupForm.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/ui/ModalShow.h"
#include "support/Controls.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace qel::core;
using namespace qel::printing;
using qel::test::control;
using qel::test::ScriptedPrompts;

class EMailSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own folder, reset in-memory preferences and a freshly written default
        // file, so no test sees another's saved byte.
        Program().SystemDir = folder.path() + QLatin1Char('/');
        Program().GlobalLocalPreferences = TLocalPreferences();
        ASSERT_TRUE(Program().GlobalLocalPreferences.SetDefaultLocalPreferences(Program().SystemDir));
    }

    QByteArray fileBytes() const
    {
        // An unreadable or missing file gives an empty array, which never equals a full record.
        QFile file(Program().GlobalLocalPreferences.FileName(Program().SystemDir));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Picks `index` in the dialog's combo and presses the button named `button`.
    static void choose(QWidget* dialog, int index, const char* button)
    {
        control<QComboBox>(*dialog, "EMailSetupCombo")->setCurrentIndex(index);
        control<QPushButton>(*dialog, button)->click();
    }

    // Opens the dialog as the windows do, answered by `index` and `button`.
    static void openAndChoose(int index, const char* button)
    {
        // The answer picks the item, presses the button and returns the result that the button's
        // handler left on the dialog; the override ends when this function returns.
        const qel::ui::ModalShowOverride modal([&](QDialog& dialog) {
            choose(&dialog, index, button);
            return dialog.result();
        });
        OpenEMailSetup(nullptr);
    }

    qel::test::TempFolder folder;
    ScriptedPrompts prompts;
};

TEST_F(EMailSetupTest, TheDialogShowsTheStoredChoice)
{
    for (quint8 stored : {0, 1, 2}) {
        Program().GlobalLocalPreferences.setEMailDestination(stored);
        TEMailSetupForm dialog;
        QComboBox* combo = control<QComboBox>(dialog, "EMailSetupCombo");
        // Each stored value 0, 1 and 2 is shown as the same combo index, and the combo has exactly
        // three entries.
        EXPECT_EQ(combo->currentIndex(), stored);
        EXPECT_EQ(combo->count(), 3);
    }
}

TEST_F(EMailSetupTest, SaveChangesByte228OfThePreferencesFileAndNothingElse)
{
    for (int item : {0, 1, 2}) {
        SCOPED_TRACE(item);
        // The stored value is set one step ahead of the item, so the save always changes it: item
        // 0 is saved over 1, item 1 over 2, item 2 over 0.
        Program().GlobalLocalPreferences.setEMailDestination(quint8((item + 1) % 3));
        ASSERT_TRUE(Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir));
        QByteArray expected = fileBytes();
        // The size check guarantees that offset 228 lies inside the record before it is
        // overwritten.
        ASSERT_EQ(expected.size(), TLocalPreferences::RecordSize);
        // The expected file is the one just saved with only offset 228 set to the chosen item; any
        // other changed byte fails the comparison.
        expected[228] = char(item);

        openAndChoose(item, "SaveButton");
        EXPECT_EQ(fileBytes(), expected);
        EXPECT_EQ(Program().GlobalLocalPreferences.EMailDestination(), item);
    }
    // Saving never shows a prompt in any of the three rounds.
    EXPECT_EQ(prompts.shown().size(), 0u);
}

TEST_F(EMailSetupTest, CancelWritesNothing)
{
    Program().GlobalLocalPreferences.setEMailDestination(0);
    ASSERT_TRUE(Program().GlobalLocalPreferences.SaveLocalPreferences(Program().SystemDir));
    const QByteArray before = fileBytes();
    // Index 2 is picked before Cancel, so an unchanged file and value show that the pick was
    // dropped.
    openAndChoose(2, "CancelButton");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(Program().GlobalLocalPreferences.EMailDestination(), 0);
}

TEST_F(EMailSetupTest, AnUnwritablePreferencesFileIsToldAndTheChoiceHoldsForTheSession)
{
    // A folder in the file's place: no permission bit stops an administrator, this does.
    ASSERT_TRUE(QFile::remove(Program().GlobalLocalPreferences.FileName(Program().SystemDir)));
    // The folder takes the file's exact name, so writing the record fails.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QString::fromLatin1(TLocalPreferences::FileTitle)));
    Program().GlobalLocalPreferences.setEMailDestination(0);
    TEMailSetupForm dialog;
    dialog.show();
    choose(&dialog, 1, "SaveButton");
    EXPECT_EQ(prompts.count(ScriptedPrompts::Kind::Error), 1);
    EXPECT_TRUE(prompts.lastText().contains(QString::fromLatin1(TLocalPreferences::FileTitle)));
    // The chosen value stays in memory despite the failed write, and the dialog still closes.
    EXPECT_EQ(Program().GlobalLocalPreferences.EMailDestination(), 1);
    EXPECT_FALSE(dialog.isVisible());
}
