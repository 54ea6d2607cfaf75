#pragma once

// What the household and person comments windows share: the window's own table on one row, a memo
// bound to the comments field, a navigator (Edit, Save, Cancel, Refresh), and the question
// "Save changes?" when the window closes during an edit. The "General Access" groups may neither
// see nor change comments: the openers refuse them.

#include "platform/db/Table.h"

#include <QDialog>

#include <memory>

class QPlainTextEdit;

namespace qel::ui {
class FieldBinder;
}

namespace qel::members {

class CommentsForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(CommentsForm)

public:
    ~CommentsForm() override;

    // Refuses the "General Access" groups with "You do not have rights to access comments!".
    static bool CheckCommentRights();

    // Opens the window's table on the row whose key is `id`; false when there is no such row.
    bool OpenRow(qint32 id);
    // The caption of the row.
    void FormShow();
    // Shows the window modally on row `id` and closes its table; Rejected without showing when the
    // row does not exist.
    int ShowRow(qint32 id);

    qel::db::Table& table() const { return *table_; }
    QPlainTextEdit* Memo() const { return memo_; }

    // Shows the comments without the navigator's changing and refreshing buttons, the memo read-only
    // (the lookup program's viewers).
    void SetViewOnly();

    // The navigator's buttons.
    void EditClick();
    void SaveClick();
    void CancelClick();
    void RefreshClick();

protected:
    struct Kind {
        const char* tableName;
        const char* indexName;
        const char* memoField;
        const char* objectName;
        int helpContext;
    };
    CommentsForm(qel::db::Connection& connection, const Kind& kind, QWidget* parent);

    // The openers' first steps: refuses the "General Access" groups, then posts `shared` (the data
    // module's row of the window, if any) when it is being edited. False when refused or not posted.
    static bool PrepareOpening(qel::db::Table* shared);

    // "Comments for " and the row's name.
    virtual QString CaptionOfRow() const = 0;

    void done(int result) override;

private:
    std::unique_ptr<qel::db::Table> table_;
    qel::ui::FieldBinder* binder_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};

} // namespace qel::members
