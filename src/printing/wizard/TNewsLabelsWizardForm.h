#pragma once

#include "printing/wizard/NewsLabelsWizard.h"

#include <QDialog>
#include <QHash>

class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace qel::printing {

// "Newsletter Labels Wizard": asks in three pages what labels to print for the newsletter, shows
// the answers on a fourth, and on Finish sets the print-names window up for them.
class TNewsLabelsWizardForm : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TNewsLabelsWizardForm)

public:
    TNewsLabelsWizardForm(PrintNamesModel& window, QWidget* parent = nullptr);

    NewsLabelsAnswers Answers() const;
    int PageIndex() const;
    void NextButtonClick();
    void BackButtonClick();

private:
    QWidget* question(const QString& text, const char* group, const QStringList& answers, int preset);
    void showPage(int page);

    PrintNamesModel& window_;
    QStackedWidget* pages_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QHash<QString, QButtonGroup*> groups_;
};

} // namespace qel::printing
