#include "contributions/pledges/TPledgesDefinitionForm.h"

#include "contributions/giving/SuggestedPayment.h"
#include "contributions/pledges/PledgeProgress.h"
#include "core/DateTexts.h"
#include "core/ModuleCode.h"
#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListNames.h"
#include "core/ProgramState.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RuleMessages.h"
#include "core/schema/CommonNames.h"
#include "widgets/HeldPerson.h"
#include "widgets/RecordNavigator.h"
#include "platform/db/Permissions.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/EventWatcher.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/OwnBoxes.h"
#include "platform/ui/PickListComboBox.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TabRound.h"
#include "platform/ui/TypedRows.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace qel::contributions {

using namespace qel::core;
using namespace qel::widgets;
using qel::core::schema::PledgeYearField;
using qel::db::Currency;
using qel::db::Table;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

const QString TPledgesDefinitionForm::Caption = QStringLiteral("Pledge Definition");
const QString TPledgesDefinitionForm::SaveQuestion =
    QStringLiteral("Do you want to save the pledge\rinformation you have entered?");
const QString TPledgesDefinitionForm::YearMessage =
    QStringLiteral("'%1' is not a pledge year.\rType the year as a whole number, such as %2.");
const QString TPledgesDefinitionForm::AmountMessage =
    QStringLiteral("'%1' is not an amount.\rType the pledge as a number, such as 1200 or 1,200.00.");

QString TPledgesDefinitionForm::DeleteQuestion(const tPledgeValues& stored)
{
    return QStringLiteral("You have requested to delete the following pledge:\r\rPledge Year : %1\rAccount : %2\r"
                          "Amount : %3\rInterval : %4\r\rAre you sure?")
        .arg(stored.Year ? QString::number(*stored.Year) : QString(), stored.Account, stored.Amount.toCurrencyText(),
             stored.Interval);
}

namespace {

const QString PledgeIdField = QStringLiteral("Pledge ID Num");
const QString PledgeAccountField = QStringLiteral("Pledge Account");
const QString PledgeAmountField = QStringLiteral("Pledge Amount");
const QString IntervalField = QStringLiteral("Pledge Interval");
const QString ZeroText = QStringLiteral("$0.00");

Table& pledges() { return *Program().DM->tbConPledges; }

// The pledge amount as its box shows it.
QString storedAmountText(const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    const Currency amount = Currency::fromRaw(stored.toLongLong());
    const bool negative = amount < Currency();
    return (negative ? QStringLiteral("-$") : QStringLiteral("$")) + (negative ? -amount : amount).toString(true);
}

struct Figure {
    QString caption;
    const char* name;
    QLabel** label;
};

// A group of captioned amounts, each shown right-aligned and starting at $0.00.
QGroupBox* figuresGroup(QWidget* parent, const QString& title, std::initializer_list<Figure> figures)
{
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    int row = 0;
    for (const Figure& figure : figures) {
        auto* label = named(new QLabel(ZeroText, group), figure.name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(90);
        *figure.label = label;
        grid->addWidget(new QLabel(figure.caption, group), row, 0);
        grid->addWidget(label, row++, 1);
    }
    return group;
}

} // namespace

TPledgesDefinitionForm::TPledgesDefinitionForm(QWidget* parent) : ActivatedDialog(parent)
{
    // Tab goes through the pledge's boxes as they stand: year, account, amount, interval.
    qel::ui::keepTabRoundsInScreenOrder();
    setObjectName(QStringLiteral("PledgesDefinitionForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    buildLayout();

    binder_ = new qel::ui::FieldBinder(pledges(), this);
    binder_->bind(PledgeAccountCombo, PledgeAccountField, qel::ui::ComboValue::Text);
    binder_->bind(PledgeIntervalCombo, IntervalField, qel::ui::ComboValue::Text);
    // A pledge found gone under a key went with its giver, deleted at another workstation: the
    // held giver says so once, by name, in place of the box's own refusal.
    binder_->setGoneRowTeller([this] { return held_ && held_->TellsRowGone(); });
    qel::ui::showInOwnBoxes(pledges(), *this,
                            {{PledgeYearField, PledgeYearCombo, [](const QVariant& year) { return QString::number(year.toInt()); }},
                             {PledgeAmountField, PledgeAmountEdit, storedAmountText}});
    PledgesNavigator->setTable(&pledges());
    wire();
}

TPledgesDefinitionForm::~TPledgesDefinitionForm() = default;

void TPledgesDefinitionForm::buildLayout()
{
    auto* info = new QGroupBox(QStringLiteral(" Pledge Information "), this);
    PledgeYearCombo = named(new QComboBox(info), "PledgeYearCombo");
    PledgeYearCombo->setEditable(true);
    PledgeYearCombo->setInsertPolicy(QComboBox::NoInsert);
    PledgeYearCombo->lineEdit()->setMaxLength(6);
    const int thisYear = CurrentYear();
    for (int year = thisYear - YearsBack; year <= thisYear + YearsAhead; ++year)
        PledgeYearCombo->addItem(QString::number(year));
    PledgeAccountCombo = named(new qel::ui::PickListComboBox(info), "PledgeAccountCombo");
    PledgeAmountEdit = named(new QLineEdit(info), "PledgeAmountEdit");
    PledgeAmountEdit->setAlignment(Qt::AlignRight);
    PledgeAmountEdit->setMaxLength(14);
    PledgeIntervalCombo = named(new qel::ui::PickListComboBox(info), "PledgeIntervalCombo");
    PledgeIntervalCombo->addItems(PledgeIntervals);
    PaymentLabel = named(new QLabel(info), "PaymentLabel");
    PaymentLabel->setMinimumWidth(220);
    UpdateProgressButton = namedButton(info, QStringLiteral("UpdateProgressButton"), QStringLiteral("Update progress"));
    PledgesNavigator = named(new RecordNavigator(info), "PledgesNavigator");
    PledgesNavigator->setVisibleButtons({RecordNavigator::nbFirst, RecordNavigator::nbPrior, RecordNavigator::nbNext,
                                         RecordNavigator::nbLast, RecordNavigator::nbInsert, RecordNavigator::nbDelete,
                                         RecordNavigator::nbPost, RecordNavigator::nbCancel});
    PledgesNavigator->setHint(RecordNavigator::nbInsert, QStringLiteral("New pledge (Insert)"));
    PledgesNavigator->setHint(RecordNavigator::nbDelete, QStringLiteral("Delete this pledge (Ctrl+Delete)"));

    auto* infoGrid = new QGridLayout(info);
    const auto row = [&](int r, const QString& caption, QWidget* box) {
        auto* label = new QLabel(caption, info);
        label->setBuddy(box);
        infoGrid->addWidget(label, r, 0);
        infoGrid->addWidget(box, r, 1);
    };
    row(0, QStringLiteral("Pledge &Year"), PledgeYearCombo);
    row(1, QStringLiteral("Pledge A&ccount"), PledgeAccountCombo);
    row(2, QStringLiteral("Pledge A&mount"), PledgeAmountEdit);
    row(3, QStringLiteral("Donation &Interval"), PledgeIntervalCombo);
    infoGrid->addWidget(new QLabel(QStringLiteral("Suggested Pmt"), info), 4, 0);
    infoGrid->addWidget(PaymentLabel, 4, 1);
    infoGrid->addWidget(UpdateProgressButton, 5, 1, Qt::AlignLeft);
    infoGrid->addWidget(PledgesNavigator, 6, 0, 1, 2);

    QGroupBox* actual = figuresGroup(this, QStringLiteral(" Actual "),
                                     {{QStringLiteral("Pledge Amount"), "aPledge", &aPledge},
                                      {QStringLiteral("Given YTD"), "aGiven", &aGiven},
                                      {QStringLiteral("Pledge Balance"), "aBalance", &aBalance}});
    QGroupBox* suggested = figuresGroup(this, QStringLiteral(" Suggested "),
                                        {{QStringLiteral("Given YTD"), "DonatedYTDLabel", &DonatedYTDLabel},
                                         {QStringLiteral("Suggested YTD"), "SuggYTDLabel", &SuggYTDLabel},
                                         {QStringLiteral("Ahead  (Behind)"), "AheadLabel", &AheadLabel}});

    PrintButton = namedButton(this, QStringLiteral("PrintButton"), QStringLiteral("&Print pledge info"));
    PrintButton->setEnabled(false);

    auto* figures = new QVBoxLayout;
    figures->addWidget(actual);
    figures->addWidget(suggested);
    figures->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(info, 1);
    top->addLayout(figures);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintButton);
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); }, qel::ui::plainAcceptingRow());
    HelpButton = closing.help;
    CloseButton = closing.close;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void TPledgesDefinitionForm::wire()
{
    connect(UpdateProgressButton, &QPushButton::clicked, this, &TPledgesDefinitionForm::UpdateProgressButtonClick);

    // The record rules ask for the figures while this window is the active module.
    connect(&RuleRequests(), &RecordRulesNotifier::PledgeScrolled, this, [this] {
        CalculateSuggestedPayment();
        UpdateProgress();
        PledgeYearCombo->setFocus();
        // Whole, so that a year typed replaces the one shown ("+" shows this year's).
        PledgeYearCombo->lineEdit()->selectAll();
    });
    connect(&RuleRequests(), &RecordRulesNotifier::PledgePosted, this, [this] {
        CalculateSuggestedPayment();
        UpdateProgress();
    });
    // A cancel, or a save refused for another desk's change, shows the figures of the stored pledge.
    connect(&pledges(), &Table::afterCancel, this, &TPledgesDefinitionForm::showFigures);
    for (auto signal : {&Table::afterScroll, &Table::afterCancel, &Table::afterPost, &Table::rowsReset,
                        &Table::afterOpen, &Table::afterClose})
        connect(&pledges(), signal, this, &TPledgesDefinitionForm::showTyped);
    // A save refused for another desk's change shows the stored year and amount again. Each box
    // shows only its own field, so a year typed and not yet taken stays while the amount is taken.
    connect(&pledges(), &Table::fieldChanged, this, [this](int field) {
        if (field == pledges().requireField(PledgeYearField))
            showYear();
        else
            showAmount();
        // The figures are those of the pledge as taken, before it is saved.
        for (const QString& figured : {PledgeYearField, PledgeAccountField, PledgeAmountField, IntervalField})
            if (field == pledges().requireField(figured))
                showFigures();
    });

    // A move, a save or a new pledge first takes what the box being left holds; a box that
    // refused its text keeps the pledge as it is until it is mended (Cancel gives it all up).
    PledgesNavigator->setBeforeAction([this](RecordNavigator::Button button) {
        if (button == RecordNavigator::nbDelete)
            return deleteAnswered();
        return button == RecordNavigator::nbCancel || (!yearUntaken() && !amountUntaken());
    });
    // Leaving for the box's own list, or for the refusal message, takes nothing.
    const auto left = [this](QEvent* event) {
        return event->type() == QEvent::FocusOut && !refusing_
               && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    };
    // Only what the user typed or picked is taken: a year shown for another row never is.
    connect(PledgeYearCombo->lineEdit(), &QLineEdit::textEdited, this, [this] { yearTyped_ = true; });
    connect(PledgeYearCombo, &QComboBox::activated, this, [this] { yearTyped_ = true; });
    qel::ui::watchEvents(PledgeYearCombo, [this, left](QEvent* event) {
        if (left(event))
            PledgeYearExit();
        return false;
    });
    qel::ui::watchEvents(PledgeAmountEdit, [this, left](QEvent* event) {
        if (left(event))
            PledgeAmountExit();
        return false;
    });
    for (QComboBox* box : {PledgeAccountCombo, PledgeIntervalCombo})
        qel::ui::watchEvents(box, [this, box](QEvent* event) {
            if (event->type() == QEvent::FocusIn && box->currentText().isEmpty())
                qel::ui::DropDownOnceFocused(box);
            return false;
        });
}

void TPledgesDefinitionForm::FormShow()
{
    Program().ActiveModule = amPledges;
    // The title names whose pledges the window shows: the giver the window was opened for.
    const Table& giver = *Program().DM->tbIndivInfo;
    if (giver.hasRecord()) {
        const QString goesBy = giver.value(QStringLiteral("Goes By")).toString().trimmed();
        const QString first = goesBy.isEmpty() ? giver.value(QStringLiteral("First Name")).toString().trimmed() : goesBy;
        setWindowTitle(QStringLiteral("%1 - %2, %3").arg(Caption, giver.value(QStringLiteral("Last Name")).toString().trimmed(), first));
    }
    {
        // Filling the list is no choice of the user's: nothing is written.
        const QSignalBlocker quiet(PledgeAccountCombo);
        PledgeAccountCombo->clear();
        PledgeAccountCombo->addItems(ContribAccountsList);
    }
    binder_->refresh();
    // The giver is held by number: the pledges stay theirs whatever the shared people do meanwhile,
    // and a pledge refused because they were deleted at another workstation ends the window.
    held_ = std::make_unique<HeldPerson>(*this, *Program().DM->tbIndivInfo);
    PledgesNavigator->setWriteRoad(held_->Road(&pledges()));
    guarded([this] {
        pledges().setIndexName(QStringLiteral("Indiv Pledge Year Order"));
        if (held_->IsHeld())
            held_->LinkRows(pledges());
        pledges().open(); // its first pledge becomes current, and the rules ask for the figures
    });
    PledgeYearCombo->setFocus();
}

bool TPledgesDefinitionForm::FormClose()
{
    Table& pledge = pledges();
    // A giver found gone leaves nothing to take or keep: what was typed was given up.
    if (!held_ || !held_->Gone()) {
        if (!PledgeYearExit() || !PledgeAmountExit())
            return false;
        if (!qel::ui::SettleTypedRows(*this, {&pledge}, Caption, SaveQuestion))
            return false;
    }
    pledge.close();
    return true;
}

tPledgeValues TPledgesDefinitionForm::currentPledge() const
{
    const Table& pledge = pledges();
    tPledgeValues values;
    if (!pledge.isOpen() || !pledge.hasRecord())
        return values;
    if (const QVariant year = pledge.value(PledgeYearField); !year.isNull())
        values.Year = year.toInt();
    values.Account = pledge.value(PledgeAccountField).toString();
    values.Amount = Currency::fromRaw(pledge.value(PledgeAmountField).toLongLong());
    values.Interval = pledge.value(IntervalField).toString();
    return values;
}

void TPledgesDefinitionForm::CalculateSuggestedPayment()
{
    const tPledgeValues pledge = currentPledge();
    const tSuggestedPayment payment = qel::contributions::CalculateSuggestedPayment(pledge.Interval, pledge.Amount);
    if (payment.PerPeriod)
        Program().PledgePaymentPerPeriod = *payment.PerPeriod;
    PaymentLabel->setText(payment.Text);
}

void TPledgesDefinitionForm::UpdateProgress()
{
    showProgress();
    CloseButton->setFocus();
}

void TPledgesDefinitionForm::showProgress()
{
    const tPledgeValues pledge = currentPledge();
    const QDateTime now = QDateTime::currentDateTime();
    const tPledgePeriod period = PledgePeriod(pledge.Year, now);
    Currency given;
    const bool ok = guarded([&] {
        if (pledges().hasRecord())
            given = GivenToPledge(Program().DM->QELDatabase(), held_ ? held_->IndivID() : 0,
                                  pledge.Account, period);
    });
    if (ok) {
        const tPledgeProgress progress = qel::contributions::UpdateProgress(pledge, Program().PledgePaymentPerPeriod, given, period, now);
        DonatedYTDLabel->setText(progress.Given.toCurrencyText());
        aGiven->setText(progress.Given.toCurrencyText());
        aBalance->setText(progress.Balance.toCurrencyText());
        SuggYTDLabel->setText(progress.SuggestedYTD.toCurrencyText());
        AheadLabel->setText(progress.Ahead.toCurrencyText());
    }
}

void TPledgesDefinitionForm::showFigures()
{
    // The keyboard stays where the user is typing: a key taken into the pledge moves no focus.
    CalculateSuggestedPayment();
    showProgress();
}

void TPledgesDefinitionForm::UpdateProgressButtonClick()
{
    CalculateSuggestedPayment();
    UpdateProgress();
}

void TPledgesDefinitionForm::showTyped()
{
    showYear();
    showAmount();
    // A group that may not change pledges types or picks nothing that it could not keep.
    const bool typable = pledges().isOpen() && qel::db::MayPost(pledges().connection(), pledges().definition().name, {});
    for (QWidget* w : std::initializer_list<QWidget*>{PledgeYearCombo, PledgeAccountCombo, PledgeAmountEdit, PledgeIntervalCombo})
        w->setEnabled(typable);
}

void TPledgesDefinitionForm::showYear()
{
    const Table& pledge = pledges();
    const QVariant year = pledge.isOpen() && pledge.hasRecord() ? pledge.value(PledgeYearField) : QVariant();
    PledgeYearCombo->setEditText(year.isNull() ? QString() : QString::number(year.toInt()));
    // A year shown is replaced by what is typed next, never added to: selected even while the
    // window waits to be active again (after a message, say), whose focus comes back to the box.
    PledgeYearCombo->lineEdit()->selectAll();
    yearTyped_ = false;
}

void TPledgesDefinitionForm::showAmount()
{
    const Table& pledge = pledges();
    const bool row = pledge.isOpen() && pledge.hasRecord();
    const QVariant amount = row ? pledge.value(PledgeAmountField) : QVariant();
    PledgeAmountEdit->setText(storedAmountText(amount));
    PledgeAmountEdit->setModified(false);
    aPledge->setText(row ? storedAmountText(amount) : ZeroText);
}

bool TPledgesDefinitionForm::yearUntaken() const
{
    const Table& pledge = pledges();
    if (!pledge.isOpen() || !yearTyped_)
        return false;
    const QVariant year = pledge.hasRecord() ? pledge.value(PledgeYearField) : QVariant();
    return PledgeYearCombo->currentText().trimmed() != (year.isNull() ? QString() : QString::number(year.toInt()));
}

bool TPledgesDefinitionForm::amountUntaken() const
{
    const Table& pledge = pledges();
    if (!pledge.isOpen() || !PledgeAmountEdit->isModified())
        return false;
    const auto typed = Currency::parse(PledgeAmountEdit->text());
    const QVariant stored = pledge.hasRecord() ? pledge.value(PledgeAmountField) : QVariant();
    if (PledgeAmountEdit->text().trimmed().isEmpty())
        return !stored.isNull();
    return !typed || stored.isNull() || typed->raw() != stored.toLongLong();
}

bool TPledgesDefinitionForm::PledgeYearExit()
{
    if (!yearUntaken())
        return true;
    const QString typed = PledgeYearCombo->currentText().trimmed();
    bool whole = false;
    const int year = typed.toInt(&whole);
    if (!whole) {
        // Never a year 0 in place of what was meant: the box keeps the text to be mended.
        refusing_ = true;
        prompts().refusal(Caption, YearMessage.arg(typed).arg(CurrentYear()));
        refusing_ = false;
        PledgeYearCombo->setFocus();
        PledgeYearCombo->lineEdit()->selectAll();
        return false;
    }
    const bool taken = guarded([year] {
        if (!pledges().isEditing())
            pledges().edit();
        pledges().setValue(PledgeYearField, year);
    });
    yearTyped_ = !taken;
    return taken;
}

bool TPledgesDefinitionForm::PledgeAmountExit()
{
    if (!amountUntaken())
        return true;
    const QString typed = PledgeAmountEdit->text().trimmed();
    const auto amount = Currency::parse(typed);
    if (!typed.isEmpty() && !amount) {
        refusing_ = true;
        prompts().refusal(Caption, AmountMessage.arg(typed));
        refusing_ = false;
        PledgeAmountEdit->setFocus();
        PledgeAmountEdit->selectAll();
        return false;
    }
    const bool taken = guarded([&] {
        if (!pledges().isEditing())
            pledges().edit();
        pledges().setValue(PledgeAmountField, amount ? QVariant(qlonglong(amount->raw())) : QVariant());
    });
    if (taken) {
        PledgeAmountEdit->setText(storedAmountText(pledges().value(PledgeAmountField)));
        PledgeAmountEdit->setModified(false);
    }
    return taken;
}

bool TPledgesDefinitionForm::deleteAnswered()
{
    const Table& pledge = pledges();
    if (!pledge.isOpen() || !pledge.hasRecord() || pledge.state() == qel::db::DatasetState::Insert)
        return true;
    // As stored: what is being typed into it is no part of the question, and No keeps it typed.
    std::optional<tPledgeValues> stored;
    if (!guarded([&] {
            qel::db::Select row(pledge.connection(), QStringLiteral("ContribPledges"));
            row.column(PledgeYearField).column(PledgeAccountField).column(PledgeAmountField).column(IntervalField);
            row.where(qel::db::Filter::where(PledgeIdField, qel::db::Op::Equal, pledge.value(PledgeIdField)));
            QSqlQuery found = row.exec();
            if (!found.next())
                return;
            tPledgeValues values;
            if (const QVariant year = found.value(PledgeYearField); !year.isNull())
                values.Year = year.toInt();
            values.Account = found.value(PledgeAccountField).toString().trimmed();
            values.Amount = Currency::fromRaw(found.value(PledgeAmountField).toLongLong());
            values.Interval = found.value(IntervalField).toString().trimmed();
            stored = values;
        }))
        return false;
    if (!stored)
        return true; // deleted at another workstation: the delete says so
    return prompts().askIrreversible(windowTitle(), DeleteQuestion(*stored));
}

void TPledgesDefinitionForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        PledgesNavigator->BtnClick(RecordNavigator::nbInsert);
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        PledgesNavigator->BtnClick(RecordNavigator::nbDelete);
        return;
    }
    ActivatedDialog::keyPressEvent(event);
}

} // namespace qel::contributions
