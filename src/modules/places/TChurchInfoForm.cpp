/*
 * Builds the church information dialog: eight line edits in a form, a default Save button and a
 * Close button that rejects. The constructor fills the boxes through FormActivate, which reloads
 * the record from the program folder first. Save runs SaveButtonClick, which checks the phone
 * boxes, copies every box into the record and writes the file; the dialog accepts only when that
 * write reports success. The record is held by reference, so the copied texts stay in the caller's
 * object even when the write fails.
 */
#include "modules/places/TChurchInfoForm.h"

#include "core/ProgramState.h"
#include "core/settings/tChurchInfo.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/CaseValidator.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"
#include "widgets/PhoneBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::modules {

using qel::core::tChurchInfo;

TChurchInfoForm::TChurchInfoForm(tChurchInfo& info, QWidget* parent) : QDialog(parent), info_(info)
{
    setObjectName(QStringLiteral("ChurchInfoForm"));
    setWindowTitle(Caption);
    auto* form = new QFormLayout;
    // width is the most characters the box accepts, and chars sets its minimum width in average
    // character widths. For example, State accepts 4 characters but is drawn 6 wide.
    const auto box = [&](QLineEdit*& edit, const char* name, const char* label, int width, int chars) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(width);
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * chars);
        form->addRow(QString::fromLatin1(label), edit);
    };
    box(NameEdit, "NameEdit", "Church &name", 40, 40);
    box(AddressEdit, "AddressEdit", "&Address", 40, 40);
    box(CityEdit, "CityEdit", "&City", 20, 20);
    box(StateEdit, "StateEdit", "S&tate", 4, 6);
    box(ZipEdit, "ZipEdit", "&Zip", 10, 12);
    // The phone boxes take a number written as usual ("(217) 555-1234"); only its stored form
    // ("217-555-1234") must fit the record's field.
    box(PhoneEdit, "PhoneEdit", "&Phone", tChurchInfo::PhoneWidth, 16);
    box(FaxEdit, "FaxEdit", "&Fax", tChurchInfo::PhoneWidth, 16);
    box(EMailEdit, "EMailEdit", "&E-mail", 40, 40);
    // State and zip are upper-cased as they are typed; the save upper-cases them again, so text
    // that reached the box another way is also stored in upper case.
    for (QLineEdit* edit : {StateEdit, ZipEdit})
        edit->setValidator(new qel::ui::CaseValidator(qel::ui::CaseValidator::Case::Upper, edit));
    for (QLineEdit* phone : {PhoneEdit, FaxEdit})
        qel::widgets::KeepPhoneWhole(phone);

    SaveButton = qel::ui::namedButton(this, QStringLiteral("SaveButton"),
                                      QStringLiteral("&Save"), qel::ui::FocusedEnter::Presses);
    // As the default button, Save is pressed by Enter in any of the boxes.
    SaveButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveButton);
    qel::ui::HelpAndCloseRow closeRow =
        qel::ui::closeAloneRow(QStringLiteral("CloseButton"), qel::ui::FocusedEnter::Presses);
    // Close rejects, so the record file is not written through Close.
    closeRow.closeRole = qel::ui::CloseRole::Reject;
    CloseButton = qel::ui::addHelpAndClose(*this, *buttons, {}, closeRow).close;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(SaveButton, &QPushButton::clicked, this, [this] {
        if (SaveButtonClick())
            accept();
    });
    // It runs once, from the constructor, so the boxes show the file's contents as they were when
    // the dialog opened; after a load error they show whatever the record still holds.
    FormActivate();
}

void TChurchInfoForm::FormActivate()
{
    if (const auto loaded = info_.LoadChurchInfo(qel::core::Program().SystemDir); !loaded.message.isEmpty())
        qel::ui::prompts().error(windowTitle(), loaded.message);
    NameEdit->setText(info_.ChurchName());
    AddressEdit->setText(info_.ChurchAddress());
    CityEdit->setText(info_.ChurchCity());
    StateEdit->setText(info_.ChurchState());
    ZipEdit->setText(info_.ChurchZip());
    PhoneEdit->setText(info_.ChurchPhone());
    FaxEdit->setText(info_.ChurchFax());
    EMailEdit->setText(info_.ChurchEMail());
}

bool TChurchInfoForm::SaveButtonClick()
{
    // A number left unfinished is refused, never cut to the field.
    for (QLineEdit* phone : {PhoneEdit, FaxEdit}) {
        // The first phone box that is refused takes the focus and stops the save before anything
        // is copied into the record.
        if (qel::widgets::RefuseStoredPhoneTooLong(*phone, windowTitle())) {
            phone->setFocus();
            return false;
        }
    }
    info_.setChurchName(NameEdit->text());
    info_.setChurchAddress(AddressEdit->text());
    info_.setChurchCity(CityEdit->text());
    info_.setChurchState(StateEdit->text().toUpper());
    info_.setChurchZip(ZipEdit->text().toUpper());
    // The stored form of a number, not the text as typed, goes into the record.
    info_.setChurchPhone(qel::widgets::PhoneToStore(*PhoneEdit));
    info_.setChurchFax(qel::widgets::PhoneToStore(*FaxEdit));
    info_.setChurchEMail(EMailEdit->text());
    const auto saved = info_.SaveChurchInfo(qel::core::Program().SystemDir);
    // The prompt depends on the message and the result on ok, so the two are checked separately.
    if (!saved.message.isEmpty())
        qel::ui::prompts().error(windowTitle(), saved.message);
    return saved.ok;
}

} // namespace qel::modules
