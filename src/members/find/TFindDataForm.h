#pragma once

// "Find Data": walks every person with the person's household, in family-name order, stops at the
// first row holding the search text in one of the ticked fields, shows up to three fields where it
// was found, and goes on from the next row when asked again. It shows only; nothing is changed.
// The main window creates it, shows it modally and frees it.

#include "members/find/FindRules.h"
#include "platform/db/Query.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qel::members {

class TFindDataForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TFindDataForm)

public:
    static inline const QString Caption = QStringLiteral("Find Data");
    static constexpr int MaxSearchLength = 40;

    explicit TFindDataForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TFindDataForm() override;

    // Set-up at opening and whenever one of the window's own messages has closed: every box
    // ticked, empty search text, the query open, the progress bar back at 0.
    void FormActivate();
    void SearchButtonClick();
    void UncheckAllButtonClick();

    // The search text of the previous search.
    QString LastSearchText;

    qel::db::Query& tbFind() { return query_; }
    QLineEdit* FindEdit() const { return findEdit_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Restart();
    void SearchLoop();
    void CheckForMatch();
    void FillMatchFields(const QString& label, const QString& value);
    void ClearLabels();
    void SetProgress(int value);
    void OwnMessageClosed() { FormActivate(); }

    qel::db::Query query_;
    QList<FindGroup> groups_;
    QList<QCheckBox*> boxes_;
    QLineEdit* findEdit_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* uncheckAllButton_ = nullptr;
    QProgressBar* progBar_ = nullptr;
    QLabel* buildLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    std::array<QLabel*, 3> match_{};
    std::array<QLabel*, 3> matchData_{};
    int rowCount_ = 0;
    int counter_ = 0; // rows examined since the last restart
    bool found_ = false;
};

} // namespace qel::members
