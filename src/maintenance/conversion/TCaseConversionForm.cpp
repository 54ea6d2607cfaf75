/*
 * A dialog that gathers six field choices, turns them into a bulk change with AddCaseChange, and
 * runs it. The confirmation names how many families and people change, and a label and a bar show
 * which step is running. The Convert button is enabled only when the connection may post to both
 * the household and person tables. The dialog is accepted when the change is made or nothing
 * needed changing; any other outcome leaves it open.
 */
#include "maintenance/conversion/TCaseConversionForm.h"

#include "maintenance/conversion/CaseChange.h"
#include "maintenance/frame/BulkChange.h"
#include "platform/db/Permissions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/WorkingSigns.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::namedCheck;
using qel::ui::prompts;

TCaseConversionForm::TCaseConversionForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("CaseConversionForm"));
    setWindowTitle(Caption);
    setSizeGripEnabled(true);
    cbFamilyName = namedCheck(this, "cbFamilyName", QStringLiteral("Family Name field"), true);
    cbAddress = namedCheck(this, "cbAddress", QStringLiteral("Address fields"), true);
    cbIndivNames = namedCheck(this, "cbIndivNames", QStringLiteral("Individuals name fields"), true);
    cbEmail = namedCheck(this, "cbEmail", QStringLiteral("E-mail field (all letters will be lower case)"), true);
    cbQuickComments = namedCheck(this, "cbQuickComments", QStringLiteral("Quick comments field"), true);
    cbOccupation = namedCheck(this, "cbOccupation", QStringLiteral("Occupation"), true);
    ProgBar = named(new QProgressBar(this), "ProgBar");
    // The bar starts empty; the step callback below fills it while the change runs.
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    ProgressLabel = named(new QLabel(QStringLiteral("Converting family information..."), this), "ProgressLabel");
    // Hidden until a step begins, and hidden again once the run returns.
    ProgressLabel->hide();
    ConvertButton = namedButton(this, QStringLiteral("ConvertButton"), QStringLiteral("&Convert selected items"));
    // Off for a group that may not change households and people.
    ConvertButton->setEnabled(qel::db::MayPost(connection_, QStringLiteral("FamilyRecords"), {})
                              && qel::db::MayPost(connection_, QStringLiteral("Individuals"), {}));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Check items to be changed to lower case with first letter in upper case:"), this));
    for (QCheckBox* check : {cbFamilyName, cbAddress, cbIndivNames, cbEmail, cbQuickComments, cbOccupation})
        layout->addWidget(check);
    layout->addWidget(ProgressLabel);
    layout->addWidget(ProgBar);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ConvertButton);
    // This row has only a close button, with no help button.
    qel::ui::addHelpAndClose(*this, *buttons, {}, {.buttons = qel::ui::RowButtons::CloseOnly});
    layout->addLayout(buttons);

    connect(ConvertButton, &QPushButton::clicked, this, [this] { ConvertButtonClick(); });
}

void TCaseConversionForm::ConvertButtonClick()
{
    // The aggregate initialiser depends on CaseChoice's field order: family name, addresses,
    // person names, e-mail, quick comments, occupation.
    const CaseChoice choice{cbFamilyName->isChecked(), cbAddress->isChecked(),       cbIndivNames->isChecked(),
                            cbEmail->isChecked(),      cbQuickComments->isChecked(), cbOccupation->isChecked()};
    BulkChange change(connection_);
    const CaseSteps steps = AddCaseChange(change, choice);
    // With nothing ticked no step was added, so the dialog closes without asking.
    if (!steps.households && !steps.people) {
        accept();
        return;
    }
    // The combined row count of the two steps, used as the bar's maximum so the bar runs across
    // the whole change.
    const auto total = [&change] { return change.counted(0) + change.counted(1); };
    change.setStepStarting([&](size_t step, qint64 rowsBefore) {
        // Step indexes count only the steps that were added: with no household step, step 0 is the
        // people step; otherwise step 1 is.
        const bool people = !steps.households || step > 0;
        qel::ui::showWorking(*ProgressLabel, people ? QStringLiteral("Converting individual information...")
                                                    : QStringLiteral("Converting family information..."));
        // rowsBefore counts the rows handled in earlier steps, so the bar carries on from where
        // the household step ended.
        qel::ui::showProgress(*ProgBar, rowsBefore, total());
    });
    // Names and addresses lose their capitals for good: the question names what changes and
    // Enter answers No.
    const auto outcome = change.run(
        Caption,
        [&](qint64) {
            QStringList parts;
            // The index advances only past a step that exists, so with people alone the person
            // count is read from counted(0).
            size_t step = 0;
            if (steps.households)
                parts << countOf(change.counted(step++), QStringLiteral("family"), QStringLiteral("families"));
            if (steps.people)
                parts << countOf(change.counted(step), QStringLiteral("person"), QStringLiteral("people"));
            return QStringLiteral("Convert the checked items of %1 to lower case with first letters in upper case? "
                                  "This cannot be undone.")
                .arg(qel::ui::listing(parts));
        });
    // Hidden whatever the outcome, including a cancelled question.
    ProgressLabel->hide();
    if (outcome == BulkChange::Outcome::NothingToDo)
        prompts().information(Caption, QStringLiteral("Nothing to change: the checked items are already converted."));
    // Any other outcome keeps the dialog open with its ticks as they were.
    if (outcome == BulkChange::Outcome::Done || outcome == BulkChange::Outcome::NothingToDo) {
        ProgBar->setValue(ProgBar->maximum());
        accept();
    }
}

} // namespace qel::maintenance
