/*
 * Edits one person's child registry row: church and school details, grade level and graduation
 * date. School picks are filled from the Schools table, and affiliation and denomination keep
 * history lists. The constructor only builds widgets, tables and bindings; the first show runs
 * FormActivate, which links and opens the tables, creates a missing registry row and loads the
 * controls. Writes to the registry row go through held_, both from the navigator and from the
 * form's own saves. Closing settles unsaved typing through FormClose, and printing posts pending
 * edits before drawing the sheet from the database.
 */
#include "members/childregistry/TChildRegistryForm.h"

#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "core/SchoolGrades.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/picklists/TQELListsForm.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "core/users/GroupRights.h"
#include "members/childregistry/TSchoolsListForm.h"
#include "platform/ui/ButtonRow.h"
#include "widgets/RecordNavigator.h"
#include "widgets/DatePicker.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/DestinationGroup.h"
#include "widgets/HeldPerson.h"
#include "platform/db/Table.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/HistoryComboBox.h"
#include "platform/ui/HistoryLists.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "widgets/PhoneBox.h"
#include "platform/ui/TypedRows.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::db::Table;
using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::namedEdit;

namespace {

using schema::GraduationDateField;
using schema::LevelField;
// The most entries each history box keeps.
constexpr int HistoryEntries = 4;

// These fields are copied from the picked school into the registry row. Level is among them, so
// picking a school also sets the grade level.
const QStringList SchoolFields = {QStringLiteral("School Name"),  QStringLiteral("School Address"),
                                  QStringLiteral("School City"),  QStringLiteral("School State"),
                                  QStringLiteral("School Zip"),   QStringLiteral("School Phone"),
                                  QStringLiteral("Level")};

} // namespace

TChildRegistryForm::TChildRegistryForm(qel::db::Connection& connection, qint32 indivId, QWidget* parent)
    : QDialog(parent), connection_(connection), indivId_(indivId)
{
    setObjectName(QStringLiteral("ChildRegistryForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    // The tables are built here but opened only in FormActivate, after held_ has linked the
    // registry rows.
    tbChildReg_ = std::make_unique<Table>(connection, *schema::findTable(QStringLiteral("ChildRegistry")));
    tbChildReg_->setIndexName(QStringLiteral("Indiv ID Num Order"));
    tbSchools_ = std::make_unique<Table>(connection, *schema::findTable(QStringLiteral("Schools")));

    // Opens the list editor on the box's entries and yields nothing when the list was left
    // unchanged, so UpdateHistory then leaves the box as it was.
    EditHistory = [this](const QString& caption, const QStringList& entries) -> std::optional<QStringList> {
        TQELListsForm editor(this);
        editor.setWindowTitle(caption);
        editor.SetEntries(entries);
        qel::ui::showModal(editor);
        if (!editor.ListChanged())
            return std::nullopt;
        return editor.Entries();
    };

    auto* church = new QGroupBox(QStringLiteral("Church"), this);
    ChurchAffEdit = named(new qel::ui::HistoryComboBox(church), "ChurchAffEdit");
    DenomEdit = named(new qel::ui::HistoryComboBox(church), "DenomEdit");
    DedicationDateEdit = DatePicker(church, "DedicationDateEdit");
    auto* churchForm = new QFormLayout(church);
    churchForm->addRow(QStringLiteral("Church Affiliation"), ChurchAffEdit);
    churchForm->addRow(QStringLiteral("Denomination"), DenomEdit);
    churchForm->addRow(QStringLiteral("Dedication Date"), DedicationDateEdit);

    auto* school = new QGroupBox(QStringLiteral("School"), this);
    SchoolEdit = named(new QComboBox(school), "SchoolEdit");
    SchoolEdit->setEditable(true);
    // Typed names are never added to the list, which holds only Schools table names in table
    // order.
    SchoolEdit->setInsertPolicy(QComboBox::NoInsert);
    SchoolAddressEdit = namedEdit(school, "SchoolAddressEdit");
    SchoolCityEdit = namedEdit(school, "SchoolCityEdit");
    SchoolStateEdit = namedEdit(school, "SchoolStateEdit");
    // State and grade are forced to upper case as they are typed.
    SchoolStateEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, SchoolStateEdit));
    SchoolZipEdit = namedEdit(school, "SchoolZipEdit");
    SchoolPhoneEdit = namedEdit(school, "SchoolPhoneEdit");
    TeacherEdit = namedEdit(school, "TeacherEdit");
    GradeLevelCombo = named(new QComboBox(school), "GradeLevelCombo");
    GradeLevelCombo->addItems({QStringLiteral("Elementary"), QStringLiteral("High School")});
    GradDateEdit = DatePicker(school, "GradDateEdit");
    GradeEdit = namedEdit(school, "GradeEdit");
    GradeEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, GradeEdit));
    GradeEdit->setMaxLength(11);
    GradeEdit->setToolTip(QStringLiteral("P, K or 1 to 12: fills in the graduation date when it is empty"));
    QPushButton* editSchools = namedButton(school, QStringLiteral("EditSchoolsButton"), QStringLiteral("Edit schools"));
    auto* schoolRow = new QHBoxLayout;
    schoolRow->addWidget(SchoolEdit, 1);
    schoolRow->addWidget(editSchools);
    auto* cityRow = new QHBoxLayout;
    cityRow->addWidget(SchoolCityEdit, 3);
    cityRow->addWidget(SchoolStateEdit, 1);
    cityRow->addWidget(SchoolZipEdit, 2);
    auto* schoolForm = new QFormLayout(school);
    schoolForm->addRow(QStringLiteral("School"), schoolRow);
    schoolForm->addRow(QStringLiteral("Address"), SchoolAddressEdit);
    schoolForm->addRow(QStringLiteral("City, State, Zip"), cityRow);
    schoolForm->addRow(QStringLiteral("Phone"), SchoolPhoneEdit);
    schoolForm->addRow(QStringLiteral("Teacher"), TeacherEdit);
    schoolForm->addRow(QStringLiteral("Grade Level"), GradeLevelCombo);
    schoolForm->addRow(QStringLiteral("Grade"), GradeEdit);
    schoolForm->addRow(QStringLiteral("Graduation Date"), GradDateEdit);

    DBNavigator1 = named(new RecordNavigator(this), "DBNavigator1");
    // Only edit, post and cancel are shown, and posts go through the write road that held_ gives
    // for the registry table.
    DBNavigator1->setVisibleButtons({RecordNavigator::nbEdit, RecordNavigator::nbPost, RecordNavigator::nbCancel});
    DBNavigator1->setTable(tbChildReg_.get());
    held_ = std::make_unique<HeldPerson>(*this, connection, indivId);
    DBNavigator1->setWriteRoad(held_->Road(tbChildReg_.get()));
    Destination = new DestinationGroup(this);
    QPushButton* print = namedButton(this, QStringLiteral("PrintButton"), QStringLiteral("Print registry page"));

    binder_ = new qel::ui::FieldBinder(*tbChildReg_, this);
    binder_->bind(ChurchAffEdit, QStringLiteral("Church Aff"), qel::ui::ComboValue::Text);
    binder_->bind(DenomEdit, QStringLiteral("Denomination"), qel::ui::ComboValue::Text);
    binder_->bind(DedicationDateEdit, QStringLiteral("Dedication Date"));
    binder_->bind(SchoolEdit, QStringLiteral("School Name"), qel::ui::ComboValue::Text);
    binder_->bind(SchoolAddressEdit, QStringLiteral("School Address"));
    binder_->bind(SchoolCityEdit, QStringLiteral("School City"));
    binder_->bind(SchoolStateEdit, QStringLiteral("School State"));
    binder_->bind(SchoolZipEdit, QStringLiteral("School Zip"));
    binder_->bind(SchoolPhoneEdit, QStringLiteral("School Phone"));
    qel::widgets::KeepPhoneWhole(SchoolPhoneEdit);
    binder_->bind(TeacherEdit, QStringLiteral("Teacher"));
    binder_->bind(GradeLevelCombo, LevelField, qel::ui::ComboValue::Text);
    binder_->bind(GradDateEdit, GraduationDateField);
    // The binder asks held_ whether the person's row is gone.
    binder_->setGoneRowTeller([this] { return held_->TellsRowGone(); });

    // Wraps a member handler so it runs inside runShowingErrors under the form's caption.
    const auto guarded = [this](auto handler) {
        return [this, handler] { qel::ui::runShowingErrors(Caption, [this, handler] { (this->*handler)(); }); };
    };
    connect(GradDateEdit, &qel::ui::DateEdit::dateEdited, this, guarded(&TChildRegistryForm::GradDateEditExit));
    connect(GradeLevelCombo, &QComboBox::activated, this, guarded(&TChildRegistryForm::GradeLevelComboChange));
    connect(GradeEdit, &QLineEdit::editingFinished, this, guarded(&TChildRegistryForm::GradeEditExit));
    // The school choice needs the picked row, so it gets its own lambda instead of using guarded.
    connect(SchoolEdit, &QComboBox::activated, this,
            [this](int row) { qel::ui::runShowingErrors(Caption, [this, row] { SchoolChosen(row); }); });
    connect(editSchools, &QPushButton::clicked, this, guarded(&TChildRegistryForm::EditSchoolsButtonClick));
    connect(print, &QPushButton::clicked, this, guarded(&TChildRegistryForm::PrintButtonClick));
    // The filter catches double-clicks on the two boxes' edit lines; see eventFilter.
    for (QComboBox* box : {static_cast<QComboBox*>(ChurchAffEdit), static_cast<QComboBox*>(DenomEdit)})
        box->lineEdit()->installEventFilter(this);

    auto* printRow = new QHBoxLayout;
    printRow->addWidget(print);
    printRow->addWidget(Destination);
    printRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1);
    buttons->addStretch(1);
    qel::ui::addHelpAndClose(*this, *buttons, [] { ShowHelpContext(HelpContext); }, qel::ui::okAndHelpRow());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(church);
    layout->addWidget(school);
    layout->addLayout(printRow);
    layout->addLayout(buttons);
}

TChildRegistryForm::~TChildRegistryForm() = default;

void TChildRegistryForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormActivate runs on the first show only.
    if (!activated_)
        qel::ui::runShowingErrors(Caption, [this] { FormActivate(); });
}

void TChildRegistryForm::FormActivate()
{
    // Set before any other step, so a failure below is not retried on a later show.
    activated_ = true;
    const QString historyFile = FileInFolder(Program().SystemDir, qel::ui::HistoryListsFileName);
    ChurchAffEdit->setHistoryFile(historyFile, QStringLiteral("Child Registry Church Affiliation"));
    DenomEdit->setHistoryFile(historyFile, QStringLiteral("Child Registry Denomination"));
    for (qel::ui::HistoryComboBox* box : {ChurchAffEdit, DenomEdit}) {
        box->setMaxEntries(HistoryEntries);
        box->setHistoryEnabled(true);
    }

    held_->LinkRows(*tbChildReg_);
    tbChildReg_->open();
    tbSchools_->open();
    // A person without a registry row gets a new blank one, posted and then put back into edit,
    // all through held_. When that write fails, activation stops before the school list, bindings
    // and grade are loaded.
    if (tbChildReg_->isEmpty() && !held_->Write(
                                      [this] {
                                          tbChildReg_->insert();
                                          tbChildReg_->post();
                                          tbChildReg_->edit();
                                      },
                                      tbChildReg_.get()))
        return;
    fillSchoolList();
    binder_->refresh();
    showGrade();
}

bool TChildRegistryForm::FormClose()
{
    // A table that was never opened, as when activation failed before opening it, lets the form
    // close at once.
    if (!tbChildReg_->isOpen())
        return true;
    // A child found gone has had what was typed given up already.
    if (!held_->Gone()
        && !qel::ui::SettleTypedRows(*this, {tbChildReg_.get()}, Caption, QStringLiteral("Save the changes to this child's registry?")))
        return false;
    tbChildReg_->close();
    tbSchools_->close();
    return true;
}

void TChildRegistryForm::done(int result)
{
    // A refused close keeps the dialog open.
    if (!FormClose())
        return;
    QDialog::done(result);
}

void TChildRegistryForm::showGrade()
{
    // The grade text comes from the stored level and graduation date, not from what was typed.
    GradeEdit->setText(SchoolGradeText(tbChildReg_->value(LevelField).toString(),
                                       tbChildReg_->value(GraduationDateField).toDate(), now_));
}

void TChildRegistryForm::editRow()
{
    if (!tbChildReg_->isEditing())
        tbChildReg_->edit();
}

void TChildRegistryForm::GradDateEditExit()
{
    // A cleared graduation date leaves the grade text as it was.
    if (tbChildReg_->value(GraduationDateField).toDate().isValid())
        showGrade();
}

void TChildRegistryForm::GradeLevelComboChange()
{
    showGrade();
}

void TChildRegistryForm::GradeEditExit()
{
    // A stored graduation date is never overwritten from the grade, and a blank grade does
    // nothing.
    if (tbChildReg_->value(GraduationDateField).toDate().isValid() || GradeEdit->text().trimmed().isEmpty())
        return;
    // A grade outside P, K and 1 to 12 gives no date; the box keeps what was typed.
    const auto estimate = GraduationFromGrade(GradeEdit->text(), now_);
    if (!estimate)
        return;
    // The row is put into edit first so the date and level can be set.
    editRow();
    tbChildReg_->setValue(GraduationDateField, estimate->graduationDate);
    tbChildReg_->setValue(LevelField, estimate->level);
}

void TChildRegistryForm::fillSchoolList()
{
    // The typed text is kept across the rebuild. Signals are blocked so that clearing and
    // refilling the box emit no change signals.
    const QString typed = SchoolEdit->currentText();
    SchoolEdit->blockSignals(true);
    SchoolEdit->clear();
    for (tbSchools_->first(); !tbSchools_->eof(); tbSchools_->next())
        SchoolEdit->addItem(tbSchools_->value(QStringLiteral("School Name")).toString());
    SchoolEdit->setCurrentText(typed);
    SchoolEdit->blockSignals(false);
}

void TChildRegistryForm::SchoolChosen(int row)
{
    // The combo's row is used as the Schools position, which works because fillSchoolList adds the
    // names in table order. A negative row or a failed move does nothing.
    if (row < 0 || !tbSchools_->moveTo(row))
        return;
    editRow();
    for (const QString& field : SchoolFields)
        tbChildReg_->setValue(field, tbSchools_->value(field));
    // Focus goes to the graduation date, the next field to fill after a school.
    GradDateEdit->setFocus();
}

void TChildRegistryForm::EditSchoolsButtonClick()
{
    {
        TSchoolsListForm schools(*tbSchools_, this);
        qel::ui::showModal(schools);
    }
    fillSchoolList();
    binder_->refresh();
}

void TChildRegistryForm::UpdateHistory(qel::ui::HistoryComboBox* box, const QString& caption)
{
    if (!EditHistory)
        return;
    if (const auto edited = EditHistory(caption, box->historyItems())) {
        // A history that cannot be saved is reported, and the controls are refreshed either way.
        if (!box->setHistoryItems(*edited))
            qel::ui::prompts().error(Caption, QStringLiteral("The history list could not be saved."));
        binder_->refresh();
    }
}

bool TChildRegistryForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ChurchAffEdit->lineEdit()) {
            UpdateHistory(ChurchAffEdit, QStringLiteral("Church Affiliation History List Maintenance"));
            // Returning true consumes the double-click, so the edit line does not act on it.
            return true;
        }
        if (watched == DenomEdit->lineEdit()) {
            UpdateHistory(DenomEdit, QStringLiteral("Denomination History List Maintenance"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TChildRegistryForm::DrawSheet(qel::report::ReportCanvas& canvas)
{
    // The sheet is read from the database, so only posted values print; a person no longer found
    // prints nothing.
    auto sheet = LoadChildRegistrySheet(connection_, indivId_, now_);
    if (!sheet)
        return;
    // The box's text replaces the derived grade, so a grade typed without a date still prints.
    sheet->grade = GradeEdit->text();
    PrintChildRegistrySheet(canvas, *sheet, CurrentUserCaptions(), Program().PicturesFolder,
                            UserGroupMayAccessComments());
}

void TChildRegistryForm::PrintButtonClick()
{
    // Pending edits are posted through held_ first; a failed write cancels the print.
    if (tbChildReg_->isEditing() && !held_->Write([this] { tbChildReg_->post(); }, tbChildReg_.get()))
        return;
    // The chosen destination runs the report, which draws the sheet on its canvas.
    Destination->Run({.caption = Caption, .title = QStringLiteral("Child Registry Report")},
                     [this](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { DrawSheet(canvas); });
}

} // namespace qel::members
