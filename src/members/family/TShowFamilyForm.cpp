/*
 * Builds and runs the modal list of one household's members. The constructor gives the window its
 * own Individuals table with two calculated fields, filled row by row by calculateRow, and binds a
 * four-column grid to that table. Execute opens the table, filters it to the household with
 * SetFamily, stores the member to preselect in Tag and shows the window. On showing, FormShow
 * moves the table's cursor to that member. The two picture buttons read the household or member id
 * of the current row and open the matching picture window.
 */
#include "members/family/TShowFamilyForm.h"

#include "core/DateTexts.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/family/NameLine.h"
#include "members/pictures/TShowIndividualPictureForm.h"
#include "members/pictures/TShowPictureForm.h"
#include "widgets/DatasetGrid.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::core::schema::IndivIdField;

namespace {

// One help context serves both the window's help property and the Help button.
constexpr int FamilyListHelp = 501;

const QString NameLineField = QStringLiteral("NameLine");
const QString AgeField = QStringLiteral("Age");

// Runs for each row the table calculates. The name line is built from the six name fields in the
// order NameLine takes them. The age comes from the Birth text read as an ISO date.
void calculateRow(qel::db::CalcRow& row)
{
    row.setValue(NameLineField, NameLine({row.text(QStringLiteral("Last Name")), row.text(QStringLiteral("Title")),
                                          row.text(QStringLiteral("First Name")), row.text(QStringLiteral("Middle Name")),
                                          row.text(QStringLiteral("Goes By")), row.text(QStringLiteral("Suffix"))}));
    const QDate birth = QDate::fromString(row.text(QStringLiteral("Birth")), Qt::ISODate);
    // The age is cut to three characters to fit the width the Age field is declared with in the
    // constructor.
    row.setValue(AgeField, AgeInYears(birth).left(3));
}

} // namespace

TShowFamilyForm::TShowFamilyForm(qel::db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection),
      table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(QStringLiteral("Individuals"))))
{
    setObjectName(QStringLiteral("ShowFamilyForm"));
    setWindowTitle(QStringLiteral("List Family Members..."));
    setProperty(TUseHTMLHelp::HelpContextProperty, FamilyListHelp);

    // The index sets the order in which the grid lists the household's members.
    table_->setIndexName(QStringLiteral("FAMILY ID RANK ORDER"));
    table_->addCalculatedField({NameLineField, qel::db::FieldType::Text, NameLineWidth});
    table_->addCalculatedField({AgeField, qel::db::FieldType::Text, 3});
    // The two calculated fields hold no stored data, so the grid's Name and Age columns come only
    // from this handler.
    table_->events().onCalcFields = calculateRow;

    grid_ = new DatasetGrid(this);
    grid_->setObjectName(QStringLiteral("MembersGrid"));
    const QStringList columns = {NameLineField, AgeField, QStringLiteral("Family Status"),
                                 QStringLiteral("Membership Status")};
    grid_->setDataset(*table_, columns);
    // Only the calculated NameLine column gets a caption of its own, "Name"; the other columns are
    // captioned with their field names.
    grid_->setColumns(columns, {QStringLiteral("Name"), AgeField, columns[2], columns[3]});
    // These widths are in characters, for Name, Age, Family Status and Membership Status in that
    // order.
    const int widths[] = {50, 6, 20, 20};
    for (int i = 0; i < 4; ++i)
        grid_->setColumnWidthChars(i, widths[i]);

    QPushButton* familyPicture = qel::ui::namedButton(this, "ShowPictureButton", QStringLiteral("Show family picture"));
    QPushButton* personPicture = qel::ui::namedButton(this, "ShowIndivPicButton", QStringLiteral("Show individual picture"));
    connect(familyPicture, &QPushButton::clicked, this, &TShowFamilyForm::ShowPictureButtonClick);
    connect(personPicture, &QPushButton::clicked, this, &TShowFamilyForm::ShowIndivPicButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(familyPicture);
    buttons->addWidget(personPicture);
    buttons->addStretch(1);
    // The Close button is kept so that ShowIndivPicButtonClick can return focus to it.
    closeButton_ = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(FamilyListHelp); }, {.order = qel::ui::HelpCloseOrder::CloseFirst}).close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    // The window starts as wide as the four columns together plus 40 pixels for margins, and 300
    // pixels high.
    resize(grid_->columnWidth(0) + grid_->columnWidth(1) + grid_->columnWidth(2) + grid_->columnWidth(3) + 40, 300);
}

TShowFamilyForm::~TShowFamilyForm() = default;

// The form lives on the stack, so it is freed on return. A database error while opening or
// filtering is shown, and Rejected is returned without the window ever appearing.
int TShowFamilyForm::Execute(qel::db::Connection& connection, qint32 familyId, qint32 preselectIndivID,
                             QWidget* owner)
{
    TShowFamilyForm form(connection, owner);
    try {
        form.tbIndivInfo()->open();
        form.SetFamily(familyId);
    } catch (const qel::db::Error& e) {
        qel::ui::showError(form.windowTitle(), e);
        return QDialog::Rejected;
    }
    // Tag must be set before showing, because FormShow reads it from showEvent.
    form.Tag = preselectIndivID;
    const int result = qel::ui::showModal(form);
    form.tbIndivInfo()->close();
    return result;
}

void TShowFamilyForm::SetFamily(qint32 familyId)
{
    // The filter only takes effect once filtering is switched on in the next step.
    table_->setFilter(qel::db::Filter::where(QStringLiteral("Family ID Num"), qel::db::Op::Equal, familyId));
    table_->setFiltered(true);
}

void TShowFamilyForm::showEvent(QShowEvent* event)
{
    // The base class handles the show first; the cursor is then moved each time the window is
    // shown.
    QDialog::showEvent(event);
    FormShow();
}

void TShowFamilyForm::FormShow()
{
    // A Tag of 0 means no member is preselected; a closed table has no rows to walk.
    if (Tag == 0 || !table_->isOpen())
        return;
    table_->first();
    // This is a linear walk from the first row that stops on the first row whose member id equals
    // Tag.
    while (!table_->eof() && table_->fieldByName(IndivIdField).asInteger() != Tag)
        table_->next();
}

void TShowFamilyForm::ShowPictureButtonClick()
{
    // A closed or empty table has no current row to read an id from.
    if (!table_->isOpen() || table_->isEmpty())
        return;
    // Under the household filter, every row carries the same household id, so the current row
    // gives the household.
    const auto familyId = qint32(table_->fieldByName(QStringLiteral("Family ID Num")).asInteger());
    TShowPictureForm picture(connection_, this);
    picture.Execute(familyId);
}

void TShowFamilyForm::ShowIndivPicButtonClick()
{
    if (!table_->isOpen() || table_->isEmpty())
        return;
    const auto indivId = qint32(table_->fieldByName(IndivIdField).asInteger());
    {
        // The inner block destroys the picture window before focus is handed back to the Close
        // button.
        TShowIndividualPictureForm picture(connection_, this);
        picture.Execute(indivId);
    }
    closeButton_->setFocus();
}

} // namespace qel::members
