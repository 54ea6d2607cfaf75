/*
 * A password prompt that closes with OK only when the supplied check accepts the typed text. The
 * box is emptied and focused every time the window is shown, and AcceptClick chooses between
 * accept, another try and reject.
 */
#include "attendance/entry/TExitPasswordForm.h"

#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace qel::attendance {

TExitPasswordForm::TExitPasswordForm(PasswordCheck check, QWidget* parent)
    : QDialog(parent)
    , check_(std::move(check))
{
    setObjectName(QStringLiteral("ExitPasswordForm"));
    setWindowTitle(Caption);
    PWEdit = qel::ui::named(new QLineEdit(this), "PWEdit");
    PWEdit->setEchoMode(QLineEdit::Password);
    AcceptButton = qel::ui::namedButton(this, QStringLiteral("AcceptButton"), QStringLiteral("Accept password"));
    AcceptButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PWEdit);
    layout->addWidget(AcceptButton);
    connect(AcceptButton, &QPushButton::clicked, this, [this] { AcceptClick(); });
}

void TExitPasswordForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs on every show, so a window shown again never starts with earlier text in the box.
    emptyAndFocus();
}

void TExitPasswordForm::emptyAndFocus()
{
    PWEdit->clear();
    PWEdit->setFocus();
}

void TExitPasswordForm::AcceptClick()
{
    if (check_(PWEdit->text())) {
        accept();
        return;
    }
    PWEdit->clear();
    // msleep blocks the calling thread, so the window does not respond during the pause; the box
    // is already emptied before the pause.
    QThread::msleep(static_cast<unsigned long>(WrongPasswordPause.count()));
    if (qel::ui::prompts().askOkCancel(Caption, QString::fromLatin1(InvalidText),
                                       qel::ui::MessageKind::Warning))
        emptyAndFocus();
    else
        reject();
}

} // namespace qel::attendance
