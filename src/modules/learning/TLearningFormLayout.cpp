// The controls of the learning window and where they stand.

#include "modules/learning/TLearningForm.h"

#include "modules/learning/LearningPickBox.h"
#include "modules/learning/LearningPrintPage.h"
#include "platform/ui/ButtonRow.h"
#include "widgets/RecordNavigator.h"
#include "widgets/AddNameButton.h"
#include "widgets/SearchingList.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/WholeValueClick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::widgets;

using qel::ui::named;
using qel::ui::namedButton;

namespace {

// Makes a named multi-line box. With setTabChangesFocus, Tab moves to the next control instead of
// typing a tab character.
QPlainTextEdit* memo(QWidget* parent, const char* name, bool readOnly)
{
    auto* edit = named(new QPlainTextEdit(parent), name);
    edit->setReadOnly(readOnly);
    edit->setTabChangesFocus(true);
    return edit;
}

// The five values of a marking page, one under the other.
struct ValueBoxes {
    // Each field is a reference to one of the form's own pointer members. valueGrid assigns
    // through them, so the widgets it creates end up in those members.
    QComboBox*& experience;
    QComboBox*& topic;
    QLineEdit*& teacher;
    qel::ui::DateEdit*& date;
    QComboBox*& response;
};

// Builds the five value boxes a marking page needs and names each one from the prefix. For
// example, prefix "be" gives "beExpLookup", "beTopicLookup", "beTeacherEdit", "beDateEdit" and
// "beResponseCombo". The boxes fill grid rows 0 to 4, with labels in column 0 and boxes in column
// 1. Column 2 stays free; the roster page puts its radio pairs there, beside rows 2 and 3.
QGridLayout* valueGrid(QWidget* page, const ValueBoxes& boxes, const char* prefix)
{
    const QString p = QString::fromLatin1(prefix);
    boxes.experience = LearningPickBox(page, qPrintable(p + QStringLiteral("ExpLookup")), false);
    boxes.topic = LearningPickBox(page, qPrintable(p + QStringLiteral("TopicLookup")), false);
    boxes.teacher = named(new QLineEdit(page), qPrintable(p + QStringLiteral("TeacherEdit")));
    // 30 characters matches the length the teacher lookups cut a chosen name to.
    boxes.teacher->setMaxLength(30);
    boxes.teacher->setToolTip(QStringLiteral("F4 or double-click: choose the teacher from the names"));
    qel::ui::selectWholeValueOnClick(*boxes.teacher);
    boxes.date = named(new qel::ui::DateEdit(page), qPrintable(p + QStringLiteral("DateEdit")));
    boxes.response = LearningPickBox(page, qPrintable(p + QStringLiteral("ResponseCombo")), true);
    // The 20-character limit matches "Response list (20 characters or less)" on the Define
    // Experiences page.
    boxes.response->lineEdit()->setMaxLength(20);
    auto* grid = new QGridLayout;
    // The order here sets the row of each box. Row 2 must stay Teacher and row 3 Date, because the
    // roster page places its teacher and date choices on those rows.
    const std::pair<const char*, QWidget*> rows[] = {{"Experience", boxes.experience}, {"Topic", boxes.topic},
                                                     {"Teacher", boxes.teacher}, {"Date", boxes.date},
                                                     {"Response", boxes.response}};
    int row = 0;
    for (const auto& [label, box] : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), page), row, 0);
        // The row counter is advanced only after the box is placed, so each label and its box
        // share a row.
        grid->addWidget(box, row++, 1);
    }
    return grid;
}

} // namespace

// Builds the five pages in tab order: By Name 0, By Experience 1, By Roster 2, Define Experiences
// 3, Print reports 4. That index is what currentChanged reports when the page changes.
void TLearningForm::buildWindow()
{
    LearningNotebook = named(new QTabWidget(this), "LearningNotebook");
    LearningNotebook->addTab(buildByNamePage(), QStringLiteral("By Name"));
    LearningNotebook->addTab(buildByExperiencePage(), QStringLiteral("By Experience"));
    LearningNotebook->addTab(buildByRosterPage(), QStringLiteral("By Roster"));
    LearningNotebook->addTab(buildDefinePage(), QStringLiteral("Define Experiences"));
    // The print page is built here, not by a build method, and gets the form's connection.
    PrintPage = new LearningPrintPage(connection_, LearningNotebook);
    LearningNotebook->addTab(PrintPage, QStringLiteral("Print reports"));
    auto* layout = new QVBoxLayout(this);
    // Stretch factor 1 lets the notebook take all extra height, while the button row keeps its
    // natural size.
    layout->addWidget(LearningNotebook, 1);
    auto* buttons = new QHBoxLayout;
    // The leading stretch pushes the help and close buttons to the right edge.
    buttons->addStretch(1);
    CloseButton = qel::ui::addHelpAndClose(*this, *buttons, {}, qel::ui::closeAloneRow()).close;
    layout->addLayout(buttons);
    // The starting size stays below a 1,024-dot-wide screen.
    resize(1000, 680);
}

// Builds the By Name page: a searchable names list with an add button on the left; on the right,
// the learning grid with its filter, sort and topic buttons, comments, navigator and print
// options. The two sides share the width 2 to 5.
QWidget* TLearningForm::buildByNamePage()
{
    auto* page = new QWidget(this);
    bnNames = named(new SearchingList(QStringLiteral("Enter Individual for Search..."), page), "bnNames");
    // The inner search box gets its own name per page (bnSearchEdit, beSearchEdit, brSearchEdit),
    // so the three pages' boxes can be told apart.
    bnNames->SearchEdit()->setObjectName(QStringLiteral("bnSearchEdit"));
    bnNames->setMinimumWidth(320);
    // The button's callback passes on whether a new family or a single name is wanted.
    AddButton = MakeAddNameButton(page, "AddButton", [this](bool newFamily) { AddName(newFamily); });
    AddButton->setToolTip(QStringLiteral("Add a new name or family to your QEL file"));

    bnLearningGrid = named(new qel::ui::EditableGrid(page), "bnLearningGrid");
    bnLearningGrid->setCaption(Caption);
    bnCommentsMemo = memo(page, "bnCommentsMemo", false);
    bnNavigator = named(new RecordNavigator(page), "bnNavigator");
    bnExperienceFilterCombo = LearningPickBox(page, "bnExperienceFilterCombo", false);
    bnExperienceFilterCombo->setPlaceholderText(QStringLiteral("Select Learning Experience..."));
    bnShowAllExperiencesButton = namedButton(page, QStringLiteral("bnShowAllExperiencesButton"),
                                             QStringLiteral("List all learning experiences"));
    bnCreateAllTopicsButton = namedButton(page, QStringLiteral("bnCreateAllTopicsButton"),
                                          QStringLiteral("Create entry for each topic"));
    // The button starts disabled.
    bnCreateAllTopicsButton->setEnabled(false);
    bnDeleteTopics = namedButton(page, QStringLiteral("bnDeleteTopics"), QStringLiteral("Delete topics for selected name"));
    bnSortCombo = named(new QComboBox(page), "bnSortCombo");
    bnSortCombo->addItems({QStringLiteral("Sequence"), QStringLiteral("Date"), QStringLiteral("Date Descending"),
                           QStringLiteral("Teacher")});
    auto* print = new QGroupBox(QStringLiteral(" Print individual experiences "), page);
    bnPrintButton = namedButton(print, QStringLiteral("bnPrintButton"), QStringLiteral("Print individual's learning experiences"));
    bnIncludeCommentsCheck = named(new QCheckBox(QStringLiteral("Include comments"), print), "bnIncludeCommentsCheck");
    bnShadeSpin = named(new QSpinBox(print), "bnShadeSpin");
    // The shading interval runs from 1 to 99 lines and starts at every 2nd line. A double-click on
    // the box opens the preferences instead; the event filter installed in wire handles that.
    bnShadeSpin->setRange(1, 99);
    bnShadeSpin->setValue(2);
    bnShadeSpin->setToolTip(QStringLiteral("Double-click to set the shading"));
    auto* printLayout = new QHBoxLayout(print);
    printLayout->addWidget(bnPrintButton);
    printLayout->addWidget(bnIncludeCommentsCheck);
    printLayout->addWidget(new QLabel(QStringLiteral("Line shading every "), print));
    printLayout->addWidget(bnShadeSpin);
    printLayout->addWidget(new QLabel(QStringLiteral("lines"), print));
    printLayout->addStretch(1);

    // This page hands six widgets to its names list, while the other two pages hand over only
    // their mark button.
    bnNames->SetFollowers({bnLearningGrid, bnCommentsMemo, bnNavigator, bnCreateAllTopicsButton, bnDeleteTopics, bnPrintButton});

    auto* left = new QVBoxLayout;
    left->addWidget(bnNames, 1);
    left->addWidget(AddButton);
    // Two rows, so the window fits a screen 1,024 dots wide.
    auto* filter = new QHBoxLayout;
    filter->addWidget(bnExperienceFilterCombo);
    filter->addWidget(bnShowAllExperiencesButton);
    filter->addStretch(1);
    filter->addWidget(new QLabel(QStringLiteral("Sort by..."), page));
    filter->addWidget(bnSortCombo);
    auto* topics = new QHBoxLayout;
    topics->addWidget(bnCreateAllTopicsButton);
    topics->addWidget(bnDeleteTopics);
    topics->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(filter);
    right->addLayout(topics);
    right->addWidget(bnLearningGrid, 3);
    right->addWidget(new QLabel(QStringLiteral("Comments"), page));
    right->addWidget(bnCommentsMemo, 1);
    right->addWidget(bnNavigator);
    right->addWidget(print);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 2);
    layout->addLayout(right, 5);
    return page;
}

QWidget* TLearningForm::buildByExperiencePage()
{
    auto* page = new QWidget(this);
    beNames = named(new SearchingList(QStringLiteral("Enter Individual for Search..."), page), "beNames");
    beNames->SearchEdit()->setObjectName(QStringLiteral("beSearchEdit"));
    // The braces bind the ValueBoxes references to these members in field order: experience,
    // topic, teacher, date, response. Swapping members here, or fields in the struct, would store
    // widgets in the wrong members without any error.
    QGridLayout* values = valueGrid(page, {beExpLookup, beTopicLookup, beTeacherEdit, beDateEdit, beResponseCombo}, "be");
    beMarkForExperienceButton = namedButton(page, QStringLiteral("beMarkForExperienceButton"),
                                            QStringLiteral("&Mark selected name for experience"));
    beNames->SetFollowers({beMarkForExperienceButton});
    beFindNamesButton = namedButton(page, QStringLiteral("beFindNamesButton"), QStringLiteral("Find names already entered"));
    // Read-only: the list is filled by marking and by the find button, not by typing.
    beNamesEnteredMemo = memo(page, "beNamesEnteredMemo", true);
    auto* right = new QVBoxLayout;
    right->addLayout(values);
    right->addWidget(beMarkForExperienceButton);
    right->addWidget(beFindNamesButton);
    right->addWidget(new QLabel(QStringLiteral("Names entered this session"), page));
    right->addWidget(beNamesEnteredMemo, 1);
    auto* layout = new QHBoxLayout(page);
    // Names list and value column get equal width.
    layout->addWidget(beNames, 1);
    layout->addLayout(right, 1);
    return page;
}

QWidget* TLearningForm::buildByRosterPage()
{
    auto* page = new QWidget(this);
    QGridLayout* values = valueGrid(page, {brExpLookup, brTopicLookup, brTeacherEdit, brDateEdit, brResponseCombo}, "br");
    // Each pair in a box of its own, so that the two choices do not exclude each other.
    auto pair = [&](int row, QRadioButton*& select, const char* selectName, const QString& selectText,
                    QRadioButton*& save, const char* saveName, const QString& saveText) {
        // Each pair gets its own container widget. Radio buttons with the same parent exclude each
        // other, so the select and save choices within one pair remain exclusive.
        auto* group = new QWidget(page);
        select = named(new QRadioButton(selectText, group), selectName);
        save = named(new QRadioButton(saveText, group), saveName);
        // Save starts checked. A fresh roster page therefore stores the teacher and date with each
        // mark rather than using them to choose the roster.
        save->setChecked(true);
        auto* both = new QHBoxLayout(group);
        // Zero margins keep the pair level with the grid row it sits on.
        both->setContentsMargins(0, 0, 0, 0);
        both->addWidget(select);
        both->addWidget(save);
        // Rows 2 and 3 are the Teacher and Date rows that valueGrid made.
        values->addWidget(group, row, 2);
    };
    pair(2, rbSelectTeacher, "rbSelectTeacher", QStringLiteral("Select teacher"), rbSaveTeacher, "rbSaveTeacher",
         QStringLiteral("Save teacher"));
    pair(3, rbSelectDate, "rbSelectDate", QStringLiteral("Select date"), rbSaveDate, "rbSaveDate",
         QStringLiteral("Save date"));
    brGetRosterButton = namedButton(page, QStringLiteral("brGetRosterButton"), QStringLiteral("Get roster"));
    // Unlike the other pages, the roster list stays empty until Get roster fills it.
    brRoster = named(new SearchingList(QStringLiteral("Roster: type a name to find it"), page), "brRoster");
    brRoster->SearchEdit()->setObjectName(QStringLiteral("brSearchEdit"));
    brMarkForRosterButton = namedButton(page, QStringLiteral("brMarkForRosterButton"),
                                        QStringLiteral("&Mark selected name for experience"));
    brRoster->SetFollowers({brMarkForRosterButton});
    brAddNewNameToRosterButton = namedButton(page, QStringLiteral("brAddNewNameToRosterButton"),
                                             QStringLiteral("Add new name to roster"));
    brFindNamesButton = namedButton(page, QStringLiteral("brFindNamesButton"), QStringLiteral("Find names already entered"));
    brNamesEnteredMemo = memo(page, "brNamesEnteredMemo", true);
    auto* left = new QVBoxLayout;
    left->addLayout(values);
    left->addWidget(brGetRosterButton);
    left->addWidget(brFindNamesButton);
    left->addWidget(new QLabel(QStringLiteral("Names entered this session"), page));
    left->addWidget(brNamesEnteredMemo, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(brRoster, 1);
    right->addWidget(brMarkForRosterButton);
    right->addWidget(brAddNewNameToRosterButton);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    return page;
}

// Builds the Define Experiences page. On the left are the templates grid with its navigator, the
// template's response list and the erase box. On the right are the template's topics grid with its
// own navigator and the notes. The sides share the width 2 to 3.
QWidget* TLearningForm::buildDefinePage()
{
    auto* page = new QWidget(this);
    deExperiencesGrid = named(new qel::ui::EditableGrid(page), "deExperiencesGrid");
    deExperiencesGrid->setCaption(Caption);
    deNavBar1 = named(new RecordNavigator(page), "deNavBar1");
    // The template navigator offers no first, prior, next or last buttons, only editing and
    // refresh. The topic navigator keeps its default set.
    deNavBar1->setVisibleButtons({RecordNavigator::nbInsert, RecordNavigator::nbDelete, RecordNavigator::nbEdit,
                                  RecordNavigator::nbPost, RecordNavigator::nbCancel, RecordNavigator::nbRefresh});
    deResponseMemo = memo(page, "deResponseMemo", false);
    deTopicGrid = named(new qel::ui::EditableGrid(page), "deTopicGrid");
    deTopicGrid->setCaption(Caption);
    deNavBar2 = named(new RecordNavigator(page), "deNavBar2");
    deNotesMemo = memo(page, "deNotesMemo", false);
    auto* erase = new QGroupBox(QStringLiteral(" Erase learning experience data "), page);
    deEraseDataFromNamesButton = namedButton(erase, QStringLiteral("deEraseDataFromNamesButton"),
                                             QStringLiteral("Erase all data associated with selected LE"));
    auto* eraseLayout = new QVBoxLayout(erase);
    eraseLayout->addWidget(deEraseDataFromNamesButton);

    auto* left = new QVBoxLayout;
    left->addWidget(deExperiencesGrid, 2);
    left->addWidget(deNavBar1);
    left->addWidget(new QLabel(QStringLiteral("Response list (20 characters or less)"), page));
    left->addWidget(deResponseMemo, 1);
    left->addWidget(erase);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Learning Experience Topics"), page));
    right->addWidget(deTopicGrid, 2);
    right->addWidget(deNavBar2);
    right->addWidget(new QLabel(QStringLiteral("Notes"), page));
    right->addWidget(deNotesMemo, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    return page;
}

} // namespace qel::modules
