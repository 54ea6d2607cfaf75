/*
 * Drives the "Pledgers List" dialog. The constructor builds the controls and links them, so
 * choosing a year selects the pledges-only mode and clicking the grid selects the progress mode.
 * FormShow fills the year list and opens p2SQL_ on the distinct account and year pairs that the
 * grid shows. PrintButtonClick reads the mode, the grid's current row and the year, gathers the
 * rows under an hourglass, and hands a drawing lambda to TOutputOptionsForm::Print, keeping the
 * result in LastRun. FormShow must run before a progress print, because p2SQL_ is only opened
 * there.
 */
#include "contributions/pledgers/TPledgersListForm.h"

#include "contributions/giving/PledgesNotOnFile.h"
#include "core/ProgramState.h"
#include "core/settings/TPreferences.h"
#include "platform/ui/ButtonRow.h"
#include "widgets/DatasetGrid.h"
#include "widgets/PrinterFontBox.h"
#include "widgets/TOutputOptionsForm.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;

TPledgersListForm::TPledgersListForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
    , p2SQL_(std::make_unique<qel::db::Query>(connection))
{
    setObjectName(QStringLiteral("PledgersListForm"));
    setWindowTitle(Caption);

    rbPledgesOnly = named(new QRadioButton(QStringLiteral("Show pledge amounts only during"), this), "rbPledgesOnly");
    rbPledgesOnly->setChecked(true);
    YearEdit = named(new QComboBox(this), "YearEdit");
    rbPledgesAndGiving = named(new QRadioButton(QStringLiteral("Show pledge amounts and amount given for:"), this),
                               "rbPledgesAndGiving");
    wwDBGrid1 = named(new DatasetGrid(this), "wwDBGrid1");
    cbUseLineShading = named(new QCheckBox(QStringLiteral("Use line shading of"), this), "cbUseLineShading");
    cbUseLineShading->setChecked(true);
    LineShadeEdit = named(new QSpinBox(this), "LineShadeEdit");
    // The shade is a percent, the same 0 to 100 that FormShow clamps the stored preference into.
    LineShadeEdit->setRange(0, 100);
    LineShadeEdit->setSuffix(QStringLiteral(" %"));
    printer_ = new PrinterFontBox(this);
    PrinterEdit = printer_->PrinterEdit;
    FontEdit = printer_->FontEdit;
    PrintButton = namedButton(this, QStringLiteral("PrintButton"), QStringLiteral("&Print list"));
    PrintButton->setDefault(true);

    auto* choices = new QGridLayout;
    choices->addWidget(rbPledgesOnly, 0, 0);
    choices->addWidget(YearEdit, 0, 1);
    choices->addWidget(rbPledgesAndGiving, 1, 0, 1, 2);
    choices->addWidget(wwDBGrid1, 2, 0, 1, 2);
    choices->addWidget(cbUseLineShading, 3, 0);
    choices->addWidget(LineShadeEdit, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(PrintButton);
    // Only the close button is kept from the row that addHelpAndClose builds.
    CloseButton = qel::ui::addHelpAndClose(*this, *buttons, {}, qel::ui::closeAloneRow()).close;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices, 1);
    layout->addWidget(printer_);
    layout->addLayout(buttons);
    resize(560, 520);

    connect(LineShadeEdit, &QSpinBox::editingFinished, this, [this] { LineShadeEditExit(); });
    // Touching either choice selects its radio button, so the mode always matches the control last
    // used.
    connect(wwDBGrid1, &DatasetGrid::clicked, this, [this] { rbPledgesAndGiving->setChecked(true); });
    connect(YearEdit, &QComboBox::activated, this, [this] { rbPledgesOnly->setChecked(true); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButtonClick(); });
}

TPledgersListForm::~TPledgersListForm() = default;

void TPledgersListForm::FormShow()
{
    printer_->ShowPrinter();
    // The font goes back to Times New Roman 12 on every show, the same as the tPledgersPrint
    // defaults.
    printer_->SetFont(QFont(QStringLiteral("Times New Roman"), 12));
    // A stored shade outside the spin range is clamped. For example, 150 shows as 100.
    LineShadeEdit->setValue(qBound(0, int(qel::core::Program().GlobalPreferences.LineShade()), 100));
    // The list is cleared so that showing the dialog again does not repeat years. "All years" is
    // added with no data, which PrintButtonClick reads as every year.
    YearEdit->clear();
    YearEdit->addItem(AllYears);
    // If anything in this block fails, p2SQL_ stays closed, and the check below leaves the grid
    // without data.
    guarded([this] {
        for (int year : PledgeYears(connection_))
            YearEdit->addItem(QString::number(year), year);
        // Each account and year once: accounts in order, each one's latest year first.
        qel::db::Select pledged(connection_, QStringLiteral("ContribPledges"));
        pledged.column(QStringLiteral("Pledge Account")).column(QStringLiteral("Pledge Year")).distinct();
        // The true flag makes the years descending within each account.
        pledged.orderBy(QStringLiteral("Pledge Account")).orderBy(QStringLiteral("Pledge Year"), true);
        QVariantList values;
        // statement() fills `values` with the parameters that go with the SQL text, so both are
        // handed to setSql together.
        const QString sql = pledged.statement(connection_.dialect(), values);
        p2SQL_->setSql(sql, values);
        p2SQL_->open();
    });
    YearEdit->setCurrentIndex(0);
    if (p2SQL_->isOpen()) {
        // The grid shows p2SQL_ itself, so the row picked in the grid is the query's current
        // record that PrintButtonClick reads.
        wwDBGrid1->setDataset(*p2SQL_, {QStringLiteral("Pledge Account"), QStringLiteral("Pledge Year")});
        wwDBGrid1->setColumns({QStringLiteral("Pledge Account"), QStringLiteral("Pledge Year")},
                              {QStringLiteral("Pledge Account"), QStringLiteral("Year")});
        wwDBGrid1->setColumnWidthChars(0, 30);
        wwDBGrid1->setColumnWidthChars(1, 10);
    }
    PrintButton->setFocus();
}

void TPledgersListForm::LineShadeEditExit()
{
    // The spin range of 0 to 100 always fits in the qint16 the preferences take.
    qel::core::Program().GlobalPreferences.setLineShade(qint16(LineShadeEdit->value()));
}

tPledgersPrint TPledgersListForm::PrintSettings() const
{
    tPledgersPrint print;
    const QFont& font = printer_->Font();
    print.FontName = font.family();
    print.FontSize = font.pointSizeF();
    print.Bold = font.bold();
    print.Italic = font.italic();
    print.Underline = font.underline();
    print.Shading = cbUseLineShading->isChecked();
    print.Shade = LineShadeEdit->value();
    return print;
}

void TPledgersListForm::PrintButtonClick()
{
    const tPledgersPrint print = PrintSettings();
    const bool progress = rbPledgesAndGiving->isChecked();
    // Progress mode needs a current pair in the grid. When the table holds no pledges, the user is
    // told so and nothing runs.
    if (progress && !p2SQL_->hasRecord()) {
        qel::ui::prompts().information(Caption, QStringLiteral("There are no pledges to list."));
        return;
    }
    // The account and year come from the grid's current row and are read only in progress mode.
    const QString account = progress ? p2SQL_->value(QStringLiteral("Pledge Account")).toString() : QString();
    const int year = progress ? p2SQL_->value(QStringLiteral("Pledge Year")).toInt() : 0;
    // For "All years" the data is invalid, which becomes nullopt below and lists every year.
    const QVariant chosenYear = YearEdit->currentData();
    QList<tPledgeLine> pledges;
    QList<tProgressLine> progressLines;
    QString notCounted;
    bool gathered = false;
    {
        // The hourglass shows only while the rows are gathered and is gone before the output
        // options open.
        const qel::ui::HourglassCursor hourglass;
        gathered = guarded([&] {
            if (progress) {
                progressLines = PledgeProgressLines(connection_, account, year);
                notCounted = PledgesNotCountedLine(connection_, year, account);
            } else {
                const std::optional<int> listed =
                    chosenYear.isValid() ? std::optional<int>(chosenYear.toInt()) : std::nullopt;
                pledges = PledgesByPledger(connection_, listed);
                notCounted = PledgesNotCountedLine(connection_, listed);
            }
        });
    }
    // When gathering failed, nothing is printed and LastRun keeps its earlier value.
    if (!gathered)
        return;
    // The drawing lambda reads this function's locals by reference, and the mode fixed at click
    // time picks which list it draws.
    LastRun = TOutputOptionsForm::Print(
        this, QStringLiteral("Pledgers List"), qel::report::PageSetup(),
        [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
            if (progress)
                DrawPledgeProgress(canvas, account, year, progressLines, print, notCounted);
            else
                DrawPledgesList(canvas, pledges, print, notCounted);
        },
        QStringLiteral("Pledgers List Preview"));
}

} // namespace qel::contributions
