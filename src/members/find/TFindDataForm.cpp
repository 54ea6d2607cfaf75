/*
 * Runs the Find Data dialog. One query joins every household with its people. Each search moves
 * the query's cursor forward, row by row, until a row has a ticked field holding the text. It
 * stops there, so the next click continues after that row. FormActivate resets the dialog and
 * opens the query. SearchButtonClick starts again from the first row when the text changes or the
 * end was reached. SearchLoop advances and counts rows, CheckForMatch applies CheckRow to the
 * current row, and FillMatchFields writes hits into three result rows. Each of the dialog's own
 * messages is followed by a full reset.
 */
#include "members/find/TFindDataForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/PickListCaptions.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;

namespace {

constexpr int FindHelp = 18;
// Repainting the bar only every 30 rows keeps the loop from redrawing on every row.
constexpr int ProgressStep = 30; // rows between progress-bar updates

const QString SearchCaption = QStringLiteral("&Search");
const QString SearchAgainCaption = QStringLiteral("Search again");
const QString UncheckAllCaption = QStringLiteral("Uncheck all options");
const QString CheckAllCaption = QStringLiteral("Check all options");

// Households joined with their people, in family-name order; households without members are not
// visited.
QString findSql(const qel::db::Dialect& dialect)
{
    // Household columns get the prefix "f." and person columns "i.", each name quoted by the
    // dialect. CheckForMatch later asks the query for them by their bare names.
    QStringList columns;
    for (const QString& column : FindFamilyColumns())
        columns << QStringLiteral("f.") + qel::db::Dialect::quote(column);
    for (const QString& column : FindPersonColumns())
        columns << QStringLiteral("i.") + qel::db::Dialect::quote(column);
    // Rows are ordered by the family name passed through the dialect's fold, then by household id
    // so that households sharing a name stay apart, then by rank order and member id within each
    // household.
    return QStringLiteral("SELECT %1 FROM \"FamilyRecords\" f INNER JOIN \"Individuals\" i "
                          "ON f.\"Family ID Num\" = i.\"Family ID Num\" "
                          "ORDER BY %2, f.\"Family ID Num\", i.\"Family Rank Order\", i.\"Indiv ID Num\"")
        .arg(columns.join(QStringLiteral(", ")), dialect.fold(QStringLiteral("f.\"Family Name\"")));
}

// Plain text format makes field values that contain markup characters show literally.
QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TFindDataForm::TFindDataForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent), query_(connection)
{
    setObjectName(QStringLiteral("FindDataForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, FindHelp);
    query_.setName(QStringLiteral("tbFind"));
    query_.setSql(findSql(connection.dialect()));
    // The User 3 check box is labelled with the user caption of that field.
    groups_ = FindGroups(UserFieldCaption(3));

    findEdit_ = new QLineEdit(this);
    findEdit_->setObjectName(QStringLiteral("FindEdit"));
    findEdit_->setMaxLength(MaxSearchLength);
    // setText fires textChanged again. The second call sees text already in capitals and goes on
    // to reset the caption. The caret is put back because setText moves it to the end.
    connect(findEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString capitals = text.toUpper();
        if (capitals != text) {
            const int caret = findEdit_->cursorPosition();
            findEdit_->setText(capitals);
            findEdit_->setCursorPosition(caret);
            return;
        }
        // Whether the next search restarts is decided by comparing with LastSearchText; the
        // caption only reflects that change.
        searchButton_->setText(SearchCaption); // any change starts a new search
    });

    searchButton_ = qel::ui::namedButton(this, QStringLiteral("SearchButton"),
                                         SearchCaption, qel::ui::FocusedEnter::Presses);
    searchButton_->setDefault(true);
    // Errors thrown during a search are shown under the dialog's caption instead of escaping the
    // slot.
    connect(searchButton_, &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(Caption, [this] { SearchButtonClick(); }); });

    progBar_ = new QProgressBar(this);
    progBar_->setObjectName(QStringLiteral("ProgBar"));
    progBar_->setTextVisible(false);
    buildLabel_ = makeLabel(this, "BuildLabel");
    buildLabel_->setText(QStringLiteral("Building list to search..."));

    auto* fieldsBox = new QGroupBox(QStringLiteral(" Fields to Search... "), this);
    auto* fieldsLayout = new QGridLayout(fieldsBox);
    for (int i = 0; i < groups_.size(); ++i) {
        auto* box = new QCheckBox(groups_[i].caption, fieldsBox);
        box->setObjectName(groups_[i].checkBox);
        box->setChecked(true);
        boxes_.append(box);
        // The boxes fill columns of eight: box i sits at row i%8, column i/8. The fifteen boxes
        // take rows 0–7 of column 0 and rows 0–6 of column 1, and the Uncheck button spans row 8.
        fieldsLayout->addWidget(box, i % 8, i / 8);
    }
    uncheckAllButton_ = qel::ui::namedButton(this, QStringLiteral("UncheckAllButton"),
                                             UncheckAllCaption, qel::ui::FocusedEnter::Presses);
    // With auto-default off, Enter goes to the default Search button and not to this one.
    uncheckAllButton_->setAutoDefault(false);
    connect(uncheckAllButton_, &QPushButton::clicked, this, &TFindDataForm::UncheckAllButtonClick);
    fieldsLayout->addWidget(uncheckAllButton_, 8, 0, 1, 2);

    auto* resultsBox = new QGroupBox(QStringLiteral(" Results "), this);
    auto* results = new QGridLayout(resultsBox);
    nameLabel_ = makeLabel(resultsBox, "NameLabel");
    results->addWidget(new QLabel(QStringLiteral("Name"), resultsBox), 0, 0);
    results->addWidget(nameLabel_, 0, 1);
    results->addWidget(new QLabel(QStringLiteral("Match found in..."), resultsBox), 1, 0, 1, 2);
    const char* matchNames[] = {"Match1", "Match2", "Match3"};
    const char* dataNames[] = {"Match1Data", "Match2Data", "Match3Data"};
    for (int i = 0; i < 3; ++i) {
        match_[size_t(i)] = makeLabel(resultsBox, matchNames[i]);
        matchData_[size_t(i)] = makeLabel(resultsBox, dataNames[i]);
        results->addWidget(match_[size_t(i)], 2 + i, 0);
        results->addWidget(matchData_[size_t(i)], 2 + i, 1);
    }
    results->setColumnStretch(1, 1);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(findEdit_, 1);
    searchRow->addWidget(searchButton_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    qel::ui::addHelpAndClose(*this, *buttons, [] { ShowHelpContext(FindHelp); },
                             {.closeText = QStringLiteral("Close"), .order = qel::ui::HelpCloseOrder::CloseFirst});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Text to find:"), this));
    layout->addLayout(searchRow);
    layout->addWidget(buildLabel_);
    layout->addWidget(progBar_);
    layout->addWidget(fieldsBox);
    layout->addWidget(resultsBox);
    layout->addLayout(buttons);
}

TFindDataForm::~TFindDataForm() = default;

void TFindDataForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every showing resets the dialog and reopens the query, with any error shown.
    qel::ui::runShowingErrors(Caption, [this] { FormActivate(); });
}

void TFindDataForm::done(int result)
{
    // The query is closed however the dialog ends, so FormActivate opens it again on the next
    // showing.
    query_.close();
    QDialog::done(result);
}

void TFindDataForm::FormActivate()
{
    const qel::ui::HourglassCursor wait;
    for (QCheckBox* box : std::as_const(boxes_))
        box->setChecked(true);
    uncheckAllButton_->setText(UncheckAllCaption);
    findEdit_->clear();
    buildLabel_->show();
    // The label is painted before opening the query, which may block for a while.
    repaint();
    if (!query_.isOpen())
        query_.open();
    rowCount_ = query_.recordCount();
    buildLabel_->hide();
    // A zero row count would leave the bar with an empty range, so the maximum is kept at 1 or
    // more.
    progBar_->setRange(0, std::max(rowCount_, 1));
    progBar_->setValue(0);
    counter_ = 0;
    LastSearchText.clear();
    findEdit_->setFocus();
}

void TFindDataForm::UncheckAllButtonClick()
{
    // The caption decides the direction. While it reads "Uncheck all options", every box is
    // unticked and the caption becomes "Check all options"; the next click reverses both.
    const bool tick = uncheckAllButton_->text() != UncheckAllCaption;
    for (QCheckBox* box : std::as_const(boxes_))
        box->setChecked(tick);
    uncheckAllButton_->setText(tick ? UncheckAllCaption : CheckAllCaption);
}

void TFindDataForm::SetProgress(int value)
{
    progBar_->setValue(value);
    // An immediate repaint is needed because the search loop does not return to the event loop
    // while it runs.
    progBar_->repaint();
}

void TFindDataForm::Restart()
{
    SetProgress(0);
    counter_ = 0;
    query_.first();
}

void TFindDataForm::SearchButtonClick()
{
    if (!query_.isOpen())
        FormActivate();
    const QString text = findEdit_->text();
    if (text.isEmpty()) {
        qel::ui::prompts().warning(Caption, QStringLiteral("You must enter some text to search for!"));
        OwnMessageClosed();
        findEdit_->setFocus();
        return;
    }
    ClearLabels();
    found_ = false;
    // A new text starts from the first row. The same text resumes at the row after the last hit,
    // because SearchLoop steps past each row it tests.
    if (text != LastSearchText) {
        LastSearchText = text;
        Restart();
    }
    // A search begun at the end wraps around to the first row.
    if (query_.eof())
        Restart();
    SearchLoop();
    // Ending at eof means no row left held the text. The bar is shown full, the message appears,
    // and the reset that follows clears the text and ticks every box.
    if (query_.eof()) {
        SetProgress(progBar_->maximum());
        qel::ui::prompts().information(Caption, QStringLiteral("No more matches found."));
        OwnMessageClosed();
        SetProgress(0);
        searchButton_->setText(SearchCaption);
        findEdit_->setFocus();
    }
}

void TFindDataForm::SearchLoop()
{
    // The cursor advances even past the matching row. The hit's values are read in CheckForMatch,
    // before next() moves on.
    while (!found_ && !query_.eof()) {
        ++counter_;
        // With a step of 30, the bar moves at rows 30, 60, 90 and so on.
        if (counter_ % ProgressStep == 0)
            SetProgress(counter_);
        CheckForMatch();
        query_.next();
    }
}

void TFindDataForm::CheckForMatch()
{
    // The flags line up with groups_ because each box was appended in group order.
    QList<bool> ticked;
    for (const QCheckBox* box : std::as_const(boxes_))
        ticked << box->isChecked();
    const FindRow row = [this](const QString& field) { return query_.value(field).toString(); };
    // Every hit of the row is passed on, but FillMatchFields shows only the first three.
    for (const FindMatch& match : CheckRow(groups_, ticked, row, LastSearchText))
        FillMatchFields(match.label, match.value);
}

void TFindDataForm::FillMatchFields(const QString& label, const QString& value)
{
    found_ = true;
    searchButton_->setText(SearchAgainCaption);
    // Each hit takes the first result row whose label is still empty. ClearLabels empties them all
    // before each search. The name line is written only together with the first hit.
    for (size_t i = 0; i < match_.size(); ++i) {
        if (!match_[i]->text().isEmpty())
            continue;
        if (i == 0)
            nameLabel_->setText(query_.value(QStringLiteral("Family Name")).toString() + QStringLiteral(": ")
                                + query_.value(QStringLiteral("First Name")).toString());
        match_[i]->setText(label);
        matchData_[i]->setText(value);
        return;
    }
    // A fourth match of the same row is not shown.
}

void TFindDataForm::ClearLabels()
{
    nameLabel_->clear();
    nameLabel_->repaint();
    for (size_t i = 0; i < match_.size(); ++i) {
        match_[i]->clear();
        match_[i]->repaint();
        matchData_[i]->clear();
        matchData_[i]->repaint();
    }
}

} // namespace qel::members
