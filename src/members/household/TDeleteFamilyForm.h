#pragma once

// "Delete/archive a family": each member of the household on screen can be archived (a copy with
// a date and a reason goes into Archive), deleted, or both; when every member is deleted, the
// household row goes too. The records window opens it from its family navigator's delete button
// when the household has members, and re-reads its tables afterwards.

#include "members/household/DeleteFamilyWork.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qel::ui {
class DateEdit;
}

namespace qel::members {

class TDeleteFamilyForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDeleteFamilyForm)

public:
    static constexpr int HelpContext = 43;
    static constexpr int ArchivePickList = 13;

    // Lists the members of household `familyId`; sets ActiveModule to amDeleteFamily, so that the
    // data module's rules leave the records window alone meanwhile.
    TDeleteFamilyForm(qel::db::Connection& connection, qint32 familyId, const QString& familyName,
                      QWidget* parent = nullptr);
    ~TDeleteFamilyForm() override;

    // The pick-list editor on one list; the program's editor unless a caller or test replaces it.
    std::function<void(int listNumber)> EditPickList;

    // The members listed, in list order.
    const QList<DeleteLine>& Lines() const { return lines_; }
    int DeleteCount() const { return int(lines_.size()); }

    // Ticks a line of either list (tests and the keyboard alike).
    void setArchiveTicked(int line, bool ticked);
    void setDeleteTicked(int line, bool ticked);
    bool isArchiveTicked(int line) const;
    bool isDeleteTicked(int line) const;

    // The button: asks, checks, archives and deletes in one go, reports and closes. Nothing is
    // changed when the answer is No, a detail is missing or any part fails.
    void DeleteArchiveButtonClick();
    // What the last press did (tests).
    const DeleteOutcome& Outcome() const { return outcome_; }

    QListWidget* ArchiveListBox = nullptr;
    QListWidget* DeleteListBox = nullptr;
    qel::ui::DateEdit* ArchiveDateEdit = nullptr;
    QComboBox* ReasonCombo = nullptr;
    QLineEdit* ClerkCommentsEdit = nullptr;
    QPlainTextEdit* ClerkMemo = nullptr;
    QPushButton* DeleteArchiveButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QPushButton* HelpButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillReasons();
    ArchiveDetails details() const;

    qel::db::Connection& connection_;
    qint32 familyId_;
    QList<DeleteLine> lines_;
    DeleteOutcome outcome_;
};

} // namespace qel::members
