/*
 * Deletes one calendar year's contributions, splits and pledges. The button is enabled only when
 * deleting from all three tables is allowed. FormShow fills the year combo from the years the data
 * holds. ClearDataClick reads the year, counts that year's data and asks with the counts. It then
 * runs ClearYear while the scanning labels show the year's first and last day, and reports
 * ClearYear's own counts.
 */
#include "contributions/utilities/TClearYearsContribDataForm.h"

#include "contributions/utilities/ContribRepairs.h"
#include "contributions/utilities/UtilityButtonRow.h"
#include "core/ModuleCode.h"
#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Permissions.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/CountedChange.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WorkingSigns.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::contributions {

using qel::ui::countOf;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

namespace {

// For 12 gifts with 30 splits and 4 pledges in 2019, this gives the gifts phrase "dated 2019 with
// their" splits phrase, then ", and ", then the pledges phrase "of 2019". Splits are named only
// inside the gifts phrase.
QString describeCleared(const contribrepairs::YearCounts& c, int year)
{
    QStringList parts;
    if (c.gifts || c.splits)
        parts << QStringLiteral("%1 dated %2 with their %3")
                     .arg(countOf(c.gifts, QStringLiteral("contribution"), QStringLiteral("contributions")))
                     .arg(year)
                     .arg(countOf(c.splits, QStringLiteral("split"), QStringLiteral("splits")));
    if (c.pledges)
        parts << QStringLiteral("%1 of %2").arg(countOf(c.pledges, QStringLiteral("pledge"), QStringLiteral("pledges"))).arg(year);
    return parts.join(QStringLiteral(", and "));
}

} // namespace

TClearYearsContribDataForm::TClearYearsContribDataForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent), connection_(connection)
{
    setObjectName(QStringLiteral("ClearYearsContribDataForm"));
    setWindowTitle(Caption);

    cbYear = named(new QComboBox(this), "cbYear");
    cbYear->setEditable(true);
    cbYear->setInsertPolicy(QComboBox::NoInsert);
    cbYear->setMaxVisibleItems(11);
    // The validator limits typed text to whole numbers from 1 to 9999. ClearDataClick still checks
    // the text itself.
    cbYear->lineEdit()->setValidator(new QIntValidator(1, 9999, cbYear));
    lblScanning = named(new QLabel(QStringLiteral("Scanning : "), this), "lblScanning");
    lblScanning->hide();
    lblScanDate = named(new QLabel(this), "lblScanDate");
    lblScanDate->hide();
    btnClearData = namedButton(this, QStringLiteral("btnClearData"), QStringLiteral("Clear data"));
    // A group that may not delete the year's gifts, splits and pledges finds the button off.
    btnClearData->setEnabled(qel::db::MayDelete(connection_, QStringLiteral("ContribRecords"))
                             && qel::db::MayDelete(connection_, QStringLiteral("ContribSplits"))
                             && qel::db::MayDelete(connection_, QStringLiteral("ContribPledges")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select the year's contributions\ndata you wish to have cleared:"), this));
    layout->addWidget(cbYear);
    auto* scanning = new QHBoxLayout;
    scanning->addWidget(lblScanning);
    scanning->addWidget(lblScanDate, 1);
    layout->addLayout(scanning);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnClearData);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { qel::core::ShowHelpContext(0); },
        UtilityHelpAndCloseRow(qel::ui::HelpCloseOrder::CloseFirst));
    btnHelp = closing.help;
    btnClose = closing.close;
    layout->addLayout(buttons);

    connect(btnClearData, &QPushButton::clicked, this, &TClearYearsContribDataForm::ClearDataClick);
}

void TClearYearsContribDataForm::FormShow()
{
    cbYear->clear();
    // If reading the years fails inside guarded, the combo stays empty.
    guarded([this] {
        for (int year : contribrepairs::ContributionYears(connection_))
            cbYear->addItem(QString::number(year));
    });
    // Selects the first year listed, or nothing when there are none.
    cbYear->setCurrentIndex(cbYear->count() > 0 ? 0 : -1);
}

void TClearYearsContribDataForm::ClearDataClick()
{
    bool ok = false;
    // toInt fails on empty or non-numeric text, and any value below 1 is refused as well.
    const int year = cbYear->currentText().toInt(&ok);
    if (!ok || year < 1) {
        prompts().information(Caption, QStringLiteral("You must select the year to be cleared!"));
        cbYear->setFocus();
        return;
    }
    contribrepairs::YearCounts counts;
    // The counts decide whether to ask at all. A zero total ends with a message naming the year.
    if (!guarded([&] { counts = contribrepairs::CountYear(connection_, year); }))
        return;
    if (counts.total() == 0) {
        prompts().information(Caption, QStringLiteral("No contributions or pledges of %1 were found.").arg(year));
        return;
    }
    contribrepairs::YearCounts done;
    if (!qel::ui::confirmAndRun(Caption, QStringLiteral("Delete ") + describeCleared(counts, year) + QLatin1Char('?'), [&] {
            // The program's active module is set to year clearing before the labels are shown and
            // the deletion runs.
            qel::core::Program().ActiveModule = qel::core::amClearContribYears;
            // The whole year goes in one step: the date label names its first and last day.
            qel::ui::showWorking(*lblScanning, QStringLiteral("Scanning : "));
            qel::ui::showWorking(*lblScanDate, qel::text::shortDateText(QDate(year, 1, 1)) + QStringLiteral(" - ")
                                                   + qel::text::shortDateText(QDate(year, 12, 31)));
            done = contribrepairs::ClearYear(connection_, year);
        })) {
        // On cancel or failure both scanning labels are hidden again. On success they stay shown
        // until accept closes the dialog.
        lblScanning->hide();
        lblScanDate->hide();
        return;
    }
    prompts().information(Caption, QStringLiteral("Finished.\r\rDeleted ") + describeCleared(done, year) + QLatin1Char('.'));
    // The message reports the counts ClearYear returned, worded with "Deleted", and the dialog
    // then closes.
    accept();
}

} // namespace qel::contributions
