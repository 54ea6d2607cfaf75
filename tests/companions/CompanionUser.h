#pragma once

// What a user does in the companion programs' dialogs, for tests of both programs.

#include "companions/CompanionFinders.h"
#include "companions/CompanionMainWindow.h"
#include "core/help/TUseHTMLHelp.h"
#include "widgets/SearchingList.h"
#include "platform/db/Table.h"
#include "platform/ui/ModalShow.h"
#include "support/Typing.h"

#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

// In the individual finder: chooses person `indivId` and calls it. A modal result.
inline int CallIndividual(QDialog& dialog, qint32 indivId)
{
    auto& finder = dynamic_cast<qel::companions::CompanionIndividualFinder&>(dialog);
    finder.FormActivate();
    EXPECT_TRUE(finder.table().locate({QStringLiteral("Indiv ID Num")}, {indivId}));
    finder.CallButtonClick();
    return int(QDialog::Accepted);
}

// The object names of the dialogs that Enter, pressed in `window`, opened (each given up at once).
inline QStringList DialogsOpenedByEnter(QWidget& window)
{
    QStringList opened;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        opened << dialog.objectName();
        return int(QDialog::Rejected);
    });
    qel::test::pressKey(window, Qt::Key_Return);
    return opened;
}

// Clicks the dialog's Help button. A modal result.
inline int ClickHelp(QDialog& dialog)
{
    dialog.findChild<QPushButton*>(QStringLiteral("HelpBtn"))->click();
    return int(QDialog::Rejected);
}

// The help page of `topic`: no pages are installed for tests, so the message shown names it.
inline QString HelpPageOf(int topic)
{
    using qel::core::TUseHTMLHelp;
    return TUseHTMLHelp::TopicUrl(qel::core::HTMLHelp().HelpFile(),
                                  TUseHTMLHelp::Translate(TUseHTMLHelp::HELP_CONTEXT, topic))
        .toLocalFile();
}

// The message said of a person whose household is gone.
inline const QString HouseholdGoneText = QStringLiteral("This person's household is no longer in the data file.");

// Runs `findFamily` (the window's "Find family"); while the family finder is on screen the idle
// logout comes, then `typed` is searched and the family called. Whether the finder's table was
// open again right after the logout.
inline bool FamilyFinderOpenAfterIdleLogout(qel::companions::CompanionMainWindow& window, const QString& typed,
                                            const std::function<void()>& findFamily)
{
    qel::companions::CompanionFamilyFinder* finder = window.FamilyFinder();
    EXPECT_NE(finder, nullptr);
    bool reopened = false;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        dialog.show();
        window.zTimerApplicationIdle();
        reopened = finder->table().isOpen();
        finder->searchList()->SearchEdit()->setText(typed);
        finder->CallButtonClick();
        return dialog.result();
    });
    findFamily();
    return reopened;
}
