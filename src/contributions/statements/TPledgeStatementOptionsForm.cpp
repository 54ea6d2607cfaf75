/*
 * A dialog that mirrors four program-wide pledge settings in Contributions(): pledger mode, the
 * non-pledger alternative, showing non-pledge giving, and the unpaid-balance wording. The
 * constructor builds the radios and checkbox, groups them into titled boxes, then runs
 * FormActivate to copy the current settings into the controls. OKButtonClick copies the controls
 * back and accepts. Cancel leaves Contributions() untouched, so each showing starts again from the
 * stored values.
 */
#include "contributions/statements/TPledgeStatementOptionsForm.h"

#include "contributions/state/ContributionsState.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::contributions {

using qel::ui::named;
using qel::ui::namedRadio;

namespace {

// Lays out items in a titled box. Each radio among them joins a button group owned by the box, so
// only one radio per box can be checked; other widgets are only laid out.
QGroupBox* group(QWidget* parent, const char* title, const QList<QWidget*>& items)
{
    auto* box = new QGroupBox(QString::fromLatin1(title), parent);
    auto* layout = new QVBoxLayout(box);
    auto* exclusive = new QButtonGroup(box);
    for (QWidget* item : items) {
        layout->addWidget(item);
        if (auto* radio = qobject_cast<QRadioButton*>(item))
            exclusive->addButton(radio);
    }
    return box;
}

} // namespace

TPledgeStatementOptionsForm::TPledgeStatementOptionsForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PledgeStatementOptionsForm"));
    setWindowTitle(QStringLiteral("Pledge Statement Options"));
    OnlyPledgeRadio = namedRadio(this, "OnlyPledgeRadio", QStringLiteral("Print only the pledge statement"));
    AlsoAlternativeRadio =
        namedRadio(this, "AlsoAlternativeRadio", QStringLiteral("Print alternative statement also (see below)"));
    AlternativeRadios[0] = namedRadio(this, "NoStatementRadio", QStringLiteral("Don't print a statement"));
    AlternativeRadios[1] = namedRadio(this, "DetailRadio", QStringLiteral("Detail statement"));
    AlternativeRadios[2] = namedRadio(this, "SummaryRadio", QStringLiteral("Summary statement"));
    AlternativeRadios[3] = namedRadio(this, "ReportPeriodRadio", QStringLiteral("Report period only statement"));
    AlternativeRadios[4] = namedRadio(this, "YearToDateRadio", QStringLiteral("Year-to-date statement"));
    ShowNonPledgeCheck =
        named(new QCheckBox(QStringLiteral("Show non-pledge giving as well"), this), "ShowNonPledgeCheck");
    UnpaidBalanceRadio = namedRadio(this, "UnpaidBalanceRadio", QStringLiteral("Use \"Unpaid Balance\""));
    AmountRemainingRadio = namedRadio(this, "AmountRemainingRadio", QStringLiteral("Use \"Amount Remaining\""));
    auto* buttons = new QHBoxLayout;
    // OKButtonClick calls accept itself, which is why it is wrapped as closing itself rather than
    // left to the row.
    qel::ui::addOkCancel(*this, *buttons, qel::ui::ClosesItself{[this] { OKButtonClick(); }},
                         {.okText = QStringLiteral("OK")});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group(this, " Statements for names with pledges ", {OnlyPledgeRadio, AlsoAlternativeRadio}));
    layout->addWidget(group(this, " Alternative for names who have not pledged ",
                            {AlternativeRadios[0], AlternativeRadios[1], AlternativeRadios[2], AlternativeRadios[3],
                             AlternativeRadios[4]}));
    layout->addWidget(ShowNonPledgeCheck);
    layout->addWidget(group(this, " Unpaid Balance wording ", {UnpaidBalanceRadio, AmountRemainingRadio}));
    layout->addLayout(buttons);
    // Run once at construction, so every new dialog shows the settings as they stand now.
    FormActivate();
}

// Every group gets exactly one checked control, which OKButtonClick relies on when reading them
// back.
void TPledgeStatementOptionsForm::FormActivate()
{
    (Contributions().PledgerMode == 1 ? AlsoAlternativeRadio : OnlyPledgeRadio)->setChecked(true);
    const int alternative = Contributions().NonPledgerAlternative;
    // A stored alternative outside 0 to 4 shows as "Don't print a statement". For example, 7
    // checks index 0, while 2 checks the summary radio.
    AlternativeRadios[alternative >= 0 && alternative <= 4 ? alternative : 0]->setChecked(true);
    ShowNonPledgeCheck->setChecked(Contributions().ShowNonPledgeGiving);
    (Contributions().UnpaidBalanceWording ? UnpaidBalanceRadio : AmountRemainingRadio)->setChecked(true);
}

void TPledgeStatementOptionsForm::OKButtonClick()
{
    // Only mode 1 is kept; any other stored value was shown as pledge-only and is written back as
    // 0.
    Contributions().PledgerMode = AlsoAlternativeRadio->isChecked() ? 1 : 0;
    // The stored index becomes whichever of the five radios is checked. If none were checked, the
    // old value would stay.
    for (int alternative = 0; alternative < 5; ++alternative)
        if (AlternativeRadios[alternative]->isChecked())
            Contributions().NonPledgerAlternative = alternative;
    Contributions().ShowNonPledgeGiving = ShowNonPledgeCheck->isChecked();
    Contributions().UnpaidBalanceWording = UnpaidBalanceRadio->isChecked();
    accept();
}

// The modal result is ignored because OK has already written the settings.
void ShowPledgeStatementOptions(QWidget* owner)
{
    TPledgeStatementOptionsForm options(owner);
    qel::ui::showModal(options);
}

} // namespace qel::contributions
