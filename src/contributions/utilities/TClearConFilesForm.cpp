/*
 * Clears the ticked kinds of contribution data in one confirmed step. ClearClick turns the four
 * check boxes into a ClearChoice and counts what that choice would remove. The question comes from
 * describe, worded in the present tense. While Clear runs, the contribution tables involved are
 * held for exclusive use. The message afterwards describes the counts Clear itself returned, in
 * the past tense.
 */
#include "contributions/utilities/TClearConFilesForm.h"

#include "contributions/utilities/ContribRepairs.h"
#include "contributions/utilities/UtilityButtonRow.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/db/ExclusiveUse.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <list>

namespace qel::contributions {

using qel::db::ExclusiveUse;
using qel::ui::countOf;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

namespace {

// Phrase for the rows that are deleted. A count of splits alone still produces the gifts phrase,
// for example the counted phrase for 0 contributions "with" 4 splits.
QStringList deletions(const contribrepairs::ClearCounts& c)
{
    QStringList parts;
    if (c.gifts || c.splits)
        parts << countOf(c.gifts, QStringLiteral("contribution"), QStringLiteral("contributions"))
                     + QStringLiteral(" with ") + countOf(c.splits, QStringLiteral("split"), QStringLiteral("splits"));
    if (c.pledges)
        parts << countOf(c.pledges, QStringLiteral("pledge"), QStringLiteral("pledges"));
    return parts;
}

// Phrase for the fields that are emptied rather than rows deleted: envelope numbers and statement
// addressees.
QStringList emptyings(const contribrepairs::ClearCounts& c)
{
    QStringList parts;
    if (c.envelopes)
        parts << countOf(c.envelopes, QStringLiteral("envelope number"), QStringLiteral("envelope numbers"));
    if (c.addressees)
        parts << countOf(c.addressees, QStringLiteral("statement addressee"), QStringLiteral("statement addressees"));
    return parts;
}

// "Delete ... and empty ...", with `deleteWord` and `emptyWord` in the tense wanted.
QString describe(const contribrepairs::ClearCounts& c, const QString& deleteWord, const QString& emptyWord)
{
    QStringList clauses;
    if (const QStringList d = deletions(c); !d.isEmpty())
        clauses << deleteWord + QLatin1Char(' ') + qel::ui::listing(d);
    if (const QStringList e = emptyings(c); !e.isEmpty())
        clauses << emptyWord + QLatin1Char(' ') + qel::ui::listing(e);
    // With both clauses, the result reads deleteWord, then the deletions, then ", and ", then
    // emptyWord and the emptyings. Only the first letter is raised, so with emptyings alone the
    // lowercase "empty" becomes "Empty". An empty result is left as it is.
    QString text = clauses.join(QStringLiteral(", and "));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

TClearConFilesForm::TClearConFilesForm(qel::core::TDM& dataModule, QWidget* parent)
    : ActivatedDialog(parent), dm_(dataModule)
{
    setObjectName(QStringLiteral("ClearConFilesForm"));
    setWindowTitle(Caption);

    cbContributions = named(new QCheckBox(QStringLiteral("Contributions records"), this), "cbContributions");
    cbEnvelopes = named(new QCheckBox(QStringLiteral("Envelope numbers"), this), "cbEnvelopes");
    cbPledges = named(new QCheckBox(QStringLiteral("Pledge information"), this), "cbPledges");
    cbAddressees = named(new QCheckBox(QStringLiteral("To whom statements are addressed"), this), "cbAddressees");
    lblStatus = named(new QLabel(this), "lblStatus");
    btnClear = namedButton(this, QStringLiteral("btnClear"), QStringLiteral("Clear selected contributions data"));

    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* box : {cbContributions, cbEnvelopes, cbPledges, cbAddressees})
        layout->addWidget(box);
    layout->addWidget(lblStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnClear);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { qel::core::ShowHelpContext(0); }, UtilityHelpAndCloseRow());
    btnHelp = closing.help;
    btnClose = closing.close;
    layout->addLayout(buttons);

    connect(btnClear, &QPushButton::clicked, this, &TClearConFilesForm::ClearClick);
}

void TClearConFilesForm::ClearClick()
{
    contribrepairs::ClearChoice choice;
    choice.contributions = cbContributions->isChecked();
    choice.envelopes = cbEnvelopes->isChecked();
    choice.pledges = cbPledges->isChecked();
    choice.addressees = cbAddressees->isChecked();
    // Stops with a message when nothing is ticked.
    if (!choice.any()) {
        prompts().information(Caption, QStringLiteral("You didn't select a file to be cleared!"));
        return;
    }
    qel::db::Connection& connection = dm_.QELDatabase();
    contribrepairs::ClearCounts counts;
    // Counting comes before the question. A zero total ends with a message, so the question never
    // asks to delete nothing.
    if (!guarded([&] { counts = contribrepairs::CountClear(connection, choice); }))
        return;
    if (counts.total() == 0) {
        prompts().information(Caption, QStringLiteral("There is nothing to clear: the selected data is empty already."));
        return;
    }
    const QString question = describe(counts, QStringLiteral("Delete"), QStringLiteral("empty")) + QLatin1Char('?');
    contribrepairs::ClearCounts done;
    const bool cleared = qel::ui::confirmAndRun(Caption, question, [&] {
        lblStatus->setText(QStringLiteral("Clearing requested information..."));
        // Nobody else may have a contribution table open while it is emptied.
        std::list<ExclusiveUse> sole;
        QList<qel::db::Table*> tables;
        // Only the record, split and pledge tables are held. Ticking only envelope numbers or
        // addressees takes no hold.
        if (choice.contributions)
            tables << dm_.tbConRecs << dm_.tbConSplits;
        if (choice.pledges)
            tables << dm_.tbConPledges;
        for (qel::db::Table* table : tables) {
            sole.emplace_back(*table);
            // Each table is held before it is opened.
            table->open();
        }
        // done carries Clear's own counts, which the closing message reports instead of the counts
        // in the question.
        done = contribrepairs::Clear(connection, choice);
    });
    // The status text is cleared whether the step succeeded, failed or was cancelled.
    lblStatus->clear();
    if (cleared)
        prompts().information(Caption, QStringLiteral("Finished.\r\r")
                                           + describe(done, QStringLiteral("Deleted"), QStringLiteral("emptied"))
                                           + QLatin1Char('.'));
}

} // namespace qel::contributions
