#pragma once

// "Christian Learning": which classes each person took, topic by topic. Page "By Name" edits one
// person's rows, "By Experience" marks a class one person after another, "By Roster" records the
// responses of the people already listed for a class, "Define Experiences" keeps the templates
// (experience, topics, responses) and "Print reports" prints and mails.
//
// Learning follows the current person except while a page works on the rows of many people. The
// window's MarkingMode (the page last entered) decides whether a new learning row takes the focus
// to the learning grid.

#include "modules/learning/ChristianLearningCaption.h"
#include "modules/learning/LearningWork.h"
#include "platform/ui/ActivatedDialog.h"
#include "platform/db/Query.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
namespace qel::widgets {
class RecordNavigator;
class SearchingList;
}

namespace qel::db {
class Dataset;
class Table;
} // namespace qel::db
namespace qel::ui {
class DateEdit;
class EditableGrid;
class FieldBinder;
} // namespace qel::ui

namespace qel::modules {

class LearningPrintPage;

class TLearningForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TLearningForm)

public:
    static inline const QString& Caption = ChristianLearningCaption;
    enum Page { pgByName, pgByExperience, pgByRoster, pgDefine, pgPrint };
    enum SortChoice { soSequence, soDate, soDateDescending, soTeacher };

    // `startIndivId` (the window's Tag): the person to start on; 0 starts on the first name.
    explicit TLearningForm(qel::db::Connection& connection, qint32 startIndivId = 0, QWidget* parent = nullptr);
    ~TLearningForm() override;

    // Replaceable by tests: the individual lookup (the chosen person's "Goes By Last Name" and
    // number; nothing on Cancel), quick name entry and the preferences window on a page.
    struct LookupChoice {
        qint32 indivId = 0;
        QString name;
    };
    std::function<std::optional<LookupChoice>()> LookupIndividual;
    std::function<void(bool newFamily)> QuickNameEntry;
    std::function<void(int page)> EditPreferences;

    void FormShow() override;
    bool FormClose() override;

    int MarkingMode() const { return markingMode_; }
    void LearningNotebookPageChanged(int page);
    // The person the window stands on; nothing without one.
    std::optional<qint32> CurrentIndivId() const;

    // ---- "By Name"
    void bnExperienceFilterComboCloseUp();
    void bnShowAllExperiencesButtonClick();
    void bnCreateAllTopicsButtonClick();
    void bnDeleteTopicsClick();
    void bnSortComboChange();
    void bnLearningGridTitleButtonClick(const QString& field);
    // The cell rules of the learning grid: an experience empties the row, a topic brings its
    // teacher and date, the teacher comes from the lookup.
    void ExperienceChosen();
    void TopicChosen();
    void bnTeacherLookupDropDown();
    // The items of the response editor: the responses of the row's experience.
    QStringList RowResponses() const;
    void AddName(bool newFamily);
    void bnPrintClick();
    // The experience chosen in the filter; nothing while all are listed.
    std::optional<QString> ChosenExperience() const;

    // ---- "By Experience" and "By Roster"
    void beExpLookupCloseUp();
    void beTopicLookupCloseUp();
    void beTeacherEditDropDown();
    void beMarkForExperienceButtonClick();
    void beFindNamesButtonClick();
    void brExpLookupCloseUp();
    void brTopicLookupCloseUp();
    void brTeacherEditDropDown();
    void brGetRosterButtonClick();
    void brMarkForRosterButtonClick();
    void brAddNewNameToRosterButtonClick();
    void brFindNamesButtonClick();
    qel::modules::LearningValues ExperienceValues() const;
    qel::modules::LearningValues RosterValues() const;
    qel::db::Query& RosterQuery() { return roster_; }

    // ---- "Define Experiences"
    void deTeacherLookupDropDown();
    void deTopicGridTitleButtonClick(const QString& field);
    void deEraseDataFromNamesButtonClick();
    // Before a topic is inserted: a new template is saved first, so the topic has its key.
    void TopicInserting();

    QTabWidget* LearningNotebook = nullptr;
    // "By Name"
    widgets::SearchingList* bnNames = nullptr;
    ui::EditableGrid* bnLearningGrid = nullptr;
    QPlainTextEdit* bnCommentsMemo = nullptr;
    widgets::RecordNavigator* bnNavigator = nullptr;
    QComboBox* bnExperienceFilterCombo = nullptr;
    QPushButton* bnShowAllExperiencesButton = nullptr;
    QPushButton* bnCreateAllTopicsButton = nullptr;
    QPushButton* bnDeleteTopics = nullptr;
    QComboBox* bnSortCombo = nullptr;
    QPushButton* bnPrintButton = nullptr;
    QCheckBox* bnIncludeCommentsCheck = nullptr;
    QSpinBox* bnShadeSpin = nullptr;
    QToolButton* AddButton = nullptr;
    // "By Experience"
    widgets::SearchingList* beNames = nullptr;
    QComboBox* beExpLookup = nullptr;
    QComboBox* beTopicLookup = nullptr;
    QLineEdit* beTeacherEdit = nullptr;
    ui::DateEdit* beDateEdit = nullptr;
    QComboBox* beResponseCombo = nullptr;
    QPushButton* beMarkForExperienceButton = nullptr;
    QPushButton* beFindNamesButton = nullptr;
    QPlainTextEdit* beNamesEnteredMemo = nullptr;
    // "By Roster"
    QComboBox* brExpLookup = nullptr;
    QComboBox* brTopicLookup = nullptr;
    QLineEdit* brTeacherEdit = nullptr;
    QRadioButton* rbSelectTeacher = nullptr;
    QRadioButton* rbSaveTeacher = nullptr;
    ui::DateEdit* brDateEdit = nullptr;
    QRadioButton* rbSelectDate = nullptr;
    QRadioButton* rbSaveDate = nullptr;
    QComboBox* brResponseCombo = nullptr;
    QPushButton* brGetRosterButton = nullptr;
    widgets::SearchingList* brRoster = nullptr;
    QPushButton* brMarkForRosterButton = nullptr;
    QPushButton* brAddNewNameToRosterButton = nullptr;
    QPushButton* brFindNamesButton = nullptr;
    QPlainTextEdit* brNamesEnteredMemo = nullptr;
    // "Define Experiences"
    ui::EditableGrid* deExperiencesGrid = nullptr;
    widgets::RecordNavigator* deNavBar1 = nullptr;
    QPlainTextEdit* deResponseMemo = nullptr;
    ui::EditableGrid* deTopicGrid = nullptr;
    widgets::RecordNavigator* deNavBar2 = nullptr;
    QPlainTextEdit* deNotesMemo = nullptr;
    QPushButton* deEraseDataFromNamesButton = nullptr;
    // "Print reports"
    LearningPrintPage* PrintPage = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildByNamePage();
    QWidget* buildByExperiencePage();
    QWidget* buildByRosterPage();
    QWidget* buildDefinePage();
    void wire();
    void applyRights();
    void fillExperiences();
    void peopleByName();
    void linkLearningToPerson();
    // The topics and responses of an experience into a page's boxes.
    void fillTopicBox(QComboBox* topics, const QString& experience);
    void topicChosen(QComboBox* experience, QComboBox* topic, QLineEdit* teacher, ui::DateEdit* date,
                     QComboBox* response);
    bool mayMark(const QString& experience, const QString& topic);
    // Runs a road that writes learning rows for a person, as guarded does: the one list `chosenIn`
    // has chosen, or (nullptr) one chosen elsewhere. A person deleted at another workstation
    // meanwhile is named and the names are read again, without them; the list then chooses no one.
    bool storing(widgets::SearchingList* chosenIn, const std::function<void()>& write);
    // Before the first mark of a roster whose rows hold a response or another date: marking
    // replaces them; true when the user goes on.
    bool MayReplaceEarlierMarks(const qel::modules::LearningValues& values);
    void focusLearningGrid(const QString& field);

    // The window's tables in the data module, the names of their fields and a person's name as the
    // window shows it ("Goes By Last Name"): shared by the files the window is spread over.
    static qel::db::Table& learning();
    static qel::db::Table& templates();
    static qel::db::Table& topics();
    static QString personName(const qel::db::Dataset& person);
    static inline const QString LearningExperienceField = QStringLiteral("Experience");
    static inline const QString TopicField = QStringLiteral("Topic");
    static inline const QString TeacherField = QStringLiteral("Teacher");
    static inline const QString DateField = QStringLiteral("Date");
    static inline const QString ResponseField = QStringLiteral("Response");
    static inline const QString SequenceOrder = QStringLiteral("Sequence Order");

    qel::db::Connection& connection_;
    qint32 startIndivId_;
    qel::db::Query roster_;
    bool rosterMarked_ = false;
    std::unique_ptr<ui::FieldBinder> learningRow_;
    std::unique_ptr<ui::FieldBinder> templateRow_;
    std::unique_ptr<ui::FieldBinder> topicRow_;
    int markingMode_ = 0;
    bool changingRow_ = false;
};

} // namespace qel::modules
