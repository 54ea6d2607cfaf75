#pragma once

// The "Print reports" page of the learning window: the template printouts, the names by
// experience (a list, labels, envelopes, a name/phone list) and the person's printout of the page
// "By Name", with the printer, font, status panels and the abort button.

#include "modules/learning/ChristianLearningCaption.h"
#include "modules/learning/LearningReports.h"
#include "platform/report/ReportRun.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace qel::widgets {
class DestinationGroup;
class PrintColumn;
class PrinterFontBox;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace qel::db {
class Connection;
}
namespace qel::ui {
class DateEdit;
enum class Answer;
} // namespace qel::ui

namespace qel::modules {

class LearningPrintPage : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY(LearningPrintPage)

public:
    static inline const QString& Caption = ChristianLearningCaption;
    // The items of the output-form list, in its order.
    enum class OutputForm {
        AllExperiences,
        SpecificExperience,
        SpecificTopic,
        NamesByExperience,
        Labels,
        Envelopes,
        NamePhoneList
    };
    enum SetupPage { spIncludeComments, spLabels, spEnvelopes, spPhones, spBlank };

    explicit LearningPrintPage(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~LearningPrintPage() override;

    // The window is shown: the return addresses and the envelope layout.
    void Activate();
    void PageEntered();
    void FillExperiences(const QStringList& experiences);

    void OutputFormComboChange();
    void cbIncludeCommentsClick();
    void pExperienceLookupCloseUp();
    void pTopicLookupCloseUp();
    void RetAddComboChange();
    void SetEnvDefButtonClick();
    void BeginPrintingButtonClick();
    qel::modules::LearningColumns Columns() const;
    qel::modules::ExperienceQuery Query() const;

    // The person's printout of the page "By Name", after the output options (printer, preview,
    // PDF or RTF file); landscape for all experiences, portrait for one.
    void PrintPerson(const QString& name, const std::optional<QString>& experience,
                     const QList<qel::modules::LearningRow>& rows, bool withComments, int shadeEvery);

    // Replaceable by tests: the output options of the person's printout, the preview of the page's
    // printouts, the envelope question and the envelope layout editor.
    std::function<std::optional<qel::report::RunResult>(const qel::report::PageSetup& page,
                                                        const qel::report::ReportRun::Body& body)>
        OfferOutputOptions;
    std::function<qel::ui::Answer(const QString& name)> AskEnvelope;
    std::function<void()> EditEnvelopeLayout;

    QLineEdit* PageHeadlineEdit = nullptr;
    QSpinBox* pShadeSpin = nullptr;
    QComboBox* pExperienceLookup = nullptr;
    QComboBox* OutputFormCombo = nullptr;
    QStackedWidget* PrintSetupNotebook = nullptr;
    QCheckBox* cbIncludeComments = nullptr;
    QRadioButton* rbTwoUpLabels = nullptr;
    QRadioButton* rbThreeUpLabels = nullptr;
    QRadioButton* rbDotMatrixLabels = nullptr;
    QComboBox* RetAddCombo = nullptr;
    QCheckBox* cbRetAdd = nullptr;
    QPushButton* SetEnvDefButton = nullptr;
    QCheckBox* cbContinuousEnv = nullptr;
    QComboBox* ACCombo = nullptr;
    QComboBox* pTopicLookup = nullptr;
    QLineEdit* pTeacherEdit = nullptr;
    qel::ui::DateEdit* pDateEdit = nullptr;
    QComboBox* pResponseCombo = nullptr;
    QGroupBox* SelectFieldsBox = nullptr;
    QCheckBox* cbPrintTopic = nullptr;
    QCheckBox* cbPrintTeacher = nullptr;
    QCheckBox* cbPrintDate = nullptr;
    QCheckBox* cbPrintResponse = nullptr;
    // The printer, destination, status row, Abort and Begin; its LastRun and PreviewHandler serve
    // the person's printout as well.
    widgets::PrintColumn* Column = nullptr;
    widgets::DestinationGroup* Destination = nullptr;
    widgets::PrinterFontBox* PrinterBox = nullptr;
    QPushButton* BeginPrintingButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSetupPages();
    // The page's choices for a printout drawn in `run`, which its loops ask whether to go on.
    qel::modules::LearningPrintSettings settings(int shadeEvery, qel::report::ReportRun& run) const;
    // Draws `body` to the page's destination; the run can be aborted meanwhile.
    void run(const QString& title, const qel::report::PageSetup& page, const qel::report::ReportRun::Body& body);
    // The template printouts read their own rows; the forms of names print `names`.
    // The chosen item of the output-form list (the first while none is chosen).
    OutputForm chosenForm() const;
    void printOutputForm(qel::report::ReportCanvas& canvas, qel::report::ReportRun& run, OutputForm form,
                         const QList<qel::modules::NameLearningRow>& names);

    qel::db::Connection& connection_;
};

} // namespace qel::modules
