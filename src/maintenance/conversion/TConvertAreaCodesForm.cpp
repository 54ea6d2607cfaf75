/*
 * A dialog that takes a city and the current and new area codes, checks them, and rewrites the
 * matching phones through AddAreaCodeChange and a bulk change. The bulk change asks first, with a
 * question that names the number of phones. Each code box warns when it loses focus holding text
 * that is not a number, and the Convert button also requires exactly three digits in each box. The
 * dialog is accepted only once the change is done; when no phone matches it says so and stays
 * open.
 */
#include "maintenance/conversion/TConvertAreaCodesForm.h"

#include "maintenance/conversion/AreaCodeChange.h"
#include "maintenance/frame/BulkChange.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::prompts;

namespace {

bool holdsNoNumber(const QLineEdit& entry)
{
    bool number = false;
    entry.text().toInt(&number);
    // An empty box passes, so a code box can be left blank; text such as "12a" fails toInt and
    // gives the warning.
    return !entry.text().isEmpty() && !number;
}

} // namespace

TConvertAreaCodesForm::TConvertAreaCodesForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("ConvertAreaCodesForm"));
    setWindowTitle(Caption);
    CityEdit = named(new QLineEdit(this), "CityEdit");
    CityEdit->setMaxLength(20);
    OldACEdit = named(new QLineEdit(this), "OldACEdit");
    // The boxes take at most three characters but also accept fewer, which is why OKButtonClick
    // checks the length again.
    OldACEdit->setMaxLength(3);
    NewACEdit = named(new QLineEdit(this), "NewACEdit");
    NewACEdit->setMaxLength(3);
    ConvertingLabel = named(new QLabel(QStringLiteral("Converting..."), this), "ConvertingLabel");
    ConvertingLabel->hide();
    ProgBar = named(new QProgressBar(this), "ProgBar");
    ProgBar->setRange(0, 1);
    ProgBar->setValue(0);
    OKButton = namedButton(this, QStringLiteral("OKButton"), QStringLiteral("Convert"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("City:"), CityEdit);
    fields->addRow(QStringLiteral("Current Area Code:"), OldACEdit);
    fields->addRow(QStringLiteral("New Area Code:"), NewACEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKButton);
    qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(ConvertingLabel);
    layout->addWidget(ProgBar);
    layout->addLayout(buttons);

    // The form watches its own code boxes so it can see them lose focus.
    OldACEdit->installEventFilter(this);
    NewACEdit->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
}

bool TConvertAreaCodesForm::eventFilter(QObject* watched, QEvent* event)
{
    // Checked after the focus has moved on, so that the message box does not fight the move.
    if (event->type() == QEvent::FocusOut && isVisible()) {
        // isVisible keeps the check from running when the focus leaves while the dialog is hidden;
        // a zero timer runs the check on the next pass of the event loop.
        if (watched == OldACEdit)
            QTimer::singleShot(0, this, [this] { OldACEditExit(); });
        else if (watched == NewACEdit)
            QTimer::singleShot(0, this, [this] { NewACEditExit(); });
    }
    // The event is always passed on, so the focus still moves.
    return QDialog::eventFilter(watched, event);
}

void TConvertAreaCodesForm::OldACEditExit()
{
    if (!holdsNoNumber(*OldACEdit))
        return;
    prompts().warning(Caption, QStringLiteral("Must enter a valid number"));
    // The focus goes back to the box with the bad text.
    OldACEdit->setFocus();
}

void TConvertAreaCodesForm::NewACEditExit()
{
    if (!holdsNoNumber(*NewACEdit))
        return;
    prompts().warning(Caption, QStringLiteral("Must be a valid number"));
    NewACEdit->setFocus();
}

void TConvertAreaCodesForm::OKButtonClick()
{
    const QString city = CityEdit->text();
    const QString oldCode = OldACEdit->text();
    const QString newCode = NewACEdit->text();
    // A shorter code would match every phone that begins with it, or put part of a code in place.
    if (!IsAreaCode(oldCode) || !IsAreaCode(newCode)) {
        // The focus goes to the current code box unless only the new code is wrong.
        prompts().warning(Caption, QStringLiteral("Enter three digits as the current and the new area code."));
        (IsAreaCode(oldCode) ? NewACEdit : OldACEdit)->setFocus();
        return;
    }
    BulkChange change(connection_);
    AddAreaCodeChange(change, city, oldCode, newCode);
    ConvertingLabel->show();
    // For example, the city "Springfield" gives "the families of Springfield"; an empty city gives
    // "all families".
    const QString households = city.isEmpty() ? QStringLiteral("all families") : QStringLiteral("the families of %1").arg(city);
    // The count from the bulk change fills the phone number figure in the question.
    const auto outcome = change.run(Caption, [&](qint64 count) {
        return QStringLiteral("Change area code %1 to %2 in %3 of %4 and their members?")
            .arg(oldCode, newCode, countOf(count, QStringLiteral("phone number"), QStringLiteral("phone numbers")),
                 households);
    });
    ConvertingLabel->hide();
    // Nothing to do leaves the dialog open, so the codes or the city can be corrected and tried
    // again.
    if (outcome == BulkChange::Outcome::NothingToDo)
        prompts().information(Caption, QStringLiteral("No phone number of %1 or their members begins with %2.")
                                           .arg(households, oldCode));
    // Only a completed change fills the bar and closes the dialog.
    if (outcome == BulkChange::Outcome::Done) {
        ProgBar->setValue(ProgBar->maximum());
        accept();
    }
}

} // namespace qel::maintenance
