/*
 * Dialog with two tabs. On the first, the user filters Individuals by family status, finds a child
 * in a searching list and saves a school, graduation date or grade, and teacher to that child's
 * ChildRegistry row. On the second, the combo and grade choices become SchoolChoices and are
 * printed through a PrintColumn. The shared Individuals table drives the name list, and each
 * cursor move refreshes the current-settings label from a private registry table ranged to that
 * child; saves go through that same table. mayEdit_, set by applyRights, gates every path that
 * saves.
 */
#include "modules/school/TSchoolInfoForm.h"

#include "modules/school/SchoolPrintouts.h"
#include "core/ProgramState.h"
#include "core/SchoolGrades.h"
#include "core/data/OpenTables.h"
#include "core/data/TDM.h"
#include "core/picklists/PickListNames.h"
#include "core/picklists/TEditMenusForm.h"
#include "core/preferences/TPreferencesForm.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/settings/TLocalPreferences.h"
#include "core/settings/TPreferences.h"
#include "members/childregistry/TSchoolsListForm.h"
#include "platform/db/Permissions.h"
#include "platform/ui/ButtonRow.h"
#include "widgets/ChosenOwnerRows.h"
#include "widgets/DatePicker.h"
#include "widgets/PrintColumn.h"
#include "widgets/PrinterFontBox.h"
#include "widgets/SearchingList.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/GridWidth.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/WholeValueClick.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qel::modules {

using namespace qel::core;
using namespace qel::widgets;
using namespace qel::members;
using qel::ui::FocusedEnter;
using qel::ui::named;
using qel::ui::namedButton;
using qel::db::Table;

namespace {

using qel::core::schema::IndivIdField;
const QString SchoolNameField = QStringLiteral("School Name");
const QString NoSelection = QStringLiteral("No Selection");
constexpr int AffiliationListNumber = 8; // the affiliation list of the pick-list editor
// These fields are read from the chosen Schools row and written to the registry under the same
// names, so picking a school also sets its Level.
const QStringList SchoolFields{QStringLiteral("School Name"), QStringLiteral("School Address"), QStringLiteral("School City"),
                               QStringLiteral("School State"), QStringLiteral("School Zip"), QStringLiteral("School Phone"),
                               QStringLiteral("Level")};

} // namespace

TSchoolInfoForm::TSchoolInfoForm(qel::db::Connection& connection, QWidget* parent)
    : ActivatedDialog(parent)
    , connection_(connection)
{
    setObjectName(QStringLiteral("SchoolInfoForm"));
    setWindowTitle(TSchoolInfoForm::Caption);
    // The double-click handlers call these editors only when they are set, and reload their values
    // afterwards either way.
    EditPickList = [this](int listNumber) {
        TEditMenusForm editor(this);
        editor.Execute(listNumber);
    };
    EditPreferences = [this](int page) {
        TPreferencesForm preferences(this);
        preferences.SetTag(page);
        qel::ui::showModal(preferences);
    };
    // A private table over ChildRegistry, ordered by Indiv ID Num, so that a range of one ID holds
    // only that child's rows.
    registry_ = std::make_unique<Table>(connection, *schema::findTable(QStringLiteral("ChildRegistry")));
    registry_->setIndexName(QStringLiteral("Indiv ID Num Order"));

    SchoolPages = named(new QTabWidget(this), "SchoolPages");
    SchoolPages->addTab(buildDefinePage(), QStringLiteral("Define/View"));
    SchoolPages->addTab(buildPrintPage(), QStringLiteral("Print School Information"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SchoolPages);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    const auto closeRow = qel::ui::closeAloneRow(QStringLiteral("CloseButton"), FocusedEnter::Presses);
    CloseButton = qel::ui::addHelpAndClose(*this, *bottom, {}, closeRow).close;
    layout->addLayout(bottom);

    // The shared Individuals table is unlinked from any master and sorted by name, so the list
    // covers every individual in the chosen group alphabetically. It is opened here only if no
    // other window already has it open.
    guarded([this] {
        Individuals().removeMasterLink();
        Individuals().setIndexName(QStringLiteral("Last Name And Goes By Order"));
        if (!Individuals().isOpen())
            Individuals().open();
        Program().DM->tbSchools->open();
        registry_->open();
        // Starts with all three child statuses, matching rbBoth, which buildDefinePage checks.
        SetGroup(grAllChildren);
    });
    Names->setDataset(Individuals(), {QStringLiteral("Last Name"), QStringLiteral("Goes By"), QStringLiteral("Middle Name"),
                               QStringLiteral("Suffix")});
    // Column widths are given in characters for last name, goes by, middle name and suffix.
    for (const auto& [column, chars] : {std::pair{0, 18}, {1, 14}, {2, 14}, {3, 6}})
        Names->NamesList()->setColumnWidthChars(column, chars);
    qel::ui::showEveryColumn(*Names->NamesList());
    fillSchools();

    connect(rbBoth, &QRadioButton::clicked, this, [this] { guarded([this] { SetGroup(grAllChildren); }); });
    connect(rbMinorChild, &QRadioButton::clicked, this, [this] { guarded([this] { SetGroup(grMinorChildren); }); });
    connect(rbIndMinor, &QRadioButton::clicked, this, [this] { guarded([this] { SetGroup(grIndependentMinors); }); });
    connect(rbAdultChild, &QRadioButton::clicked, this, [this] { guarded([this] { SetGroup(grAdultChildren); }); });
    connect(CallNameButton, &QPushButton::clicked, this, [this] { CallNameButtonClick(); });
    connect(Names->NamesList(), &DatasetGrid::chosen, this, [this] { CallNameButtonClick(); });
    connect(EditSchoolsButton, &QPushButton::clicked, this, [this] { EditSchoolsButtonClick(); });
    // Every move of the Individuals cursor, whether from the list, a search or next() after a
    // save, refreshes the "Now" label.
    connect(&Individuals(), &Table::afterScroll, this, [this] { ShowSettingsOfChild(); });
    // The search box is filtered for Enter; the affiliation combo and the shade spin box are
    // filtered for double-clicks.
    Names->SearchEdit()->installEventFilter(this);
    ChurchAffCombo->installEventFilter(this);
    ShadeEdit->installEventFilter(this);
    // The spin box's inner line edit receives the mouse events itself, so it needs the filter too.
    for (QLineEdit* inner : ShadeEdit->findChildren<QLineEdit*>())
        inner->installEventFilter(this);
    connect(ChildrenCombo, &QComboBox::activated, this, [this] { ChildrenComboChange(); });
    connect(OutputFormCombo, &QComboBox::activated, this, [this] { OutputFormComboChange(); });
    connect(SortOrderCombo, &QComboBox::activated, this, [this] { SortOrderComboChange(); });
    connect(ClearAllButton, &QPushButton::clicked, this, [this] { ClearAllButtonClick(); });
    // The chosen affiliation row is remembered in the program state.
    connect(ChurchAffCombo, &QComboBox::activated, this, [this](int index) { Program().AffiliationChoiceIndex = index; });
    connect(Column->Begin, &QPushButton::clicked, this, [this] { guarded([this] { OKButtonClick(); }); });
    applyRights();
    // Applies the starting "All children" choice: the school combo is disabled and the grades box
    // is hidden.
    ChildrenComboChange();
}

TSchoolInfoForm::~TSchoolInfoForm() = default;

QWidget* TSchoolInfoForm::buildDefinePage()
{
    auto* page = new QWidget;
    rbBoth = named(new QRadioButton(QStringLiteral("Minor, independent, and adult children"), page), "rbBoth");
    rbMinorChild = named(new QRadioButton(QStringLiteral("Minor children only"), page), "rbMinorChild");
    rbIndMinor = named(new QRadioButton(QStringLiteral("Independent minor only"), page), "rbIndMinor");
    rbAdultChild = named(new QRadioButton(QStringLiteral("Adult children only"), page), "rbAdultChild");
    rbBoth->setChecked(true);
    Names = named(new SearchingList(QStringLiteral("Enter Individual for Search..."), page), "Names");
    CurrentSchoolLabel = named(new QLabel(page), "CurrentSchoolLabel");
    SetSchoolCombo = named(new QComboBox(page), "SetSchoolCombo");
    SetSchoolCombo->setMinimumWidth(SetSchoolCombo->fontMetrics().averageCharWidth() * 30);
    EditSchoolsButton = namedButton(page, QStringLiteral("EditSchoolsButton"),
                                    QStringLiteral("Edit schools"), FocusedEnter::Presses);
    GradDateEdit = DatePicker(page, "GradDateEdit");
    GradeEdit = named(new QLineEdit(page), "GradeEdit");
    // Two characters are enough for "P", "K" or 1 to 12. The upper-case validator turns "k" into
    // "K" before GraduationFromGrade reads it.
    GradeEdit->setMaxLength(2);
    GradeEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, GradeEdit));
    GradeEdit->setToolTip(QStringLiteral("P, K or 1 to 12"));
    TeacherEdit = named(new QLineEdit(page), "TeacherEdit");
    TeacherEdit->setMaxLength(30);
    qel::ui::selectWholeValueOnClick(*TeacherEdit);
    CallNameButton = namedButton(page, QStringLiteral("CallNameButton"),
                                 QStringLiteral("Save settings to name"), FocusedEnter::Presses);
    CallNameButton->setDefault(true);
    LastSavedLabel = named(new QLabel(page), "LastSavedLabel");
    Names->SetFollowers({CurrentSchoolLabel, CallNameButton});
    LastSavedLabel->setWordWrap(true);

    auto* group = new QGroupBox(QStringLiteral("Group to search"), page);
    auto* groupLayout = new QVBoxLayout(group);
    for (QRadioButton* button : {rbBoth, rbMinorChild, rbIndMinor, rbAdultChild})
        groupLayout->addWidget(button);
    auto* settings = new QGroupBox(QStringLiteral("Settings"), page);
    auto* form = new QFormLayout(settings);
    form->addRow(QStringLiteral("Now"), CurrentSchoolLabel);
    auto* schoolRow = new QHBoxLayout;
    schoolRow->addWidget(SetSchoolCombo);
    schoolRow->addWidget(EditSchoolsButton);
    form->addRow(QStringLiteral("School: Set to..."), schoolRow);
    form->addRow(QStringLiteral("Graduation date: Set to..."), GradDateEdit);
    form->addRow(QStringLiteral("Or, set grade..."), GradeEdit);
    form->addRow(QStringLiteral("Teacher"), TeacherEdit);
    form->addRow(QString(), CallNameButton);
    form->addRow(QStringLiteral("Last info saved"), LastSavedLabel);
    auto* left = new QVBoxLayout;
    left->addWidget(group);
    left->addWidget(Names, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 3);
    layout->addWidget(settings, 2);
    return page;
}

QWidget* TSchoolInfoForm::buildPrintPage()
{
    auto* page = new QWidget;
    ChildrenCombo = named(new QComboBox(page), "ChildrenCombo");
    // The item order must match ChildrenChoice, because Choices casts the combo index straight to
    // the enum; the same holds for the output form and sort order lists below.
    ChildrenCombo->addItems({QStringLiteral("All children"), QStringLiteral("Children marked for school"),
                             QStringLiteral("Children not marked for school"), QStringLiteral("Elementary only"),
                             QStringLiteral("Elementary graduates"), QStringLiteral("High school only"),
                             QStringLiteral("High school graduates"), QStringLiteral("Specific grade")});
    OutputFormCombo = named(new QComboBox(page), "OutputFormCombo");
    OutputFormCombo->addItems({QStringLiteral("Listing by child name with address & phone"),
                               QStringLiteral("Listing by child name with phone"), QStringLiteral("Listing by family"),
                               QStringLiteral("Mailing labels to children, 2-up"),
                               QStringLiteral("Mailing labels to children, 3-up")});
    SortOrderCombo = named(new QComboBox(page), "SortOrderCombo");
    SortOrderCombo->addItems({QStringLiteral("Alpha order"), QStringLiteral("School order"), QStringLiteral("School/Grade order")});
    GradesList = named(new QListWidget(page), "GradesList");
    // List row i is the grade index i that GraduationDateOfGradeIndex takes: row 0 is Pre-K, row 1
    // is K, and rows 2 to 13 are grades 1 to 12.
    QStringList grades{QStringLiteral(" Pre-K"), QStringLiteral(" K")};
    for (int grade = 1; grade <= 12; ++grade)
        grades << QStringLiteral(" ") + QString::number(grade);
    for (const QString& grade : grades) {
        auto* item = new QListWidgetItem(grade, GradesList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ClearAllButton = namedButton(page, QStringLiteral("ClearAllButton"),
                                 QStringLiteral("Clear all"), FocusedEnter::Presses);
    ChurchAffCombo = named(new QComboBox(page), "ChurchAffCombo");
    ChurchAffCombo->addItems(AffiliationList);
    // Index −1 shows the "No Selection" placeholder, and Choices then adds no affiliation
    // condition.
    ChurchAffCombo->setCurrentIndex(-1);
    ChurchAffCombo->setPlaceholderText(NoSelection);
    SchoolCombo = named(new QComboBox(page), "SchoolCombo");
    HeaderEdit = named(new QLineEdit(page), "HeaderEdit");
    HeaderEdit->setMaxLength(60);
    ShadeEdit = named(new QSpinBox(page), "ShadeEdit");
    // The shade interval defaults to 1, the value OutputFormComboChange gives the address listing.
    ShadeEdit->setRange(0, 99);
    ShadeEdit->setValue(1);
    Column = new PrintColumn(page, {.beginName = "OKButton", .beginCaption = QStringLiteral("&Print")});
    Column->Status.status->setObjectName(QStringLiteral("StatusPanel"));
    Column->Status.count->setObjectName(QStringLiteral("CountPanel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Children to print"), ChildrenCombo);
    form->addRow(QStringLiteral("Output form"), OutputFormCombo);
    form->addRow(QStringLiteral("Sort order"), SortOrderCombo);
    form->addRow(QStringLiteral("Affiliation"), ChurchAffCombo);
    form->addRow(QStringLiteral("School"), SchoolCombo);
    form->addRow(QStringLiteral("Form Headline"), HeaderEdit);
    form->addRow(QStringLiteral("Line shade"), ShadeEdit);
    auto* gradesBox = new QGroupBox(QStringLiteral("Select grades"), page);
    gradesBox->setObjectName(QStringLiteral("GradesBox"));
    auto* gradesLayout = new QVBoxLayout(gradesBox);
    gradesLayout->addWidget(GradesList);
    gradesLayout->addWidget(ClearAllButton);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addLayout(Column->MakeLayout());
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 3);
    layout->addWidget(gradesBox, 1);
    return page;
}

void TSchoolInfoForm::applyRights()
{
    // Rights are decided by whether School Name may be posted to ChildRegistry.
    // CallNameButtonClick checks mayEdit_ again, because Enter in the search box and choosing in
    // the list reach it without the button.
    mayEdit_ = qel::db::MayPost(connection_, QStringLiteral("ChildRegistry"), {QStringLiteral("School Name")});
    for (QWidget* command : std::initializer_list<QWidget*>{CallNameButton, EditSchoolsButton})
        command->setEnabled(mayEdit_);
}

void TSchoolInfoForm::FormShow()
{
    // Each showing refreshes the printer, empties the headline and puts focus in the search box.
    Column->Printer->ShowPrinter();
    HeaderEdit->clear();
    Names->FocusSearch();
    ShowSettingsOfChild();
}

bool TSchoolInfoForm::FormClose()
{
    // Turns the status filter off on the shared Individuals table, so the filter set by SetGroup
    // does not stay after closing.
    return guarded([] { Individuals().setFiltered(false); });
}

void TSchoolInfoForm::fillSchools()
{
    QStringList schools;
    guarded([&] {
        qel::db::Select select(connection_, QStringLiteral("Schools"));
        // Written out: an empty name is listed as stored, only a missing one is left out.
        select.distinct().column(SchoolNameField).whereSql(select.sql(SchoolNameField) + QStringLiteral(" IS NOT NULL"));
        QSqlQuery rows = select.orderBy(SchoolNameField).exec();
        while (rows.next())
            schools << rows.value(SchoolNameField).toString();
    });
    // Both combos are rebuilt with a blank first item meaning "no school". The previous text is
    // kept when it still exists; otherwise findText's −1 is raised to 0, the blank.
    for (QComboBox* box : {SetSchoolCombo, SchoolCombo}) {
        const QString current = box->currentText();
        box->clear();
        box->addItem(QString());
        box->addItems(schools);
        box->setCurrentIndex(std::max(0, box->findText(current)));
    }
}

// ---------------------------------------------------------------- Define/View

void TSchoolInfoForm::SetGroup(Group group)
{
    QStringList statuses;
    switch (group) {
    case grAllChildren: statuses = {MinorChild, IndependentMinor, QStringLiteral("Adult Child")}; break;
    case grMinorChildren: statuses = {MinorChild}; break;
    case grIndependentMinors: statuses = {IndependentMinor}; break;
    case grAdultChildren: statuses = {QStringLiteral("Adult Child")}; break;
    }
    // One Equal test per status is ORed together; the first test starts the filter, since there is
    // no earlier filter to OR with.
    qel::db::Filter filter;
    for (const QString& status : statuses) {
        const auto one = qel::db::Filter::where(QStringLiteral("Family Status"), qel::db::Op::Equal, status);
        filter = filter.isEmpty() ? one : filter || one;
    }
    // Filtering is switched off before the new filter is set and on again afterwards, then the
    // cursor goes to the first row of the new group.
    Individuals().setFiltered(false);
    Individuals().setFilter(filter);
    Individuals().setFiltered(true);
    Individuals().first();
    // The search is cleared so the list shows the new group from the top.
    if (Names) {
        Names->ClearSearch();
        Names->FocusSearch();
    }
}

void TSchoolInfoForm::ShowSettingsOfChild()
{
    // Returns at once while the define page has not yet been built.
    if (!CurrentSchoolLabel)
        return;
    QString shown;
    guarded([&] {
        if (Individuals().isEmpty())
            return;
        // The child's registry row, read by the table a "Set to..." changes: what it changes is what
        // was shown, and another desk's change since then is refused.
        Table& reg = *registry_;
        const QVariant child = Individuals().value(IndivIdField);
        // Narrows the registry to this child's rows through the Indiv ID Num index.
        reg.setRange({child}, {child});
        if (reg.isEmpty()) {
            shown = QStringLiteral("(not marked for school)");
            return;
        }
        // For example, "<school>; Elementary; graduation <short date>", with school and level
        // trimmed.
        const QDate graduation = reg.value(QStringLiteral("Graduation Date")).toDate();
        shown = reg.value(SchoolNameField).toString().trimmed() + QStringLiteral("; ")
              + reg.value(QStringLiteral("Level")).toString().trimmed() + QStringLiteral("; graduation ")
              + qel::text::shortDateText(graduation);
    });
    CurrentSchoolLabel->setText(shown);
}

bool TSchoolInfoForm::CallNameButtonClick()
{
    // Refuses when the user lacks rights, when the group is empty, or when the search matches
    // nobody.
    if (!mayEdit_ || Individuals().isEmpty() || Names->MatchesNobody())
        return false;
    const QString school = SetSchoolCombo->currentText();
    const QDate date = GradDateEdit->date();
    const QString grade = GradeEdit->text().trimmed().toUpper();
    std::optional<GradeGraduation> fromGrade;
    // An explicit date takes priority: the grade is only read when the date picker holds no valid
    // date. For example, grade "3" with no date gives a graduation date and a level from
    // GraduationFromGrade.
    if (!date.isValid() && !grade.isEmpty()) {
        fromGrade = GraduationFromGrade(grade, Now());
        if (!fromGrade) {
            qel::ui::prompts().error(TSchoolInfoForm::Caption, QStringLiteral("'%1' is not a grade. Type P, K or 1 to 12.").arg(grade));
            GradeEdit->setFocus();
            return false;
        }
    }
    // At least one of school, date or grade must be set; a teacher alone does not count.
    if (school.isEmpty() && !date.isValid() && !fromGrade) {
        qel::ui::prompts().information(TSchoolInfoForm::Caption, QStringLiteral("Set a school, a graduation date or a grade first."));
        return false;
    }
    // The ID is read before the save, so that the registry row written belongs to the child shown
    // when the user pressed Enter.
    const qint32 child = Individuals().value(IndivIdField).toInt();
    // A child deleted at another desk meanwhile: the list keeps their name and chooses no one, so
    // that the next Enter sets nothing on a namesake.
    const bool saved = StoreForChosen(*Names, [&] {
        Table& reg = *registry_;
        const auto range = reg.range();
        // The range is kept when it already covers this child, so the row that was shown is the
        // one edited.
        if (!range || range->first.value(0).toLongLong() != child)
            reg.setRange({child}, {child});
        // A child without a registry row gets one inserted with their ID; otherwise their first
        // row is edited.
        if (reg.isEmpty()) {
            reg.insert();
            reg.setValue(IndivIdField, child);
        } else {
            reg.first();
            reg.edit();
        }
        if (!school.isEmpty()) {
            // The registry keeps the school's own fields under their names.
            qel::db::Select select(connection_, QStringLiteral("Schools"));
            for (const QString& field : SchoolFields)
                select.column(field);
            select.column(QStringLiteral("School ID Num"))
                .where(qel::db::Filter::where(SchoolNameField, qel::db::Op::Equal, school));
            qel::db::Query row(connection_);
            row.setSelect(select);
            // When several schools share the name, rows are sorted by School ID Num, and the
            // fields copied are those of the first row. If no school matches, the registry's
            // school fields stay as they were.
            row.setSortOrder({QStringLiteral("School ID Num")});
            row.open();
            if (!row.isEmpty())
                for (const QString& field : SchoolFields)
                    reg.setValue(field, row.value(field).toString().trimmed());
        }
        // A new school brings its teacher, even none; a teacher typed alone is set all the same.
        if (const QString teacher = TeacherEdit->text().trimmed(); !school.isEmpty() || !teacher.isEmpty())
            reg.setValue("Teacher", teacher);
        // A date alone changes only the Graduation Date and keeps the Level. A grade sets both,
        // and its Level overrides the one just copied from the school.
        if (date.isValid()) {
            reg.setValue("Graduation Date", date);
        } else if (fromGrade) {
            reg.setValue("Graduation Date", fromGrade->graduationDate);
            reg.setValue("Level", fromGrade->level);
        }
        // After posting, the stored values are read back for the "Last info saved" label, with the
        // grade worked out from level and date as of Now().
        reg.post();
        const QDate stored = reg.value("Graduation Date").toDate();
        LastSavedLabel->setText(Individuals().value("Goes By").toString() + QLatin1Char(' ') + Individuals().value("Last Name").toString()
                                + QStringLiteral("\n") + reg.value("School Name").toString() + QStringLiteral("\nGrade ")
                                + SchoolGradeText(reg.value("Level").toString(), stored, Now())
                                + QStringLiteral(", graduation ") + qel::text::shortDateText(stored) + QStringLiteral("\n")
                                + reg.value("Teacher").toString());
    }, {registry_.get()});
    // A failed save cancels the pending insert or edit, so nothing half-set stays in the table.
    if (!saved) {
        // Nothing was set: the child's settings show as stored.
        registry_->cancel();
        ShowSettingsOfChild();
        return false;
    }
    // After a save the cursor moves to the next name, so repeated Enter presses mark consecutive
    // children.
    guarded([this] {
        // The names go on from the child just saved.
        Names->ChooseCursorRow();
        Individuals().next();
        ShowSettingsOfChild();
    });
    Names->FocusSearch();
    return true;
}

void TSchoolInfoForm::EditSchoolsButtonClick()
{
    // Edits the shared Schools table; the combos are refilled afterwards so renamed or new schools
    // show up.
    TSchoolsListForm schools(*Program().DM->tbSchools, this);
    schools.setWindowTitle(QStringLiteral("Edit Schools"));
    qel::ui::showModal(schools);
    fillSchools();
}

bool TSchoolInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    // Double-clicks on the affiliation combo and on the shade spin box, or its inner edit, open
    // their editors and are consumed by returning true.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ChurchAffCombo) {
            ChurchAffComboDblClick();
            return true;
        }
        if (watched == ShadeEdit || ShadeEdit->isAncestorOf(qobject_cast<QWidget*>(watched))) {
            ShadeEditDblClick();
            return true;
        }
    }
    // Enter in the search box saves the settings to the child found.
    if (watched == Names->SearchEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CallNameButtonClick();
            return true;
        }
    }
    return ActivatedDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- Print School Information

SchoolChoices TSchoolInfoForm::Choices() const
{
    SchoolChoices choices;
    // A −1 index is raised to 0, so an empty combo reads as the enum's first value.
    choices.children = static_cast<ChildrenChoice>(std::max(0, ChildrenCombo->currentIndex()));
    choices.form = static_cast<OutputForm>(std::max(0, OutputFormCombo->currentIndex()));
    choices.sort = static_cast<SortOrder>(std::max(0, SortOrderCombo->currentIndex()));
    for (int i = 0; i < GradesList->count(); ++i)
        if (GradesList->item(i)->checkState() == Qt::Checked)
            choices.grades << i;
    // Only a chosen row gives an affiliation; at −1 the optional stays empty.
    if (ChurchAffCombo->currentIndex() >= 0)
        choices.affiliation = ChurchAffCombo->currentText();
    // A disabled school combo, as with All or Not marked, contributes no school.
    choices.school = SchoolCombo->isEnabled() ? SchoolCombo->currentText() : QString();
    choices.now = Now();
    return choices;
}

void TSchoolInfoForm::ChildrenComboChange()
{
    const int choice = ChildrenCombo->currentIndex();
    // All and Not marked read no registry row, so the school and the school sort orders do not
    // apply to them. The school is reset to blank on every change.
    const bool anyChild = choice == ccAll || choice == ccNotMarked;
    SchoolCombo->setCurrentIndex(0);
    SchoolCombo->setEnabled(!anyChild);
    if (anyChild)
        SortOrderCombo->setCurrentIndex(soAlpha);
    // The grades box shows only for Specific grade, and choosing that option again clears any
    // earlier ticks.
    GradesList->parentWidget()->setVisible(choice == ccSpecificGrade);
    if (choice == ccSpecificGrade)
        ClearAllButtonClick();
}

void TSchoolInfoForm::OutputFormComboChange()
{
    switch (OutputFormCombo->currentIndex()) {
    // Choosing a listing sets its shade interval: 1 for the address listing and 2 for the phone
    // listing. The family listing forces All children and reapplies that choice's settings; label
    // forms change nothing here.
    case ofChildWithAddress: ShadeEdit->setValue(1); break;
    case ofChildWithPhone: ShadeEdit->setValue(2); break;
    case ofFamily:
        ChildrenCombo->setCurrentIndex(ccAll);
        ChildrenComboChange();
        break;
    default: break;
    }
}

void TSchoolInfoForm::SortOrderComboChange()
{
    const int choice = ChildrenCombo->currentIndex();
    // A school sort order is switched back to Alpha while All or Not marked is chosen.
    if (choice == ccAll || choice == ccNotMarked)
        SortOrderCombo->setCurrentIndex(soAlpha);
}

void TSchoolInfoForm::ClearAllButtonClick()
{
    for (int i = 0; i < GradesList->count(); ++i)
        GradesList->item(i)->setCheckState(Qt::Unchecked);
}

void TSchoolInfoForm::ChurchAffComboDblClick()
{
    if (EditPickList)
        EditPickList(AffiliationListNumber);
    // The list is reloaded after editing, and both the selection and the remembered index go back
    // to none, because the old row may now name another affiliation.
    ChurchAffCombo->clear();
    ChurchAffCombo->addItems(AffiliationList);
    ChurchAffCombo->setCurrentIndex(-1); // "No Selection"
    Program().AffiliationChoiceIndex = -1;
}

void TSchoolInfoForm::ShadeEditDblClick()
{
    if (EditPreferences)
        EditPreferences(TPreferencesForm::LineShadingPage);
    // After the preferences dialog, the spin box takes the preferences' LineShade value.
    ShadeEdit->setValue(Program().GlobalLocalPreferences.LineShade());
}

void TSchoolInfoForm::OKButtonClick()
{
    const SchoolChoices choices = Choices();
    // Asks for grades here, because SchoolSelectionStatement returns nothing for Specific grade
    // with no ticks.
    if (choices.children == ccSpecificGrade && choices.grades.isEmpty()) {
        qel::ui::prompts().information(TSchoolInfoForm::Caption, QStringLiteral("Tick the grades to print under \"Select grades\"."));
        return;
    }
    Column->Status.progress->reset();
    SchoolPrintSettings settings;
    settings.headline = HeaderEdit->text();
    settings.shadeInterval = ShadeEdit->value();
    settings.shadePercent = Program().GlobalLocalPreferences.LineShade();
    const QFont& font = Column->Printer->Font();
    settings.fontName = font.family();
    // pointSizeF is −1 for a font sized in pixels, so 12 points is used instead.
    settings.fontSize = font.pointSizeF() > 0 ? font.pointSizeF() : 12;
    settings.labelOffsetLeft = Program().GlobalPreferences.LabelOffsetLeft();
    settings.labelOffsetTop = Program().GlobalPreferences.LabelOffsetTop();
    qel::report::PageSetup page;
    // The address listing and the family listing print in landscape; the other forms use the
    // default page setup.
    if (choices.form == ofChildWithAddress || choices.form == ofFamily)
        page.orientation = qel::report::Orientation::Landscape;
    PrintStatusWidgets& display = Column->Display();
    display.setStatusText(QStringLiteral("  Printing..."));
    display.setCountText(QStringLiteral("  0"));
    const qel::report::RunResult result = Column->Run(
        {.caption = TSchoolInfoForm::Caption, .title = QStringLiteral("School Information Preview"), .fileTitle = QStringLiteral("School Information"), .page = page},
        [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun& run) {
            SheetLoop loop;
            // The print loop polls the run, so cancelling stops it, and reports each count to the
            // status line.
            loop.keepGoing = [&run] { return run.keepGoing(); };
            loop.printed = [&display](int printed) { display.setCountText(QStringLiteral("  ") + QString::number(printed)); };
            PrintSchoolInformation(canvas, connection_, choices, settings, loop);
        });
    // A file run names its file instead, an aborted run keeps saying so.
    if (Column->ShowDelivered(QStringLiteral("  Finished.")))
        display.setProgress(Column->Status.progress->maximum());
    // Nobody selected draws nothing: the run says so rather than end in silence.
    if (result.outcome == qel::report::RunOutcome::Empty && Column->KeepGoing())
        qel::ui::prompts().information(TSchoolInfoForm::Caption, QStringLiteral("No children were found with the choices you selected."));
}

} // namespace qel::modules
