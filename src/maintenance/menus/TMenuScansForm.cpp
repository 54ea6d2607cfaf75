/*
 * Builds the Menu Scans dialog: pick a menu field, scan it with ScanMenuField, show its values,
 * and print either that list or the names with a blank value. ScanButtonClick fills MenuListBox
 * and keeps the scan's blank names in blankNames_. Each print button sets reportKind_ before
 * TOutputOptionsForm calls back into ReportPrinter1Print, which reads that kind. The results
 * printout is read back from the list box, so it prints exactly what is shown.
 */
#include "maintenance/menus/TMenuScansForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "maintenance/frame/ComboChoice.h"
#include "widgets/TOutputOptionsForm.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>

#include <array>

namespace qel::maintenance {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;

namespace {

// One menu-box item: the text shown and the field it scans; the box index equals the index into
// Items.
struct ScanItem {
    const char* text;
    MenuField field;
};

// The fixed item texts of the menu box; the user fields go by their plain names here.
constexpr std::array<ScanItem, 9> Items{{
    {"Membership Status", MenuField::MembershipStatus},
    {"SS Division/Class", MenuField::SSDept},
    {"Offices", MenuField::Offices},
    {"Talents", MenuField::Talents},
    {"Activities", MenuField::Activities},
    {"User 1", MenuField::User1},
    {"User 2", MenuField::User2},
    {"User 4", MenuField::User4},
    {"Affiliation", MenuField::Affiliation},
}};

} // namespace

TMenuScansForm::TMenuScansForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("MenuScansForm"));
    setWindowTitle(Caption);
    MenuCombo = named(new QComboBox(this), "MenuCombo");
    MenuCombo->setEditable(true);
    // NoInsert keeps typed text out of the items, so box indices keep matching Items.
    MenuCombo->setInsertPolicy(QComboBox::NoInsert);
    MenuCombo->setMaxVisibleItems(12);
    // The items are added in Items order, so index 2 is Offices, and so on.
    for (const ScanItem& item : Items)
        MenuCombo->addItem(QString::fromLatin1(item.text));
    MenuCombo->setCurrentIndex(0);
    ScanButton = namedButton(this, QStringLiteral("ScanButton"), QStringLiteral("Scan"));
    ProgBar = named(new QProgressBar(this), "ProgBar");
    // A range of 0 to 1 makes the bar a two-state mark: empty before a scan, full once one
    // succeeds.
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    MenuListBox = named(new QListWidget(this), "MenuListBox");
    PrintListButton = namedButton(this, QStringLiteral("PrintListButton"), QStringLiteral("Print Results List"));
    PrintBlanksButton = namedButton(this, QStringLiteral("PrintBlanksButton"), QStringLiteral("Print Names with Blank"));
    // Stays disabled until a scan finds at least one blank name.
    PrintBlanksButton->setEnabled(false);
    cbIgnoreDupes = named(new QCheckBox(QStringLiteral("Ignore duplicates"), this), "cbIgnoreDupes");
    // Read at each scan, so changing it takes effect only on the next Scan.
    cbIgnoreDupes->setChecked(true);
    QPushButton* help = namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("&Help"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select menu to scan..."), this), 0, 0);
    layout->addWidget(MenuCombo, 1, 0);
    layout->addWidget(ScanButton, 1, 1);
    layout->addWidget(ProgBar, 2, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Results..."), this), 3, 0);
    // The list spans rows 4 to 8 of column 0, beside the column of buttons.
    layout->addWidget(MenuListBox, 4, 0, 5, 1);
    layout->addWidget(PrintListButton, 4, 1);
    layout->addWidget(PrintBlanksButton, 5, 1);
    layout->addWidget(cbIgnoreDupes, 6, 1);
    layout->addWidget(help, 7, 1);
    resize(480, 420);

    connect(ScanButton, &QPushButton::clicked, this, [this] { ScanButtonClick(); });
    connect(PrintListButton, &QPushButton::clicked, this, [this] { PrintListButtonClick(); });
    connect(PrintBlanksButton, &QPushButton::clicked, this, [this] { PrintBlanksButtonClick(); });
    connect(help, &QPushButton::clicked, this, [] { qel::core::ShowHelpContext(HelpContext); });
}

void TMenuScansForm::ScanButtonClick()
{
    // Cleared first, even when the text names no field, so an old result never stands beside a new
    // choice.
    MenuListBox->clear();
    const std::optional<int> index = ListedItem(*MenuCombo, Caption, QStringLiteral("menu fields"));
    if (!index)
        return;
    const MenuFieldDef field = menuField(Items[size_t(*index)].field);
    // The previous blank names and button state are dropped before scanning, so a failed scan
    // leaves nothing of the last field to print.
    blankNames_.clear();
    PrintBlanksButton->setEnabled(false);
    ProgBar->setValue(0);
    MenuScanResult result;
    // When runShowingErrors returns false, the rest is skipped and the list, the blank names and
    // the bar all stay empty.
    if (!qel::ui::runShowingErrors(Caption, [&] {
            result = ScanMenuField(connection_, field, cbIgnoreDupes->isChecked());
        }))
        return;
    MenuListBox->addItems(result.values);
    blankNames_ = result.blankNames;
    ProgBar->setValue(ProgBar->maximum());
    // Enabled only when blank names came back; by ScanMenuField's declaration, these are collected
    // only for a single-value field.
    PrintBlanksButton->setEnabled(!blankNames_.isEmpty());
}

void TMenuScansForm::PrintListButtonClick()
{
    print(rkResults);
}

void TMenuScansForm::PrintBlanksButtonClick()
{
    print(rkBlanks);
}

void TMenuScansForm::print(int kind)
{
    // Set before Print because the callback reads it; it stays set until the next print.
    reportKind_ = kind;
    qel::report::PageSetup page;
    page.orientation = qel::report::Orientation::Portrait;
    TOutputOptionsForm::Print(this, Caption, page,
                              [this](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) {
                                  ReportPrinter1Print(canvas);
                              });
}

void TMenuScansForm::ReportPrinter1Print(qel::report::ReportCanvas& canvas) const
{
    // Any kind other than rkBlanks prints the results list.
    if (reportKind_ == rkBlanks) {
        PrintBlankNames(canvas, blankNames_);
        return;
    }
    QStringList lines;
    // Read back from the list box, so the printout matches the shown scan, duplicates ignored or
    // not.
    for (int row = 0; row < MenuListBox->count(); ++row)
        lines << MenuListBox->item(row)->text();
    PrintResultsList(canvas, lines);
}

} // namespace qel::maintenance
