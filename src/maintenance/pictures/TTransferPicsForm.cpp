/*
 * Dialog with two separate actions on stored pictures. Transfer writes them into the configured
 * pictures folder through TransferStoredPictures, showing progress in the label and bar, then
 * closes the window. Clear empties the stored pictures whose files match and then packs the family
 * and individual tables. Each step runs inside runShowingErrors, and its boolean result decides
 * whether the summary that follows is shown. The label and bar are repainted by hand because the
 * work runs inside the click handler.
 */
#include "maintenance/pictures/TTransferPicsForm.h"

#include "core/ProgramState.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "maintenance/datafiles/LookupTablesClosed.h"
#include "maintenance/frame/BulkChange.h"
#include "maintenance/pictures/PictureTransfer.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

TTransferPicsForm::TTransferPicsForm(qel::core::TDM& dm, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
{
    setObjectName(QStringLiteral("TransferPicsForm"));
    setWindowTitle(Caption);
    StatusLabel = named(new QLabel(this), "StatusLabel");
    StatusLabel->hide();
    ProgBar = named(new QProgressBar(this), "ProgBar");
    // A range of 0 to 1 at value 0 shows an empty bar until the first progress call.
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    DoTransferButton = namedButton(this, QStringLiteral("DoTransferButton"), QStringLiteral("Transfer pictures"));
    // Enter starts the transfer.
    DoTransferButton->setDefault(true);
    ClearOldButton = namedButton(this, QStringLiteral("ClearOldButton"),
                                 QStringLiteral("Recover the space from data files where pictures used to be"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DoTransferButton);
    buttons->addStretch();
    // The help button opens help context 404.
    qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StatusLabel);
    layout->addWidget(ProgBar);
    layout->addLayout(buttons);
    layout->addWidget(ClearOldButton);
    resize(520, 180);

    connect(DoTransferButton, &QPushButton::clicked, this, [this] { DoTransferButtonClick(); });
    connect(ClearOldButton, &QPushButton::clicked, this, [this] { ClearOldButtonClick(); });
}

void TTransferPicsForm::status(const QString& text)
{
    StatusLabel->setText(text);
    StatusLabel->show();
    // Paints at once, since no events are processed until the click handler returns.
    StatusLabel->repaint();
}

void TTransferPicsForm::DoTransferButtonClick()
{
    // The folder comes from the program settings; an empty one means none was configured.
    const QString folder = qel::core::Program().PicturesFolder.str();
    if (folder.isEmpty()) {
        prompts().information(Caption, QStringLiteral("You must define a path for your pictures first. set the path\rby "
                                                      "going to File | Configuration | Configuration Update."));
        // The window closes even though nothing was transferred.
        accept();
        return;
    }
    TransferOutcome outcome;
    bool ran = false;
    {
        const qel::ui::HourglassCursor wait;
        // Lets the status text switch to individual pictures once, on the first callback of the
        // people pass.
        bool onPeople = false;
        status(QStringLiteral("Transferring family pics..."));
        ran = qel::ui::runShowingErrors(Caption, [&] {
            outcome = TransferStoredPictures(dm_.QELDatabase(), folder, [&](int done, int total, bool people) {
                if (people && !onPeople) {
                    onPeople = true;
                    status(QStringLiteral("Transferring individual pics..."));
                }
                // A table with no rows gives a total of 0; keeping the maximum at least 1 avoids
                // an empty range. For example, total 0 and done 0 give a range of 0 to 1 at 0.
                ProgBar->setRange(0, std::max(total, 1));
                ProgBar->setValue(done);
                ProgBar->repaint();
            });
        });
    }
    // When the pass threw, no counts are shown; the window still closes below.
    if (ran) {
        const QString written = QStringLiteral("%1 and %2 were written to %3.")
                                    .arg(countOf(outcome.families, QStringLiteral("family picture"), QStringLiteral("family pictures")),
                                         countOf(outcome.people, QStringLiteral("individual picture"),
                                                 QStringLiteral("individual pictures")),
                                         folder);
        // A non-empty problem means the pass stopped at a file. The warning shows both the reason
        // and what was written before it stopped.
        if (outcome.problem.isEmpty())
            prompts().information(Caption, written);
        else
            prompts().warning(Caption, outcome.problem + QStringLiteral("\r\r") + written
                                           + QStringLiteral("\rThe other pictures stay in the data files; run the "
                                                            "transfer again once the folder can be written."));
    }
    // The transfer is the window's OK action, so the window closes on every path.
    accept();
}

void TTransferPicsForm::ClearOldButtonClick()
{
    // Declining the question changes nothing.
    if (!prompts().askIrreversible(Caption,
                                   QStringLiteral("Use this function ONLY after you have transferred\ryour pictures and "
                                                  "have verified that they all\rtransferred correctly. Continue?"),
                                   qel::ui::MessageKind::Warning))
        return;
    RecoveryOutcome outcome;
    const qel::ui::HourglassCursor wait;
    status(QStringLiteral("Clearing out family and individual pictures..."));
    // If clearing threw, packing is skipped and nothing more is reported.
    if (!qel::ui::runShowingErrors(Caption, [&] {
            outcome = ClearTransferredPictures(dm_.QELDatabase(), qel::core::Program().PicturesFolder.str());
        }))
        return;
    // Packing runs only after the clearing has returned.
    status(QStringLiteral("Packing data files..."));
    const bool packed = qel::ui::runShowingErrors(Caption, [&] {
        // lookups lasts only for the two packs and ends with the lambda.
        const LookupTablesClosed lookups({dm_.tbFamilyInfo, dm_.tbIndivInfo});
        dm_.PackFile(*dm_.tbFamilyInfo);
        dm_.PackFile(*dm_.tbIndivInfo);
    });
    // The count is reported even when packing failed, because the clearing had already returned
    // before packing started.
    QString message = QStringLiteral("%1 emptied.").arg(countOf(outcome.cleared, QStringLiteral("stored picture was"),
                                                                QStringLiteral("stored pictures were")));
    if (outcome.kept > 0)
        message += QStringLiteral("\r%1 kept: the pictures folder does not hold the same picture under the "
                                  "\"Pic File\" name.")
                       .arg(countOf(outcome.kept, QStringLiteral("stored picture was"), QStringLiteral("stored pictures were")));
    prompts().information(Caption, message);
    // Done! is shown only when both packs ran without an error.
    if (packed)
        status(QStringLiteral("Done!"));
}

} // namespace qel::maintenance
