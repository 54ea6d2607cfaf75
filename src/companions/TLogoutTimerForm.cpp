/*
 * Lets the user pick the workstation's idle logout interval from LogoutChoices and saves it. Each
 * showing selects the choice equal to Companions().LogoutInterval. Save stores the selected choice
 * there, writes the file through SaveLogoutInterval and then closes the dialog.
 */
#include "companions/TLogoutTimerForm.h"

#include "companions/CompanionsState.h"
#include "companions/LogoutInterval.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::core;

namespace qel::companions {

namespace {
// Shown when the interval in force matches none of the choices.
const QString DesignText = QString::fromLatin1(LogoutChoices[0].text);
}

TLogoutTimerForm::TLogoutTimerForm(HelpTopics help, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LogoutTimerForm"));
    setWindowTitle(QStringLiteral("Logout timer settings"));
    setProperty(TUseHTMLHelp::HelpContextProperty, help.window);

    TimerCombo = qel::ui::named(new QComboBox(this), "TimerCombo");
    // Editable but not typeable: it can show the design text with no item selected.
    TimerCombo->setEditable(true);
    TimerCombo->lineEdit()->setReadOnly(true);
    for (const LogoutChoice& choice : LogoutChoices)
        TimerCombo->addItem(QString::fromLatin1(choice.text));
    // 32 is the length of the longest text, the first choice's.
    TimerCombo->setMinimumContentsLength(32);

    SaveButton = qel::ui::namedButton(this, QStringLiteral("SaveButton"), QStringLiteral("&Save timer settings"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SaveButton);
    const int topic = help.window;
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [topic] { ShowHelpContext(topic); }, {.closeText = QStringLiteral("Close")});
    // The dialog and its Close button carry separate help topics.
    closing.close->setProperty(TUseHTMLHelp::HelpContextProperty, help.closeButton);
    connect(SaveButton, &QPushButton::clicked, this, &TLogoutTimerForm::SaveButtonClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Click on the amount of idle program time until this"), this));
    layout->addWidget(new QLabel(QStringLiteral("program disconnects from your QEL network data:"), this));
    layout->addWidget(TimerCombo);
    layout->addLayout(buttons);
}

void TLogoutTimerForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every showing, so the box follows changes made since the dialog was last open.
    FormActivate();
}

void TLogoutTimerForm::FormActivate()
{
    // An interval of 240000 matches no choice: item stays -1, nothing is selected and the box
    // reads the first choice's text.
    int item = -1;
    for (int i = 0; i < int(LogoutChoices.size()); ++i)
        if (LogoutChoices[i].interval == Companions().LogoutInterval)
            item = i;
    TimerCombo->setCurrentIndex(item);
    TimerCombo->setEditText(item >= 0 ? TimerCombo->itemText(item) : DesignText);
}

void TLogoutTimerForm::SaveButtonClick()
{
    const int item = TimerCombo->currentIndex();
    // With no item selected the interval in force is kept, and that same value is still written.
    if (item >= 0 && item < int(LogoutChoices.size()))
        Companions().LogoutInterval = LogoutChoices[item].interval;
    // The interval holds for this run even when the file cannot be written.
    if (const SettingsResult saved = SaveLogoutInterval(); !saved)
        qel::ui::prompts().error(windowTitle(), saved.message);
    // Accepted even after a failed save, once the error has been shown.
    accept();
}

} // namespace qel::companions
