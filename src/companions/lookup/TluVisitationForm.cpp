#include "companions/lookup/TluVisitationForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/records/RecordNavigator.h"
#include "members/widgets/DatasetGrid.h"
#include "members/widgets/GuardedAction.h"
#include "platform/db/Table.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int NavigatorHelp = 10;
constexpr int VisitsHelp = 11;
const QString DateOrder = QStringLiteral("Indiv ID Num Order");
const QString ReverseOrder = QStringLiteral("Indiv ID Num Reverse Order");
} // namespace

TluVisitationForm::TluVisitationForm(qel::db::Connection& connection, qel::db::Table& individuals, QWidget* parent)
    : QDialog(parent), individuals_(individuals),
      table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QStringLiteral("Visits"))))
{
    setObjectName(QStringLiteral("Visitation"));
    setWindowTitle(QStringLiteral("Visitation Records"));
    setProperty(TUseHTMLHelp::HelpContextProperty, VisitsHelp);
    table_->setIndexName(ReverseOrder);
    table_->setMasterLink(individuals_, QStringLiteral("Indiv ID Num"));

    Navigator = qel::ui::named(new RecordNavigator(this), "DBNavigator1");
    Navigator->setVisibleButtons({RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                  RecordNavigator::nbLast, RecordNavigator::nbRefresh});
    Navigator->setTable(table_.get());
    Navigator->setProperty(TUseHTMLHelp::HelpContextProperty, NavigatorHelp);
    Grid = qel::ui::named(new DatasetGrid(this), "VisitsGrid");
    Grid->setDataset(*table_, {QStringLiteral("Visit Date"), QStringLiteral("Visitor"), QStringLiteral("Visit Type")});
    Grid->setColumnWidthChars(0, 13);
    Grid->setColumnWidthChars(1, 30);
    Grid->setColumnWidthChars(2, 13);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column == 0)
            RunGuarded(windowTitle(), [this] { SwitchDateOrder(); });
    });
    CommentsMemo = qel::ui::named(new QPlainTextEdit(this), "CommentsMemo");
    CommentsMemo->setReadOnly(true);
    auto* binder = new qel::ui::FieldBinder(*table_, this);
    binder->bind(CommentsMemo, QStringLiteral("Visitor Comments"));

    QPushButton* help = qel::ui::namedButton(this, QStringLiteral("HelpButton"), QStringLiteral("&Help"));
    connect(help, &QPushButton::clicked, this, [] { ShowHelpContext(VisitsHelp); });
    QPushButton* close = qel::ui::namedButton(this, QStringLiteral("CloseButton"), QStringLiteral("Close"));
    close->setProperty(TUseHTMLHelp::HelpContextProperty, NavigatorHelp);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(help);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Navigator);
    layout->addWidget(Grid, 2);
    layout->addWidget(new QLabel(QStringLiteral("Comments Entry/View"), this));
    layout->addWidget(CommentsMemo, 1);
    layout->addLayout(buttons);
    resize(560, 480);
}

TluVisitationForm::~TluVisitationForm() = default;

bool TluVisitationForm::FormActivate()
{
    try {
        if (!table_->isOpen())
            table_->open();
    } catch (const qel::db::RightsError&) {
        qel::ui::prompts().warning(windowTitle(), QStringLiteral("You do not have rights to use Visitation."));
        return false;
    }
    setWindowTitle(QStringLiteral("Visitation records for ") + individuals_.value(QStringLiteral("Goes By")).toString()
                   + QLatin1Char(' ') + individuals_.value(QStringLiteral("Last Name")).toString());
    return true;
}

void TluVisitationForm::SwitchDateOrder()
{
    table_->setIndexName(table_->indexName().compare(ReverseOrder, Qt::CaseInsensitive) == 0 ? DateOrder : ReverseOrder);
}

void TluVisitationForm::done(int result)
{
    if (table_->isOpen())
        table_->close();
    QDialog::done(result);
}
