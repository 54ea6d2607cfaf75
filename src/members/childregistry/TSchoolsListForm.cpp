#include "members/childregistry/TSchoolsListForm.h"

#include "members/records/RecordNavigator.h"
#include "platform/db/Table.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FieldBinder.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qel::ui::named;

TSchoolsListForm::TSchoolsListForm(qel::db::Table& schools, QWidget* parent)
    : QDialog(parent), schools_(schools)
{
    setObjectName(QStringLiteral("SchoolsListForm"));
    setWindowTitle(QStringLiteral("Schools List"));

    auto* binder = new qel::ui::FieldBinder(schools, this);
    auto* form = new QFormLayout;
    const auto field = [&](const char* name, const QString& label, const QString& fieldName) {
        auto* edit = named(new QLineEdit(this), name);
        binder->bind(edit, fieldName);
        form->addRow(label, edit);
        return edit;
    };
    field("SchoolNameEdit", QStringLiteral("School Name"), QStringLiteral("School Name"));
    field("AddressEdit", QStringLiteral("Address"), QStringLiteral("School Address"));
    field("CityEdit", QStringLiteral("City"), QStringLiteral("School City"));
    QLineEdit* state = field("StateEdit", QStringLiteral("State"), QStringLiteral("School State"));
    state->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, state));
    field("ZipEdit", QStringLiteral("Zip"), QStringLiteral("School Zip"));
    field("PhoneEdit", QStringLiteral("Phone"), QStringLiteral("School Phone"));
    auto* level = named(new QComboBox(this), "LevelCombo");
    level->addItems({QString(), QStringLiteral("Elementary"), QStringLiteral("High School")});
    binder->bind(level, QStringLiteral("Level"), qel::ui::ComboValue::Text);
    form->addRow(QStringLiteral("Level"), level);
    connect(binder, &qel::ui::FieldBinder::writeFailed, this,
            [this](const QString& message) { qel::ui::prompts().error(windowTitle(), message); });

    Navigator = named(new RecordNavigator(this), "DBNavigator1");
    Navigator->setTable(&schools);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter after typing a school closes nothing, and a new school is typed from its name at
    // once (the navigator's button had taken the focus, and the typing was lost).
    close->button(QDialogButtonBox::Close)->setAutoDefault(false);
    auto* name = findChild<QLineEdit*>(QStringLiteral("SchoolNameEdit"));
    connect(&schools, &qel::db::Table::afterInsert, name, [name] {
        if (name->isVisible())
            name->setFocus(Qt::OtherFocusReason);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Navigator);
    layout->addWidget(close);
}

void TSchoolsListForm::done(int result)
{
    try {
        if (schools_.isEditing())
            schools_.post();
    } catch (const qel::db::Error& e) {
        qel::ui::showError(windowTitle(), e);
        return;
    }
    QDialog::done(result);
}
