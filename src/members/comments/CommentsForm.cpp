/*
 * Implements the shared comments window. The constructor builds the window's own table from the
 * Kind, binds the memo to the Kind's comments field and wires the navigator buttons. Openers call
 * PrepareOpening first, then ShowRow. ShowRow opens the table on one row, sets the caption through
 * CaptionOfRow and shows the window modally. done settles an unfinished edit before the window may
 * close.
 */
#include "members/comments/CommentsForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/users/GroupRights.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/TypedRows.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;

CommentsForm::CommentsForm(qel::db::Connection& connection, const Kind& kind, QWidget* parent)
    : QDialog(parent),
      table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QString::fromLatin1(kind.tableName))))
{
    setObjectName(QString::fromLatin1(kind.objectName));
    setWindowTitle(QStringLiteral("Comments for"));
    setProperty(TUseHTMLHelp::HelpContextProperty, kind.helpContext);
    // OpenRow's findKey searches this index, so the id given to ShowRow must be a key of this
    // index.
    table_->setIndexName(QString::fromLatin1(kind.indexName));

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("CommentsMemo"));
    binder_ = new qel::ui::FieldBinder(*table_, this);
    binder_->bind(memo_, QString::fromLatin1(kind.memoField));

    // Wraps a member handler so that an error it throws is shown in a box titled with the window's
    // caption instead of escaping the click signal.
    const auto guarded = [this](void (CommentsForm::*handler)()) {
        return [this, handler] { qel::ui::runShowingErrors(windowTitle(), [this, handler] { (this->*handler)(); }); };
    };
    auto* navigator = new QHBoxLayout;
    QPushButton* edit = qel::ui::namedButton(this, "nbEdit", QStringLiteral("Edit"));
    QPushButton* save = qel::ui::namedButton(this, "nbPost", QStringLiteral("Save"));
    QPushButton* cancel = qel::ui::namedButton(this, "nbCancel", QStringLiteral("Cancel"));
    QPushButton* refresh = qel::ui::namedButton(this, "nbRefresh", QStringLiteral("Refresh"));
    connect(edit, &QPushButton::clicked, this, guarded(&CommentsForm::EditClick));
    connect(save, &QPushButton::clicked, this, guarded(&CommentsForm::SaveClick));
    connect(cancel, &QPushButton::clicked, this, guarded(&CommentsForm::CancelClick));
    connect(refresh, &QPushButton::clicked, this, guarded(&CommentsForm::RefreshClick));
    for (QPushButton* button : {edit, save, cancel, refresh})
        navigator->addWidget(button);
    navigator->addStretch(1);
    // Help opens the window's topic, which a caller may change (the lookup program's viewers have their own).
    qel::ui::addHelpAndClose(
        *this, *navigator, [this] { ShowHelpContext(property(TUseHTMLHelp::HelpContextProperty).toInt()); },
        {.closeText = QStringLiteral("Close"), .order = qel::ui::HelpCloseOrder::CloseFirst});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_, 1);
    layout->addLayout(navigator);
    resize(520, 360);
}

CommentsForm::~CommentsForm() = default;

void CommentsForm::SetViewOnly()
{
    memo_->setReadOnly(true);
    // The buttons are found by the object names given in the constructor; a button named
    // differently would stay visible.
    for (const char* name : {"nbEdit", "nbPost", "nbCancel", "nbRefresh"})
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name)))
            button->hide();
}

bool CommentsForm::CheckCommentRights()
{
    if (UserGroupMayAccessComments())
        return true;
    qel::ui::prompts().warning(QStringLiteral("Comments"), QStringLiteral("You do not have rights to access comments!"));
    return false;
}

bool CommentsForm::PrepareOpening(qel::db::Table* shared)
{
    if (!CheckCommentRights())
        return false;
    // The flag is cleared before the post and set again only after it. If post throws,
    // runShowingErrors shows the error, posted stays false and the opener stops.
    bool posted = true;
    qel::ui::runShowingErrors(QStringLiteral("Comments"), [&] {
        posted = false;
        if (shared && shared->isEditing())
            shared->post();
        posted = true;
    });
    return posted;
}

bool CommentsForm::OpenRow(qint32 id)
{
    if (!table_->isOpen())
        table_->open();
    const bool found = table_->findKey({id});
    // The binder is refreshed after the search so the memo shows the row the table now sits on.
    binder_->refresh();
    return found;
}

void CommentsForm::FormShow()
{
    setWindowTitle(CaptionOfRow());
}

int CommentsForm::ShowRow(qint32 id)
{
    // An error while opening is shown and then handled like a missing row: the table is closed if
    // it did open, and the window is never shown.
    bool found = false;
    try {
        found = OpenRow(id);
    } catch (const qel::db::Error& e) {
        qel::ui::showError(windowTitle(), e);
    }
    if (!found) {
        if (table_->isOpen())
            table_->close();
        return QDialog::Rejected;
    }
    FormShow();
    const int result = qel::ui::showModal(*this);
    // The table stays open for the whole modal run and is closed once the window returns, whatever
    // the result.
    table_->close();
    return result;
}

void CommentsForm::EditClick()
{
    if (!table_->isEditing())
        table_->edit();
}

void CommentsForm::SaveClick()
{
    if (table_->isEditing())
        table_->post();
}

void CommentsForm::CancelClick()
{
    if (table_->isEditing())
        table_->cancel();
}

void CommentsForm::RefreshClick()
{
    // During an edit the table is not refreshed, so the typed text is kept; the binder is
    // refreshed either way.
    if (!table_->isEditing())
        table_->refresh();
    binder_->refresh();
}

void CommentsForm::done(int result)
{
    // Cancel leaves the window open with the text as typed.
    if (qel::ui::SettleTypedRows(*this, {table_.get()}, windowTitle(), QStringLiteral("Save changes?")))
        QDialog::done(result);
}

} // namespace qel::members
