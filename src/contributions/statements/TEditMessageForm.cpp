/*
 * A dialog for editing one statement message file. The constructor builds a length-limited memo
 * above a row of OK, Help and Clear. LoadMessage fills the memo and records the text as read in
 * shown_. OKButtonClick writes the memo against that base, unless ForbidChanges set a refusal
 * first. EditStatementMessage runs these in that order: load, maybe forbid, show modally, then
 * hand back the memo's text.
 */
#include "contributions/statements/TEditMessageForm.h"

#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/db/Connection.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/LimitedTextEdit.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::contributions {

using qel::ui::named;
using qel::ui::namedButton;

TEditMessageForm::TEditMessageForm(StatementMessage message, const qel::db::Connection& connection,
                                   const QString& folder, QWidget* parent)
    : QDialog(parent)
    , message_(message)
    , connection_(connection)
    , folder_(folder)
{
    setObjectName(QStringLiteral("EditMessageForm"));
    setWindowTitle(MessageEditorCaption(message));
    MessageMemo = named(new qel::ui::LimitedTextEdit(MaxTypedLength, this), "MessageMemo");
    MessageMemo->setTabChangesFocus(true);
    // OK saves before it closes, so it is not the row's Close.
    QPushButton* ok = namedButton(this, QStringLiteral("OKButton"), QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &TEditMessageForm::OKButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    // HelpOnly leaves the row's Close out because OK takes that place; Clear is added after the
    // helper call, so it sits to the right of Help.
    qel::ui::addHelpAndClose(*this, *buttons, [] { qel::core::ShowHelpContext(HelpContext); },
                             {.helpText = QStringLiteral("Help"), .buttons = qel::ui::RowButtons::HelpOnly});
    QPushButton* clear = namedButton(this, QStringLiteral("ClearButton"), QStringLiteral("Clear"));
    connect(clear, &QPushButton::clicked, this, &TEditMessageForm::ClearButtonClick);
    buttons->addWidget(clear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MessageMemo, 1);
    layout->addLayout(buttons);
    resize(560, 320);
}

bool TEditMessageForm::LoadMessage()
{
    QString error;
    const std::optional<QString> text = ReadStatementMessage(folder_, message_, &error);
    MessageMemo->setPlainText(text.value_or(QString()));
    // A failed read leaves shown_ empty, and WriteStatementMessage takes shown_ as the text the
    // save replaces.
    shown_ = text;
    if (!text)
        qel::ui::prompts().error(windowTitle(), error);
    return text.has_value();
}

QString TEditMessageForm::MessageText() const
{
    return MessageMemo->toPlainText();
}

void TEditMessageForm::ForbidChanges(const QString& refusal)
{
    refusal_ = refusal;
    MessageMemo->setReadOnly(true);
    // Found by the object name given in the constructor; renaming the button there means renaming
    // it here too.
    findChild<QPushButton*>(QStringLiteral("ClearButton"))->setEnabled(false);
}

void TEditMessageForm::OKButtonClick()
{
    if (refusal_) {
        qel::ui::prompts().warning(windowTitle(), *refusal_);
        // Rejecting still lets EditStatementMessage return the memo, which the read-only state
        // kept as loaded.
        reject();
        return;
    }
    std::optional<QString> stored;
    // A returned string is the failure to report; stored is filled only when the file holds other
    // text than shown_.
    if (const std::optional<QString> failed = WriteStatementMessage(connection_, folder_, message_, MessageText(), shown_, &stored)) {
        // Changed and saved elsewhere meanwhile: the memo shows the stored text to change again.
        if (stored) {
            MessageMemo->setPlainText(*stored);
            shown_ = stored;
        }
        qel::ui::prompts().error(windowTitle(), *failed);
        return;
    }
    // Accept is reached only after a write that returned no failure.
    accept();
}

void TEditMessageForm::ClearButtonClick()
{
    MessageMemo->clear();
    MessageMemo->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> EditStatementMessage(StatementMessage message, const qel::db::Connection& connection,
                                            QWidget* owner)
{
    TEditMessageForm editor(message, connection, qel::core::Program().DataPath.str(), owner);
    // On a failed read the editor is never shown, and the empty optional tells the caller to keep
    // its copy.
    if (!editor.LoadMessage())
        return std::nullopt;
    if (const std::optional<QString> refusal = StatementMessageRefusal(connection))
        editor.ForbidChanges(*refusal);
    qel::ui::showModal(editor);
    return editor.MessageText();
}

} // namespace qel::contributions
