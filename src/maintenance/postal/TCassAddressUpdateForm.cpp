/*
 * Shows one address block of a household and lets the user keep it, swap its two address lines, or
 * edit and save it. Execute fills the fields, runs the dialog modally and turns the way it closed
 * into a BlockAnswer, reading saved_, which only the Save button sets and FormActivate clears.
 * RunAddressTest builds one such dialog and hands its Execute to AddressTest as the editor for
 * each block, along with a callback that moves the progress bar.
 */
#include "maintenance/postal/TCassAddressUpdateForm.h"

#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedControls.h"
#include "platform/ui/NamedWidget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::ui::named;
using qel::ui::namedButton;
using qel::ui::namedEdit;

TCassAddressUpdateForm::TCassAddressUpdateForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CassAddressUpdateForm"));
    setWindowTitle(QStringLiteral("CASS Address Update"));
    FamilyNameLabel = named(new QLabel(this), "FamilyNameLabel");
    // The bold font is copied from the label's own font, so only the weight changes.
    QFont bold = FamilyNameLabel->font();
    bold.setBold(true);
    FamilyNameLabel->setFont(bold);
    BlockLabel = named(new QLabel(this), "BlockLabel");
    Address1 = namedEdit(this, "Address1", AddressWidth);
    Address2 = namedEdit(this, "Address2", AddressWidth);
    City = namedEdit(this, "City", CityWidth);
    State = namedEdit(this, "State", StateWidth);
    Zip = namedEdit(this, "Zip", ZipWidth);
    AbortButton = namedButton(this, QStringLiteral("AbortButton"), QStringLiteral("Abort process"));
    RecordOKButton = namedButton(this, QStringLiteral("RecordOKButton"), QStringLiteral("Record is OK"));
    SwapButton = namedButton(this, QStringLiteral("SwapButton"), QStringLiteral("Swap addresses"));
    SaveButton = namedButton(this, QStringLiteral("SaveButton"), QStringLiteral("&Save and continue"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Address1"), Address1);
    fields->addRow(QStringLiteral("Address2"), Address2);
    fields->addRow(QStringLiteral("City"), City);
    fields->addRow(QStringLiteral("State"), State);
    fields->addRow(QStringLiteral("Zip"), Zip);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {RecordOKButton, SwapButton, SaveButton, AbortButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FamilyNameLabel);
    layout->addWidget(BlockLabel);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Record is OK and Save both accept the dialog; only saved_, set by Save first, tells them
    // apart in Execute.
    connect(RecordOKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(SwapButton, &QPushButton::clicked, this, [this] { SwapButtonClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] {
        saved_ = true;
        accept();
    });
    // Abort ends with AbortResult (3) rather than accept or reject, so Execute can tell it apart
    // from every other way of closing.
    connect(AbortButton, &QPushButton::clicked, this, [this] { done(AbortResult); });
}

void TCassAddressUpdateForm::FormActivate()
{
    // One form object serves every block of a run, so a Save on an earlier block must not carry
    // over to the next.
    saved_ = false;
    RecordOKButton->setFocus();
}

void TCassAddressUpdateForm::SwapButtonClick()
{
    const QString first = Address1->text();
    Address1->setText(Address2->text());
    Address2->setText(first);
    // After a swap, focus moves to Save, so the swapped lines are one key press from being
    // written.
    SaveButton->setFocus();
}

BlockAnswer TCassAddressUpdateForm::Execute(const QString& familyName, size_t block, const BlockValues& values)
{
    FamilyNameLabel->setText(familyName);
    // The block number indexes AddressBlocks directly and must lie inside that table.
    BlockLabel->setText(QString::fromLatin1(AddressBlocks[block].caption));
    Address1->setText(values.address1);
    Address2->setText(values.address2);
    City->setText(values.city);
    State->setText(values.state);
    Zip->setText(values.zip);
    FormActivate();
    const int result = qel::ui::showModal(*this);
    hide();
    if (result == AbortResult)
        return {BlockAnswer::Button::Abort, {}};
    // Any close other than Abort that did not pass through Save, including the window's own close,
    // reports RecordOk with no values.
    if (!saved_)
        return {BlockAnswer::Button::RecordOk, {}};
    // Starting from a copy of the values passed in means any field the form does not show comes
    // back unchanged.
    BlockValues edited = values;
    edited.address1 = Address1->text();
    edited.address2 = Address2->text();
    edited.city = City->text();
    edited.state = State->text();
    edited.zip = Zip->text();
    return {BlockAnswer::Button::Save, edited};
}

bool RunAddressTest(QWidget* owner, qel::db::Connection& connection, QProgressBar& progress, const QString& caption,
                    AddressTestOutcome& outcome)
{
    // One editor serves the whole test and is shown again for each block.
    TCassAddressUpdateForm editor(owner);
    // The bar starts at its minimum of a 1..2 range, so it shows empty until the test reports.
    progress.setRange(1, 2);
    progress.setValue(1);
    // Returns false only when AddressTest throws; runShowingErrors shows the failure under
    // caption, and outcome keeps what it held before.
    return qel::ui::runShowingErrors(caption, [&] {
        outcome = AddressTest(
            connection,
            [&](const QString& name, size_t block, const BlockValues& values) { return editor.Execute(name, block, values); },
            [&](int done, int total) {
                // A total of at least 2 and a value of at least 1 keep the range from collapsing:
                // with 0 blocks the bar stays at 1 of 1..2.
                progress.setRange(1, std::max(total, 2));
                progress.setValue(std::max(done, 1));
            });
    });
}

} // namespace qel::maintenance
