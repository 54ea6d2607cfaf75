#pragma once

// The editor of one statement message: at most 600 characters typed, OK (which saves the file and
// closes), Help and "Clear". The caller loads the message, shows the editor and takes its text
// however it was closed; the file changes only through OK, and closing by the frame leaves it.

#include "contributions/statements/StatementMessages.h"

#include <QDialog>

#include <optional>

namespace qel::db {
class Connection;
}
namespace qel::ui {
class LimitedTextEdit;
}

namespace qel::contributions {

class TEditMessageForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TEditMessageForm)

public:
    static constexpr int MaxTypedLength = 600;
    // The message editor has no help topic of its own: Help opens the contents.
    static constexpr int HelpContext = 1;

    // `folder` is the data folder that holds the message files; the logged-in group's rights on
    // `connection` say whether OK may save.
    TEditMessageForm(StatementMessage message, const qel::db::Connection& connection, const QString& folder,
                     QWidget* parent = nullptr);

    // Reads the message file into the memo; a missing file leaves it empty. False (and said)
    // when the file cannot be read: the memo is then empty and OK would replace the file.
    bool LoadMessage();
    QString MessageText() const;
    // For a group that may not change the shared message: the memo only shows it ("Clear" is
    // greyed), and OK says `refusal` and closes without writing.
    void ForbidChanges(const QString& refusal);

    void OKButtonClick();
    void ClearButtonClick();

    qel::ui::LimitedTextEdit* MessageMemo = nullptr;

private:
    // The text as read from the file: a save writes only a change of it, never over another's.
    std::optional<QString> shown_;
    StatementMessage message_;
    const qel::db::Connection& connection_;
    QString folder_;
    std::optional<QString> refusal_;
};

// Shows the editor of `message` on the data folder's file and returns its text as it was closed,
// or nothing when the file could not be read (the caller keeps its text). The logged-in group's
// rights on `connection` say whether it may change the message.
std::optional<QString> EditStatementMessage(StatementMessage message, const qel::db::Connection& connection,
                                            QWidget* owner);

} // namespace qel::contributions
