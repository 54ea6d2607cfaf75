#pragma once

// "Worship Planner": worship events (services), the church's worship groups with their leaders
// and each event's praise team, the elements of an event's order of service (who does what, for
// how long, with which crew notes), order-of-service templates, and the flow sheet and personnel
// printouts. It works on the data module's worship tables, open only while it is up, and sets
// ActiveModule to 12 while it is active.

#include "modules/worship/WorshipPlannerCaption.h"
#include "platform/ui/ActivatedDialog.h"

#include <QStringList>

class QKeyEvent;

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
namespace qel::widgets {
class DatasetGrid;
class RecordNavigator;
}

namespace qel::db {
class Connection;
class Table;
} // namespace qel::db
namespace qel::ui {
class EditableGrid;
class FieldBinder;
class HistoryComboBox;
} // namespace qel::ui

namespace qel::modules {

class WorshipPrintPage;

// A person or group as the planner copies them: a name and two phones.
struct WorshipParticipant {
    QString name;
    QString homePhone;
    QString workPhone;
};

class TWorshipEventsForm : public ui::ActivatedDialog {
    Q_OBJECT
    Q_DISABLE_COPY(TWorshipEventsForm)

public:
    static inline const QString& Caption = WorshipPlannerCaption;
    // Asked before what was typed and not saved is given up.
    static inline const QString EventSaveQuestion = QStringLiteral("Save the changes to this worship event?");
    enum Page { pgEvents, pgGroups, pgElements, pgPrint };

    explicit TWorshipEventsForm(qel::db::Connection& connection, QWidget* parent = nullptr);
    ~TWorshipEventsForm() override;

    // Replaceable by tests: the individual lookup (the person's name and phones, nothing on
    // Cancel), the group choice (true on OK, the groups table standing on the group), the template
    // choice (its "Template ID Num", nothing on Cancel), the phone entry and template record views,
    // the history-list editor (the edited entries, nothing when unchanged) and quick name entry.
    std::function<std::optional<WorshipParticipant>()> LookupPerson;
    std::function<bool()> ChooseGroup;
    std::function<std::optional<qint32>()> ChooseTemplate;
    std::function<void()> EditParticipantPhones;
    std::function<void()> EditTemplates;
    std::function<std::optional<QStringList>(const QString& caption, const QStringList& entries)> EditHistory;
    std::function<void(bool newFamily)> QuickNameEntry;

    void FormShow() override;
    bool FormClose() override;

    void WorshipNotebookPageChanged(int page);

    // ---- events
    void Cleareventnamehistory1Click();
    void Clearlocationhistory1Click();
    void UpdateHistory(ui::HistoryComboBox* box, const QString& caption);

    // ---- groups and praise team
    void GroupsComboDropDown();
    // After the praise navigator's insert: the event's link and date, then the lookup.
    void PraiseNavInsert();
    void PraiseNameComboDropDown();
    void AddName(bool newFamily);
    // Whether the user's group may change people; "Add" is greyed otherwise.
    bool MayAddPeople() const { return mayAddPeople_; }

    // ---- elements
    // The event choice of the elements page: the events by date, newest first.
    void EventChoiceChange(int index);
    void ElementsNavInsert();
    void ParticipantTypeComboChange();
    void GetNameButtonClick();
    void PhoneButtonClick();
    void ParticipantNameEnter();
    void ParticipantNameExit();
    void ElementEditEnter();
    void FirstElementStartTimeExit();
    // The items the "Element" drop-down offers now.
    QStringList ElementItems() const;
    void Loadatemplate1Click();
    void Saveastemplate1Click();
    void Button1Click(); // "Clear all elements"

    qel::db::Connection& Connection() const { return connection_; }

    QTabWidget* WorshipNotebook = nullptr;
    // events
    ui::EditableGrid* EventsGrid = nullptr;
    widgets::RecordNavigator* EventsNav = nullptr;
    ui::HistoryComboBox* EventNameEdit = nullptr;
    ui::HistoryComboBox* EventLocationEdit = nullptr;
    QToolButton* ClearHistoriesButton = nullptr;
    QPlainTextEdit* CommentsMemo = nullptr;
    // groups
    ui::EditableGrid* GroupsGrid = nullptr;
    widgets::RecordNavigator* GroupsNav = nullptr;
    QPlainTextEdit* ResponsibilitiesMemo = nullptr;
    widgets::DatasetGrid* PraiseEventsGrid = nullptr;
    ui::EditableGrid* PraiseGrid = nullptr;
    widgets::RecordNavigator* PraiseNav = nullptr;
    QToolButton* AddButton = nullptr;
    // elements
    QComboBox* EventChoiceCombo = nullptr;
    QLineEdit* FirstElementStartTimeEdit = nullptr;
    ui::EditableGrid* ElementsGrid = nullptr;
    widgets::RecordNavigator* ElementsNav = nullptr;
    QComboBox* ParticipantTypeCombo = nullptr;
    QLineEdit* ParticipantNameEdit = nullptr;
    QPushButton* GetNameButton = nullptr;
    QPushButton* PhoneButton = nullptr;
    QComboBox* ElementEdit = nullptr;
    QLineEdit* TitleEdit = nullptr;
    QSpinBox* ElementTimeEdit = nullptr;
    QLineEdit* LocationEdit = nullptr;
    QLineEdit* AudioEdit = nullptr;
    QLineEdit* VisualEdit = nullptr;
    QLineEdit* LightingEdit = nullptr;
    QLineEdit* DeaconEdit = nullptr;
    QToolButton* TemplatesButton = nullptr;
    QPushButton* ClearElementsButton = nullptr;
    // print
    WorshipPrintPage* PrintPage = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildEventsPage();
    QWidget* buildGroupsPage();
    QWidget* buildElementsPage();
    void wire();
    void applyRights();
    void openTables();
    void closeTables();
    void fillEventChoice();
    void setElementItems(const QStringList& items);
    // The current event's first-element start time; an empty one takes the event's start time.
    void showFirstStart();
    void showElementTime();
    void elementTimeTyped(int minutes);
    // An element that names no participant type and no element is dropped: a cancelled or
    // abandoned insert must not leave an empty element on later flow sheets.
    void dropBlankElement();
    bool elementIsBlank() const;
    // A blank element dropped, a typed one saved: before the elements are worked on as a whole.
    void settleElement();
    void takeGroup();
    void takePerson(qel::db::Table& table, const QString& nameField, const WorshipParticipant& person);
    void openElementList();
    // A key pressed in the open element list: typing closes the list and goes into the box, Tab
    // moves on. False for the list's own keys.
    bool elementListKey(QKeyEvent* key);
    // The current event's "Event ID Num", nothing without one.
    std::optional<qint32> currentEvent() const;

    // The planner's tables in the data module, the names of their fields and the small steps on
    // them: shared by the files the window is spread over.
    static qel::db::Table& events();
    static qel::db::Table& elements();
    static qel::db::Table& groups();
    static qel::db::Table& praise();
    static void ensureEditing(qel::db::Table& table);
    static inline const QString EventId = QStringLiteral("Event ID Num");
    static inline const QString ParticipantNameField = QStringLiteral("Element Participant Name");
    static inline const QString ElementField = QStringLiteral("Element");
    static inline const QString ElementTimeField = QStringLiteral("Element Time");

    qel::db::Connection& connection_;
    std::unique_ptr<ui::FieldBinder> eventBinder_;
    std::unique_ptr<ui::FieldBinder> groupBinder_;
    std::unique_ptr<ui::FieldBinder> elementBinder_;
    bool mayAddPeople_ = true;
    bool showingTime_ = false;
};

} // namespace qel::modules
