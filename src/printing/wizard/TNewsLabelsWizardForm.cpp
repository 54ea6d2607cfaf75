/*
 * A four-page dialog that asks the newsletter-label questions as radio-button groups and shows
 * their summary before applying them. Each question's QButtonGroup is kept in groups_ under its
 * group name, and Answers reads the checked ids back into a NewsLabelsAnswers. showPage switches
 * the stacked page and the Back and Next buttons, and rebuilds the summary when page 3 is reached.
 * Next on page 3 calls ApplyNewsLabels and accepts, so the print-names window is changed only
 * then.
 */
#include "printing/wizard/TNewsLabelsWizardForm.h"

#include "platform/ui/NamedWidget.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qel::printing {

TNewsLabelsWizardForm::TNewsLabelsWizardForm(PrintNamesModel& window, QWidget* parent)
    : QDialog(parent)
    , window_(window)
{
    setObjectName(QStringLiteral("NewsLabelsWizardForm"));
    setWindowTitle(QStringLiteral("Newsletter Labels Wizard"));
    auto* layout = new QVBoxLayout(this);
    pages_ = qel::ui::named(new QStackedWidget(this), "WizardPages");
    // A default NewsLabelsAnswers supplies the radio button that each question starts with.
    const NewsLabelsAnswers preset;

    // Adds one stacked page holding the given widgets in order, with a stretch below; the four
    // calls below make pages 0 to 3.
    const auto page = [this](std::initializer_list<QWidget*> questions) {
        auto* w = new QWidget(pages_);
        auto* l = new QVBoxLayout(w);
        for (QWidget* q : questions)
            l->addWidget(q);
        l->addStretch();
        pages_->addWidget(w);
    };
    page({question(QStringLiteral("For which newsletter group do you wish to print labels?"), "GroupAnswer",
                   {QStringLiteral("All names marked to receive the newsletter"),
                    QStringLiteral("Member households marked to receive the newsletter"),
                    QStringLiteral("Non-member households marked to receive the newsletter")},
                   preset.group),
          question(QStringLiteral("What kind of labels will you be using?"), "LabelsAnswer",
                   {QStringLiteral("Laser/Inkjet 2 Up"), QStringLiteral("Laser/Inkjet 3 Up"),
                    QStringLiteral("Dymo mailing labels")},
                   preset.labels)});
    const QStringList yesNo{QStringLiteral("Yes"), QStringLiteral("No")};
    // Yes is id 0 and No is id 1, so a true preset checks the first button.
    page({question(QStringLiteral("Do you wish to include the spouse's name on the label?"), "SpouseAnswer", yesNo,
                   preset.spouse ? 0 : 1),
          question(QStringLiteral("Would you like to print titles with names on the labels?"), "TitlesAnswer", yesNo,
                   preset.titles ? 0 : 1),
          question(QStringLiteral("Would you like to print First Name (formal) or Goes By (informal) names?"),
                   "NamesAnswer",
                   {QStringLiteral("First Name (formal name)"), QStringLiteral("Goes By (informal name)")},
                   preset.formalNames ? 0 : 1)});
    // For OrderAnswer, id 1 is the bulk-mail answer, the reverse of the yes/no questions; Answers
    // matches this by reading bulkMail as id 1.
    page({question(QStringLiteral("Would you like to print the Label Text information when available?"),
                   "LabelTextAnswer", yesNo, preset.labelText ? 0 : 1),
          question(QStringLiteral("Would you like to sort the labels in alphbetical or bulk mail zip order?"),
                   "OrderAnswer", {QStringLiteral("Alphabetical order"), QStringLiteral("Zip order for bulk mail")},
                   preset.bulkMail ? 1 : 0),
          question(QStringLiteral("Would you like to view the labels on the screen before you print them?"),
                   "ScreenAnswer",
                   {QStringLiteral("Yes, I'd like to view them on the screen first"),
                    QStringLiteral("No, send them directly to the printer")},
                   preset.screen ? 0 : 1)});
    // The summary page is read-only; showPage writes its text each time page 3 comes up.
    summary_ = qel::ui::named(new QPlainTextEdit(pages_), "SummaryMemo");
    summary_->setReadOnly(true);
    page({summary_});
    layout->addWidget(pages_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    back_ = qel::ui::namedButton(this, QStringLiteral("BackButton"), QStringLiteral("&Back"));
    next_ = qel::ui::namedButton(this, QStringLiteral("NextButton"), QStringLiteral("&Next"));
    QPushButton* cancel = qel::ui::namedButton(this, QStringLiteral("CancelButton"), QStringLiteral("&Cancel"));
    next_->setDefault(true);
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(back_, &QPushButton::clicked, this, &TNewsLabelsWizardForm::BackButtonClick);
    connect(next_, &QPushButton::clicked, this, &TNewsLabelsWizardForm::NextButtonClick);
    // Cancel only rejects the dialog, because nothing has been written to the window before
    // Finish.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The window is left as it is until Finish, so that Cancel changes nothing.
    showPage(0);
    resize(560, 380);
}

QWidget* TNewsLabelsWizardForm::question(const QString& text, const char* group, const QStringList& answers, int preset)
{
    auto* box = qel::ui::named(new QGroupBox(text, this), group);
    auto* layout = new QVBoxLayout(box);
    auto* buttons = new QButtonGroup(box);
    for (int i = 0; i < answers.size(); ++i) {
        auto* radio = new QRadioButton(answers[i], box);
        // Each radio button is named after its group and its index, such as "GroupAnswer0" and
        // "GroupAnswer1".
        radio->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(group)).arg(i));
        radio->setChecked(i == preset);
        // The button's id is its index in answers, which is what Answers reads back through
        // checkedId.
        buttons->addButton(radio, i);
        layout->addWidget(radio);
    }
    groups_.insert(QString::fromLatin1(group), buttons);
    return box;
}

NewsLabelsAnswers TNewsLabelsWizardForm::Answers() const
{
    // checkedId gives -1 when no button in the group is checked; every group here starts with its
    // preset checked.
    const auto answer = [this](const char* group) { return groups_.value(QString::fromLatin1(group))->checkedId(); };
    NewsLabelsAnswers a;
    a.group = answer("GroupAnswer");
    a.labels = answer("LabelsAnswer");
    a.spouse = answer("SpouseAnswer") == 0;
    a.titles = answer("TitlesAnswer") == 0;
    a.formalNames = answer("NamesAnswer") == 0;
    a.labelText = answer("LabelTextAnswer") == 0;
    a.bulkMail = answer("OrderAnswer") == 1;
    a.screen = answer("ScreenAnswer") == 0;
    return a;
}

int TNewsLabelsWizardForm::PageIndex() const
{
    return pages_->currentIndex();
}

void TNewsLabelsWizardForm::showPage(int page)
{
    pages_->setCurrentIndex(page);
    back_->setEnabled(page > 0);
    // Page 3 is the summary page, and the Next button becomes Finish there.
    next_->setText(page == 3 ? QStringLiteral("&Finish.") : QStringLiteral("&Next"));
    // The summary is rebuilt from the current answers, so an answer changed after going Back shows
    // the next time this page is reached.
    if (page == 3)
        summary_->setPlainText(NewsLabelsSummary(Answers()));
}

void TNewsLabelsWizardForm::NextButtonClick()
{
    if (PageIndex() < 3) {
        showPage(PageIndex() + 1);
        return;
    }
    // Finish applies the answers to the window and then closes the dialog as accepted.
    ApplyNewsLabels(window_, Answers());
    accept();
}

void TNewsLabelsWizardForm::BackButtonClick()
{
    if (PageIndex() > 0)
        showPage(PageIndex() - 1);
}

} // namespace qel::printing
