/*
 * The date minder dialog. The constructor builds the widgets, fills the kinds, selects the
 * preferred kind and fills in month and days from today, but it runs no query. FormShow runs the
 * first query. Each change of kind resets month and days, queries again and rebuilds the columns.
 * "Refresh view" queries with whatever month and days the user has set. The owned query feeds the
 * table model that the grid shows.
 */
#include "modules/dateminder/TDateFlagsForm.h"

#include "core/settings/TPreferences.h"
#include "modules/dateminder/DateMinder.h"
#include "modules/dateminder/TDateFlagsPrefsForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DataTableModel.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/TabRound.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace qel::modules {

using namespace qel::core;
using qel::ui::named;
using qel::ui::namedButton;

TDateFlagsForm::TDateFlagsForm(qel::db::Connection& connection, TPreferences& preferences, QWidget* parent,
                               const QDate& today)
    : ActivatedDialog(parent)
    , connection_(connection)
    , preferences_(preferences)
    , today_(today)
    , tbSQL_(std::make_unique<qel::db::Query>(connection))
{
    setObjectName(QStringLiteral("DateFlagsForm"));
    setWindowTitle(QStringLiteral("Date Minder"));
    // From the day boxes on to the buttons, the list last, as they stand.
    qel::ui::keepTabRoundsInScreenOrder();
    tbSQL_->setName(QStringLiteral("tbSQL"));
    // This is the default action: a modal preferences dialog on the same preferences object. Since
    // it is a public std::function, it can be replaced.
    OpenPreferences = [this] {
        TDateFlagsPrefsForm dialog(preferences_, this);
        qel::ui::showModal(dialog);
    };

    Calendar = named(new QCalendarWidget(this), "Calendar");
    Calendar->setSelectedDate(today_);
    DateCombo = named(new QComboBox(this), "DateCombo");
    MonthCombo = named(new QComboBox(this), "MonthCombo");
    // The combo index is zero-based (January is 0), so DoQuery adds 1 to get the month.
    for (int month = 1; month <= 12; ++month)
        MonthCombo->addItem(QLocale().standaloneMonthName(month));
    StartDayEdit = named(new QSpinBox(this), "StartDayEdit");
    EndDayEdit = named(new QSpinBox(this), "EndDayEdit");
    for (QSpinBox* day : {StartDayEdit, EndDayEdit})
        day->setRange(0, 31);

    auto* choice = new QFormLayout;
    choice->addRow(QStringLiteral("Date to view"), DateCombo);
    choice->addRow(QStringLiteral("Month"), MonthCombo);
    choice->addRow(QStringLiteral("Starting day"), StartDayEdit);
    choice->addRow(QStringLiteral("Ending day"), EndDayEdit);

    // The model starts with no columns; SetUpGrid chooses them once the kind is known.
    model_ = new qel::ui::DataTableModel(*tbSQL_, {}, this);
    Grid = named(new QTableView(this), "Grid");
    Grid->setModel(model_);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->setMinimumWidth(600);

    RefreshButton = namedButton(this, QStringLiteral("RefreshButton"), QStringLiteral("Refresh view"));
    DateFlagPrefsButton = namedButton(this, QStringLiteral("DateFlagPrefsButton"), QStringLiteral("Date Minder Preferences"));

    auto* side = new QVBoxLayout;
    side->addWidget(Calendar);
    side->addLayout(choice);
    side->addWidget(RefreshButton);
    side->addWidget(DateFlagPrefsButton);
    side->addStretch(1);
    CloseButton = qel::ui::addHelpAndClose(*this, *side, {}, qel::ui::closeAloneRow()).close;
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(Grid, 1);

    // The combo is filled and its index set before the signal is connected, so these steps neither
    // call DateComboChange nor query.
    for (int kind = 0; kind < DateKindCount; ++kind)
        DateCombo->addItem(DateKindCaption(kind, preferences_));
    // A stored default outside the kinds is clamped, so 12 selects kind 7.
    DateCombo->setCurrentIndex(std::clamp<int>(preferences_.DateMinderDefaultDate(), 0, DateKindCount - 1));
    DisplayInfo();

    connect(DateCombo, &QComboBox::currentIndexChanged, this, [this] { DateComboChange(); });
    connect(RefreshButton, &QPushButton::clicked, this, [this] { RefreshButtonClick(); });
    connect(DateFlagPrefsButton, &QPushButton::clicked, this, [this] { DateFlagPrefsButtonClick(); });
}

TDateFlagsForm::~TDateFlagsForm() = default;

// Order matters: the query runs first, then the columns are chosen for the kind's field, and focus
// goes to Close.
void TDateFlagsForm::FormShow()
{
    DoQuery();
    SetUpGrid();
    CloseButton->setFocus();
}

void TDateFlagsForm::DisplayInfo()
{
    MonthCombo->setCurrentIndex(today_.month() - 1);
    StartDayEdit->setValue(today_.day());
    // A negative count may end before the first: shown as 0, which lists nobody all the same.
    EndDayEdit->setValue(MinderEndingDay(today_, preferences_.DateMinderDays(DateCombo->currentIndex())));
}

void TDateFlagsForm::DoQuery()
{
    guarded([this] {
        tbSQL_->close();
        // Commits any half-typed number, so the query uses the days as shown, not the last
        // accepted values.
        for (QSpinBox* day : {StartDayEdit, EndDayEdit})
            day->interpretText();
        // The combo was filled in DateKind order, so its index is the kind.
        const qel::db::Statement statement = MinderStatement(connection_.dialect(), DateCombo->currentIndex(),
                                                             MonthCombo->currentIndex() + 1, StartDayEdit->value(),
                                                             EndDayEdit->value());
        tbSQL_->setSql(statement.sql, statement.values);
        tbSQL_->open();
    });
}

void TDateFlagsForm::SetUpGrid()
{
    // Shows five of the query's seven columns; the last is the kind's date field, under its
    // preferences caption.
    const int kind = DateCombo->currentIndex();
    const QString field = DateKindField(kind);
    model_->setColumns({QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Title"),
                        QStringLiteral("Suffix"), field});
    model_->setCaption(field, DateKindCaption(kind, preferences_));
    // The date column a little wider than its ten characters, so a whole date shows.
    const int characters[] = {20, 20, 10, 6, 12};
    // Each width is its character count times the average character width plus one: at 7 pixels
    // that gives 8, so the date column is 12 × 8 = 96 pixels.
    const int charWidth = Grid->fontMetrics().averageCharWidth() + 1;
    for (int column = 0; column < 5; ++column)
        Grid->setColumnWidth(column, characters[column] * charWidth);
}

// A new kind brings a new day count and a new date field, so the days are reset, the query is run
// again and the columns are rebuilt, in that order.
void TDateFlagsForm::DateComboChange()
{
    DisplayInfo();
    DoQuery();
    SetUpGrid();
    CloseButton->setFocus();
}

void TDateFlagsForm::RefreshButtonClick()
{
    // Unlike a change of kind, this keeps the month and days the user set.
    SetUpGrid();
    DoQuery();
}

void TDateFlagsForm::DateFlagPrefsButtonClick()
{
    // The month and days shown stay; new day counts apply from the next change of kind.
    OpenPreferences();
}

} // namespace qel::modules
