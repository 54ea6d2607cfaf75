/*
 * Shows the child-registry row linked to the main window's current individual in read-only edits,
 * one per listed field, with the two dates shown as short dates and a grade computed from the
 * stored values. The constructor only builds the widgets. FormActivate opens the table and fills
 * the edits through showRow, and done closes the table again. Field finds an edit by its field
 * name in fields_. GradeExit uses Field to write the graduation date and level that a typed grade
 * implies, then shows the label saying nothing is saved.
 */
#include "companions/lookup/TluChildRegistryForm.h"

#include "core/SchoolGrades.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Table.h"
#include "platform/text/ShortDate.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qel::core;

namespace qel::companions {

using qel::core::schema::IndivIdField;

namespace {

using schema::GraduationDateField;
using schema::LevelField;

// Both registry dates are kept as ISO date text, and these are the only fields that showRow turns
// into short dates instead of showing the raw text.
bool isDateField(const QString& field)
{
    return field == GraduationDateField || field == QLatin1String("Dedication Date");
}

} // namespace

// The master link on the individual ID field makes the shown registry row follow the main window's
// current member, in the order of the index set below.
TluChildRegistryForm::TluChildRegistryForm(qel::db::Connection& connection, qel::db::Table& individuals,
                                           QWidget* parent)
    : QDialog(parent), table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QStringLiteral("ChildRegistry"))))
{
    setObjectName(QStringLiteral("ChildRegistry"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);
    table_->setIndexName(QStringLiteral("INDIV ID NUM ORDER"));
    table_->setMasterLink(individuals, IndivIdField);

    auto* form = new QFormLayout;
    // Each pair is the caption shown and the field read. The field name also becomes the edit's
    // object name and the key that Field looks up, so Grade Level and the graduation date use the
    // shared schema names that showRow and GradeExit read.
    const QList<QPair<QString, QString>> shown = {
        {QStringLiteral("Church Affiliation"), QStringLiteral("Church Aff")},
        {QStringLiteral("Denomination"), QStringLiteral("Denomination")},
        {QStringLiteral("Dedication Date"), QStringLiteral("Dedication Date")},
        {QStringLiteral("School"), QStringLiteral("School Name")},
        {QStringLiteral("Address"), QStringLiteral("School Address")},
        {QStringLiteral("City"), QStringLiteral("School City")},
        {QStringLiteral("State"), QStringLiteral("School State")},
        {QStringLiteral("Zip"), QStringLiteral("School Zip")},
        {QStringLiteral("Phone"), QStringLiteral("School Phone")},
        {QStringLiteral("Grade Level"), LevelField},
        {GraduationDateField, GraduationDateField},
        {QStringLiteral("Teacher"), QStringLiteral("Teacher")},
    };
    for (const auto& [caption, field] : shown) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(field);
        edit->setReadOnly(true);
        form->addRow(caption, edit);
        // fields_ keeps the list's order, and Field returns the first entry whose name matches.
        fields_.append({field, edit});
    }
    // Grade is bound to no field, because showRow derives it. It is the one editable box: its
    // validator upper-cases the text and it holds at most 11 characters.
    GradeEdit = qel::ui::named(new QLineEdit(this), "GradeEdit");
    GradeEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, GradeEdit));
    GradeEdit->setMaxLength(11);
    connect(GradeEdit, &QLineEdit::editingFinished, this, &TluChildRegistryForm::GradeExit);
    form->addRow(QStringLiteral("Grade"), GradeEdit);
    NotSavedLabel = qel::ui::named(new QLabel(QStringLiteral("Shown only: the lookup program saves nothing."), this),
                                   "NotSavedLabel");
    NotSavedLabel->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    qel::ui::addHelpAndClose(*this, *buttons, [] { ShowHelpContext(HelpContext); }, qel::ui::okAndHelpRow());
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(NotSavedLabel);
    layout->addLayout(buttons);
}

TluChildRegistryForm::~TluChildRegistryForm() = default;

QLineEdit* TluChildRegistryForm::Field(const QString& fieldName) const
{
    // This is a linear search over the twelve listed fields; a name outside the list gives
    // nullptr.
    for (const auto& [field, edit] : fields_)
        if (field == fieldName)
            return edit;
    return nullptr;
}

void TluChildRegistryForm::FormActivate()
{
    // An open failure is reported but not rethrown. showRow then finds the table closed and blanks
    // every edit.
    try {
        if (!table_->isOpen())
            table_->open();
    } catch (const qel::db::Error& e) {
        qel::ui::showError(windowTitle(), e);
    }
    showRow();
}

void TluChildRegistryForm::showRow()
{
    // With no open table or no linked row, every edit is cleared, so no values from the previous
    // member stay on screen.
    const bool hasRow = table_->isOpen() && !table_->isEmpty();
    for (const auto& [field, edit] : fields_) {
        const QVariant value = hasRow ? table_->value(field) : QVariant();
        edit->setText(isDateField(field) ? qel::text::shortDateText(QDate::fromString(value.toString(), Qt::ISODate))
                                         : value.toString());
    }
    // The graduation date is parsed as ISO text; an unparsable value gives an invalid QDate, which
    // is passed to SchoolGradeText as it is.
    const QDate graduation = hasRow ? QDate::fromString(table_->value(GraduationDateField).toString(), Qt::ISODate) : QDate();
    GradeEdit->setText(hasRow ? SchoolGradeText(table_->value(LevelField).toString(), graduation) : QString());
    // A freshly read row holds only stored values, so a not-saved note left by an earlier
    // GradeExit is hidden.
    NotSavedLabel->hide();
}

void TluChildRegistryForm::GradeExit()
{
    // GradeExit acts only when no graduation date is shown and a grade was typed, so a kept
    // graduation date always wins over the grade.
    if (!Field(GraduationDateField)->text().isEmpty() || GradeEdit->text().isEmpty())
        return;
    const std::optional<GradeGraduation> derived = GraduationFromGrade(GradeEdit->text());
    // A grade that GraduationFromGrade cannot read leaves every edit unchanged.
    if (!derived)
        return;
    // Only the edits change and table_ is left as it was, which is why the not-saved label
    // appears.
    Field(GraduationDateField)->setText(qel::text::shortDateText(derived->graduationDate));
    Field(LevelField)->setText(derived->level);
    NotSavedLabel->show();
}

void TluChildRegistryForm::done(int result)
{
    // The table is closed whatever the result, so the next FormActivate reopens it and reads the
    // current member afresh.
    if (table_->isOpen())
        table_->close();
    QDialog::done(result);
}

} // namespace qel::companions
