/*
 * Builds and runs the phone-number kiosk dialog. Digits from the on-screen keypad or the keyboard
 * fill pnEdit, up to four. FindClick looks up the household and fills pnNamesList, whose items
 * line up row for row with matches_. Clicks tick names, and MarkAttendanceButtonClick hands each
 * ticked person to the PhoneKioskEntry for marking and tags, then clears the form. Closing goes
 * through AskExitPassword, which asks for the logged-in user's password only when the set has a
 * login.
 */
#include "attendance/entry/TAttPhoneNumEntryForm.h"

#include "attendance/entry/AttendanceRows.h"
#include "attendance/entry/PhoneKioskEntry.h"
#include "attendance/entry/TExitPasswordForm.h"
#include "core/data/SetDatabase.h"
#include "core/users/DataSetUsers.h"
#include "platform/db/Connection.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qel::attendance {

namespace {

// Big enough for a finger on a touch screen.
constexpr int KeySize = 64;
// The height of each name line in the list, sized for a finger.
constexpr int ItemHeight = 60;

QPushButton* keyButton(QWidget* parent, const QString& name, const QString& text)
{
    QPushButton* button = qel::ui::namedButton(parent, name, text);
    button->setMinimumSize(KeySize, KeySize);
    QFont font = button->font();
    font.setPointSize(18);
    button->setFont(font);
    return button;
}

} // namespace

TAttPhoneNumEntryForm::TAttPhoneNumEntryForm(PhoneKioskEntry& entry, qel::db::Connection& connection,
                                             QWidget* parent)
    : ActivatedDialog(parent)
    , entry_(entry)
    , connection_(connection)
{
    setObjectName(QStringLiteral("AttPhoneNumEntryForm"));
    setWindowTitle(Caption);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    // The default exit check, set before the window is built; with no logged-in user the kiosk
    // closes without a password.
    AskExitPassword = [this] {
        const std::optional<QString> user = entry_.KioskUser();
        if (!user)
            return true;
        TExitPasswordForm password(
            [name = *user](const QString& typed) {
                // The users' dictionary is read past the rights of the kiosk's group, which may not read it.
                qel::db::Connection dictionary;
                // A fresh read-only connection for each password typed; it lives only for this
                // check.
                qel::core::SetDatabase::OpenCurrent(dictionary, qel::db::OpenMode::ReadOnly);
                // Only whether the login verifies matters; whatever verifyLogin returns beyond
                // that is dropped.
                return qel::core::DataSetUsers(dictionary).verifyLogin(name, typed).has_value();
            },
            this);
        return password.exec() == QDialog::Accepted;
    };
    buildWindow();
}

void TAttPhoneNumEntryForm::buildWindow()
{
    pnEdit = qel::ui::named(new QLineEdit(this), "pnEdit");
    pnEdit->setMaxLength(PhoneDigits);
    // The maximum length and the validator keep keyboard input to at most four digits, the same
    // limit DigitClick keeps for the keypad.
    pnEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), pnEdit));
    QFont big = pnEdit->font();
    big.setPointSize(20);
    pnEdit->setFont(big);

    auto* keypad = new QGridLayout;
    for (int digit = 0; digit <= 9; ++digit) {
        const QString text = QString::number(digit);
        QPushButton* key = keyButton(this, QStringLiteral("Key") + text, text);
        connect(key, &QPushButton::clicked, this, [this, digit] { DigitClick(digit); });
        DigitButtons << key;
        // Keys 1 to 9 fill a 3 by 3 grid, so 5 lands at row 1, column 1 and 9 at row 2, column 2;
        // 0 goes alone below the 8.
        if (digit > 0)
            keypad->addWidget(key, (digit - 1) / 3, (digit - 1) % 3);
    }
    keypad->addWidget(DigitButtons[0], 3, 1);
    BackspaceButton = keyButton(this, QStringLiteral("BackspaceButton"), QStringLiteral("Backspace"));
    ClearButton = keyButton(this, QStringLiteral("ClearButton"), QStringLiteral("Clear"));
    FindButton = keyButton(this, QStringLiteral("FindButton"), QStringLiteral("Find"));
    // As the dialog's default button, Find is pressed by Enter.
    FindButton->setDefault(true);
    keypad->addWidget(BackspaceButton, 4, 0, 1, 2);
    keypad->addWidget(ClearButton, 4, 2);
    keypad->addWidget(FindButton, 5, 0, 1, 3);
    auto* left = new QVBoxLayout;
    left->addWidget(pnEdit);
    left->addLayout(keypad);
    left->addStretch(1);

    pnNamesList = qel::ui::named(new QListWidget(this), "pnNamesList");
    pnNamesList->setFont(big);
    // A tick box a finger can see and hit, on the whole line.
    pnNamesList->setStyleSheet(QStringLiteral("QListView::indicator { width: 32px; height: 32px; }"));
    // Its text is not set here; it stays disabled until a name is ticked.
    MarkAttendanceButton = keyButton(this, QStringLiteral("MarkAttendanceButton"), QString());
    MarkAttendanceButton->setEnabled(false);
    auto* right = new QVBoxLayout;
    right->addWidget(pnNamesList, 1);
    right->addWidget(MarkAttendanceButton);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    resize(760, 520);

    connect(BackspaceButton, &QPushButton::clicked, this, [this] { BackspaceClick(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearClick(); });
    connect(FindButton, &QPushButton::clicked, this, [this] { FindClick(); });
    connect(pnNamesList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { NamesListClick(pnNamesList->row(item)); });
    connect(MarkAttendanceButton, &QPushButton::clicked, this, [this] { MarkAttendanceButtonClick(); });
}

void TAttPhoneNumEntryForm::FormShow()
{
    pnEdit->setFocus();
}

bool TAttPhoneNumEntryForm::FormClose()
{
    return AskExitPassword();
}

void TAttPhoneNumEntryForm::DigitClick(int digit)
{
    // Keypad presses past four digits are ignored.
    if (pnEdit->text().size() < PhoneDigits)
        pnEdit->setText(pnEdit->text() + QString::number(digit));
}

void TAttPhoneNumEntryForm::BackspaceClick()
{
    // Removes the last character, or nothing when the box is empty, since the count passed to
    // chopped is never more than the length.
    pnEdit->setText(pnEdit->text().chopped(qMin(1, int(pnEdit->text().size()))));
}

void TAttPhoneNumEntryForm::clearNames()
{
    pnNamesList->clear();
    // matches_ is cleared together with the list, so no row is left standing for an item that is
    // gone.
    matches_.clear();
    MarkAttendanceButton->setEnabled(false);
}

void TAttPhoneNumEntryForm::ClearClick()
{
    pnEdit->clear();
    clearNames();
}

void TAttPhoneNumEntryForm::FindClick()
{
    const QString digits = pnEdit->text();
    if (!IsPhoneEnding(digits)) {
        qel::ui::prompts().information(QString::fromLatin1(MessageCaption), QString::fromLatin1(Need4DigitsText));
        return;
    }
    // Old names go only after the input passes, so a wrong entry keeps the last list; when guarded
    // reports a failure, the list stays empty.
    clearNames();
    QList<PhoneMatch> found;
    if (!guarded([&] { found = FindByPhoneEnding(connection_, digits); }))
        return;
    if (found.isEmpty()) {
        qel::ui::prompts().information(QString::fromLatin1(MessageCaption), QString::fromLatin1(NoMatchText));
        return;
    }
    matches_ = found;
    for (const PhoneMatch& match : std::as_const(matches_)) {
        auto* item = new QListWidgetItem(match.itemText(), pnNamesList);
        // Ticked by a click anywhere on the line, not only on the small box.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, ItemHeight));
    }
}

int TAttPhoneNumEntryForm::tickedCount() const
{
    int ticked = 0;
    for (int row = 0; row < pnNamesList->count(); ++row)
        ticked += pnNamesList->item(row)->checkState() == Qt::Checked ? 1 : 0;
    return ticked;
}

void TAttPhoneNumEntryForm::NamesListClick(int row)
{
    if (QListWidgetItem* item = pnNamesList->item(row))
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    // The button follows the ticked count, so unticking the only ticked name disables it again.
    MarkAttendanceButton->setEnabled(tickedCount() > 0);
}

void TAttPhoneNumEntryForm::MarkAttendanceButtonClick()
{
    // With nothing ticked, nothing happens, not even clearing the form.
    if (tickedCount() == 0)
        return;
    QList<NameTagPerson> tags;
    QStringList refusals;
    guarded([&] {
        // Both bounds are checked so that list row and match row always refer to the same person.
        for (int row = 0; row < pnNamesList->count() && row < matches_.size(); ++row) {
            if (pnNamesList->item(row)->checkState() != Qt::Checked)
                continue;
            const PhoneMatch& match = matches_.at(row);
            if (entry_.KioskMarks()) {
                // One of the household marked already does not keep the others from being marked.
                if (const auto refusal = entry_.MarkFromKiosk(match.indivId, NameLine(match.goesBy, match.lastName)))
                    refusals << *refusal;
            }
            // The tag is the ticked person's own: a namesake in the entry window's list, or
            // that list's group, has no say in it.
            if (entry_.KioskTags())
                tags << NameTagPerson{match.title, match.goesBy, match.firstName, match.lastName};
        }
    });
    // The refusals are shown together, one per line, after every ticked person has been tried.
    if (!refusals.isEmpty())
        qel::ui::prompts().information(windowTitle(), refusals.join(QLatin1Char('\r')));
    // The household's tags go out together, also those of the people marked before a failure.
    entry_.PrintNameTagsFor(tags);
    // Clears the digits and names so the next household starts afresh.
    ClearClick();
}

} // namespace qel::attendance
