#include "companions/lookup/TluAttendanceForm.h"

#include "core/Core.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/records/RecordNavigator.h"
#include "members/widgets/DatasetGrid.h"
#include "members/widgets/GuardedAction.h"
#include "platform/db/Table.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString DateOrder = QStringLiteral("Indiv ID Num Order");
const QString ReverseOrder = QStringLiteral("Indiv ID Num Reverse Order");
const QString FilterCaption = QStringLiteral("Filter list");
const QString EventsPrompt = QStringLiteral("Events list");
} // namespace

TluAttendanceForm::TluAttendanceForm(qel::db::Connection& connection, qel::db::Table& individuals, QWidget* parent)
    : QDialog(parent), individuals_(individuals),
      table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QStringLiteral("Attendance"))))
{
    setObjectName(QStringLiteral("IndAttendance"));
    setWindowTitle(QStringLiteral("Attendance"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    table_->setIndexName(DateOrder);
    table_->setMasterLink(individuals_, QStringLiteral("Indiv ID Num"));

    Navigator = qel::ui::named(new RecordNavigator(this), "DBNavigator1");
    Navigator->setVisibleButtons({RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                  RecordNavigator::nbLast, RecordNavigator::nbRefresh});
    Navigator->setTable(table_.get());
    Grid = qel::ui::named(new DatasetGrid(this), "AttGrid");
    Grid->setDataset(*table_, {QStringLiteral("Event Date"), QStringLiteral("Event")});
    Grid->setColumnWidthChars(0, 13);
    Grid->setColumnWidthChars(1, 22);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == 0)
            RunGuarded(windowTitle(), [this] { SwitchDateOrder(); });
    });

    EventsCombo = qel::ui::named(new QComboBox(this), "EventsCombo");
    EventsCombo->setEditable(true);
    EventsCombo->lineEdit()->setReadOnly(true);
    EventsCombo->setMinimumContentsLength(20);
    FilterButton = qel::ui::namedButton(this, QStringLiteral("FilterButton"), FilterCaption);
    connect(FilterButton, &QPushButton::clicked, this, &TluAttendanceForm::FilterButtonClick);
    QPushButton* help = qel::ui::namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("&Help"));
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });
    QPushButton* close = qel::ui::namedButton(this, QStringLiteral("CloseButton"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(EventsCombo, 1);
    filterRow->addWidget(FilterButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Navigator);
    layout->addWidget(Grid, 1);
    layout->addLayout(filterRow);
    layout->addLayout(buttons);
    resize(380, 440);
}

TluAttendanceForm::~TluAttendanceForm() = default;

void TluAttendanceForm::FormActivate()
{
    if (!table_->isOpen())
        table_->open();
    EventsCombo->clear();
    EventsCombo->addItems(AttendanceEventsPickList);
    EventsCombo->setCurrentIndex(-1);
    EventsCombo->setEditText(EventsPrompt);
    setWindowTitle(QStringLiteral("Attendance for ") + individuals_.value(QStringLiteral("Goes By")).toString()
                   + QLatin1Char(' ') + individuals_.value(QStringLiteral("Last Name")).toString());
}

void TluAttendanceForm::FilterButtonClick()
{
    if (FilterButton->text() != FilterCaption) {
        RunGuarded(windowTitle(), [this] { table_->setFiltered(false); });
        FilterButton->setText(FilterCaption);
        EventsCombo->setEnabled(true);
        EventsCombo->setCurrentIndex(-1);
        EventsCombo->setEditText(EventsPrompt);
        return;
    }
    if (EventsCombo->currentIndex() < 0) {
        qel::ui::prompts().information(windowTitle(), QStringLiteral("You need to select an event from\r"
                                                                     "the events list to use as the filter."));
        return;
    }
    try {
        table_->setFilter(qel::db::Filter::where(QStringLiteral("Event"), qel::db::Op::Equal, EventsCombo->currentText()));
        table_->setFiltered(true);
    } catch (const qel::db::Error& e) {
        qel::ui::prompts().error(QStringLiteral("Filter Error"), e.userMessage());
        return;
    }
    EventsCombo->setEnabled(false);
    FilterButton->setText(QStringLiteral("Remove Filter"));
}

void TluAttendanceForm::SwitchDateOrder()
{
    table_->setIndexName(table_->indexName().compare(ReverseOrder, Qt::CaseInsensitive) == 0 ? DateOrder : ReverseOrder);
}

void TluAttendanceForm::done(int result)
{
    if (table_->isOpen()) {
        RunGuarded(windowTitle(), [this] { table_->setFiltered(false); });
        table_->close();
    }
    QDialog::done(result);
}
