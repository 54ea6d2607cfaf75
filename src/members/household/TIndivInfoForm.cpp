/*
 * Shows one person's names, household number and rank, read by key from the Individuals table, and
 * on request makes a new household with that person in it. The constructor builds the selectable
 * labels, the keep-address checkbox and the button, then fills the labels from the row; a read
 * failure is shown and leaves them empty. It also keeps the last name and goes-by name, which
 * CreateNewFamButtonClick uses to name the household. The button asks before changing anything and
 * sets FamilyCreated and NewFamilyID and accepts the dialog only when the household was made.
 */
#include "members/household/TIndivInfoForm.h"

#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/CommonNames.h"
#include "core/settings/TPreferences.h"
#include "members/household/QuickEntryRows.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using qel::core::schema::IndivIdField;
using qel::ui::named;

namespace {
}

TIndivInfoForm::TIndivInfoForm(qel::db::Connection& connection, qint32 indivId, QWidget* parent)
    : QDialog(parent), connection_(connection), indivId_(indivId)
{
    setObjectName(QStringLiteral("IndivInfoForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    auto* form = new QFormLayout;
    // Each value is shown as a mouse-selectable label added as one form row; the lambda returns
    // the label so the constructor can store it in its public field.
    const auto shown = [&](const char* name, const QString& caption) {
        auto* text = named(new QLabel(this), name);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, text);
        return text;
    };
    FirstNameText = shown("FirstNameText", QStringLiteral("First Name"));
    LastNameText = shown("LastNameText", QStringLiteral("Last Name"));
    FamilyIDText = shown("FamilyIDText", QStringLiteral("Family ID Num"));
    IndivIDText = shown("IndivIDText", QStringLiteral("Indiv ID Num"));
    FamilyRankText = shown("FamilyRankText", QStringLiteral("Family Rank"));

    cbKeepAddress = named(new QCheckBox(QStringLiteral("Keep current family address/phone info"), this), "cbKeepAddress");
    cbKeepAddress->setChecked(true);
    CreateNewFamButton = qel::ui::namedButton(this, QStringLiteral("CreateNewFamButton"),
                                              QStringLiteral("Create and reassign to own new family"));
    connect(CreateNewFamButton, &QPushButton::clicked, this, &TIndivInfoForm::CreateNewFamButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const qel::ui::HelpAndCloseButtons closing = qel::ui::addHelpAndClose(
        *this, *buttons, [] { ShowHelpContext(HelpContext); },
        {.closeText = QStringLiteral("Close"),
         .order = qel::ui::HelpCloseOrder::CloseFirst});
    HelpButton = closing.help;
    CloseButton = closing.close;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(cbKeepAddress);
    layout->addWidget(CreateNewFamButton);
    layout->addLayout(buttons);

    try {
        auto people = OpenOwnTable(connection_, QStringLiteral("Individuals"), QStringLiteral("INDIV ID NUM ORDER"));
        // When no row has that key, nothing is filled and no message is shown, so the names kept
        // for the button stay empty.
        if (const auto person = ReadRowByKey(*people, indivId)) {
            for (const auto& [label, field] :
                 {std::pair{FirstNameText, QStringLiteral("First Name")}, {LastNameText, QStringLiteral("Last Name")},
                  {FamilyIDText, QStringLiteral("Family ID Num")}, {IndivIDText, IndivIdField},
                  {FamilyRankText, QStringLiteral("Family Rank Order")}})
                label->setText(person->value(field).toString());
            lastName_ = person->value(QStringLiteral("Last Name")).toString();
            goesBy_ = person->value(QStringLiteral("Goes By")).toString();
        }
    } catch (const qel::db::Error& error) {
        qel::ui::showError(Caption, error);
    }
}

void TIndivInfoForm::CreateNewFamButtonClick()
{
    // Two questions come first: a warning the user may cancel when the family name would be
    // shortened, then the irreversible confirmation; refusing either returns with nothing changed.
    if (!FamilyNameFits(lastName_, goesBy_)
        && !qel::ui::prompts().askOkCancel(Caption, FamilyNameShortenedMessage(lastName_, goesBy_),
                                           qel::ui::MessageKind::Warning))
        return;
    if (!qel::ui::prompts().askIrreversible(Caption, QStringLiteral("Are you sure?")))
        return;
    try {
        // The household is named after the goes-by name, or the first-name label when that is
        // blank, then the last name; e.g. goes-by empty, first name "Ann" and last name "Lee" give
        // "Ann Lee". The outer trim drops the joining space when either part is empty.
        const QString shown = ((goesBy_.trimmed().isEmpty() ? FirstNameText->text().trimmed() : goesBy_.trimmed())
                               + QLatin1Char(' ') + lastName_.trimmed())
                                  .trimmed();
        // When this throws, the error is shown and FamilyCreated stays false, and the dialog stays
        // open.
        NewFamilyID = CreateFamilyFromMember(connection_, indivId_, shown, cbKeepAddress->isChecked(),
                                             Program().GlobalPreferences);
    } catch (const qel::db::Error& error) {
        qel::ui::showError(Caption, error);
        return;
    }
    FamilyCreated = true;
    accept();
}

} // namespace qel::members
