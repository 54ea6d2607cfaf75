/*
 * Shows one household's name and zip code and lets the user go on, save a corrected zip, or abort.
 * Execute stores the name and zip, FormActivate puts them into the fields, and the button that
 * closed the modal dialog becomes a ZipAnswer. RunZipScan builds one editor for the whole scan and
 * passes its Execute to ZipScan, together with a callback that moves the progress bar.
 */
#include "maintenance/postal/TZipEditForm.h"

#include "maintenance/postal/AddressBlocks.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qel::maintenance {

using qel::ui::named;
using qel::ui::namedButton;

TZipEditForm::TZipEditForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZipEditForm"));
    setWindowTitle(QStringLiteral("Zip Code Edit"));
    NameEdit = named(new QLineEdit(this), "NameEdit");
    NameEdit->setReadOnly(true);
    // The name cannot be edited and is skipped by Tab, so focus stays on the zip.
    NameEdit->setFocusPolicy(Qt::NoFocus);
    ZipEdit = named(new QLineEdit(this), "ZipEdit");
    ZipEdit->setMaxLength(ZipWidth);
    // Input is capped at ZipWidth and run through an upper-case validator.
    ZipEdit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, ZipEdit));
    ContinueButton = namedButton(this, QStringLiteral("ContinueButton"), QStringLiteral("&Continue"));
    SaveButton = namedButton(this, QStringLiteral("SaveButton"), QStringLiteral("&Save and continue"));
    AbortButton = namedButton(this, QStringLiteral("AbortButton"), QStringLiteral("&Abort"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name"), NameEdit);
    fields->addRow(QStringLiteral("Zip Code"), ZipEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ContinueButton);
    buttons->addWidget(SaveButton);
    buttons->addWidget(AbortButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(ContinueButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(SaveButton, &QPushButton::clicked, this, [this] {
        // The zip is stored and saved_ set before accept, so Execute sees the Save.
        SaveAndContinueButtonClick();
        accept();
    });
    connect(AbortButton, &QPushButton::clicked, this, [this] { done(AbortResult); });
}

void TZipEditForm::FormActivate()
{
    // The same form serves every household of a scan, so saved_ is cleared on each showing.
    saved_ = false;
    NameEdit->setText(familyName_);
    ZipEdit->setText(zip_);
    ZipEdit->selectAll();
    ZipEdit->setFocus();
}

void TZipEditForm::SaveAndContinueButtonClick()
{
    // The text is cut to ZipWidth here as well as by the field's length limit.
    zip_ = ZipEdit->text().left(ZipWidth);
    saved_ = true;
}

ZipAnswer TZipEditForm::Execute(const QString& familyName, const QString& zip)
{
    familyName_ = familyName;
    zip_ = zip.left(ZipWidth);
    FormActivate();
    const int result = qel::ui::showModal(*this);
    hide();
    if (result == AbortResult)
        return {ZipAnswer::Button::Abort, {}};
    if (saved_)
        return {ZipAnswer::Button::Save, zip_};
    // Continue, or any close other than Abort without Save, returns no zip.
    return {ZipAnswer::Button::Continue, {}};
}

bool RunZipScan(QWidget* owner, qel::db::Connection& connection, QProgressBar& progress, const QString& caption)
{
    TZipEditForm editor(owner);
    progress.setRange(0, 1);
    progress.setValue(0);
    return qel::ui::runShowingErrors(caption, [&] {
        ZipScan(
            connection, [&](const QString& name, const QString& zip) { return editor.Execute(name, zip); },
            [&](int done, int total) {
                // The range is kept at least 0..1, so a scan of no households still has a valid
                // range with the value at 0.
                progress.setRange(0, std::max(total, 1));
                progress.setValue(done);
            });
    });
}

} // namespace qel::maintenance
