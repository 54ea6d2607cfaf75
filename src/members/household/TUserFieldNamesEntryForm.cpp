/*
 * Builds a dialog of eight line edits, grouped as menu, text and date user fields, and keeps their
 * captions in the program's GlobalPreferences. ShowCaptions re-reads the shared preferences, keeps
 * a copy in shown_ and fills the boxes. OKButtonClick writes the box texts back and saves them
 * against that copy. Boxes fixes the order that maps box i to caption ufUser1 + i, and the
 * constructor, ShowCaptions and OKButtonClick all use that order.
 */
#include "members/household/TUserFieldNamesEntryForm.h"

#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/settings/TPreferences.h"
#include "core/users/SharedSettingsRights.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Prompts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;

TUserFieldNamesEntryForm::TUserFieldNamesEntryForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UserFieldNamesEntryForm"));
    setWindowTitle(QStringLiteral("User Field Names Definition"));
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    // Each pair holds the address of a member pointer, so making a group also fills User1Edit,
    // UserDateEdits and the rest; every edit is limited to CaptionLength characters as it is
    // typed.
    const auto group = [this](const QString& title, std::initializer_list<std::pair<QLineEdit**, const char*>> boxes) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        for (const auto& [edit, caption] : boxes) {
            *edit = new QLineEdit(box);
            (*edit)->setMaxLength(CaptionLength);
            form->addRow(QString::fromLatin1(caption), *edit);
        }
        return box;
    };
    auto* layout = new QVBoxLayout(this);
    // The groups are laid out as User 1, 2 and 4, then User 3, then the dates. The captions follow
    // Boxes order instead, where User 3 comes third.
    layout->addWidget(group(QStringLiteral(" User Menu Fields "),
                            {{&User1Edit, "User 1"}, {&User2Edit, "User 2"}, {&User4Edit, "User 4"}}));
    layout->addWidget(group(QStringLiteral(" User Text Field "), {{&User3Edit, "User 3"}}));
    layout->addWidget(group(QStringLiteral(" User Date Fields "),
                            {{&UserDateEdits[0], "User Date 1"}, {&UserDateEdits[1], "User Date 2"},
                             {&UserDateEdits[2], "User Date 3"}, {&UserDateEdits[3], "User Date 4"}}));
    // The names follow Boxes order, so index 4 names UserDateEdits[0] as UserDate1Edit.
    const std::array<const char*, 8> names{"User1Edit",     "User2Edit",     "User3Edit",     "User4Edit",
                                           "UserDate1Edit", "UserDate2Edit", "UserDate3Edit", "UserDate4Edit"};
    const auto boxes = Boxes();
    for (int i = 0; i < 8; ++i)
        boxes[i]->setObjectName(QString::fromLatin1(names[i]));

    auto* buttons = new QHBoxLayout;
    const qel::ui::OkCancelButtons made = qel::ui::addOkCancel(
        *this, *buttons, [this] { return OKButtonClick(); },
        {.okText = QStringLiteral("OK"),
         .buttons = qel::ui::OkCancelHelp},
        [] { ShowHelpContext(HelpContext); });
    OKButton = made.ok;
    CancelButton = made.cancel;
    HelpButton = made.help;
    layout->addLayout(buttons);

    // This runs last because it writes into all eight boxes, and each must already exist.
    ShowCaptions();
}

void TUserFieldNamesEntryForm::ShowCaptions()
{
    // What another workstation saved since the record was read is shown, and changed, as stored.
    if (const SettingsResult reread = Program().GlobalPreferences.ReadPreferencesAgain(SharedSettingsFolder().path); !reread)
        qel::ui::prompts().warning(windowTitle(), reread.message);
    // This copy is replaced on every call, including after a refused save, so a later OK compares
    // against the captions just shown.
    shown_ = Program().GlobalPreferences;
    const auto boxes = Boxes();
    for (int i = 0; i < 8; ++i)
        boxes[i]->setText(shown_->UserFieldCaptions(TPreferences::ufUser1 + i));
}

std::array<QLineEdit*, 8> TUserFieldNamesEntryForm::Boxes() const
{
    return {User1Edit,        User2Edit,        User3Edit,        User4Edit,
            UserDateEdits[0], UserDateEdits[1], UserDateEdits[2], UserDateEdits[3]};
}

void TUserFieldNamesEntryForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    User1Edit->setFocus();
}

bool TUserFieldNamesEntryForm::OKButtonClick()
{
    const auto boxes = Boxes();
    for (int i = 0; i < 8; ++i)
        Program().GlobalPreferences.setUserFieldCaptions(TPreferences::ufUser1 + i, boxes[i]->text().left(CaptionLength));
    // Only the captions changed here are written: what another workstation saved meanwhile stays.
    const SettingsResult saved = Program().GlobalPreferences.SavePreferences(*shown_, SharedSettingsFolder());
    // A refusal is handled first. ShowCaptions re-reads the file and resets shown_, so a second OK
    // saves against what is now stored.
    if (saved.refused) {
        // The rest is saved; the boxes show the captions as stored.
        ShowCaptions();
        qel::ui::prompts().error(windowTitle(), saved.message);
        return false;
    }
    if (!saved) {
        // The captions in use stay those of the file.
        Program().GlobalPreferences = *shown_;
        qel::ui::prompts().error(windowTitle(), saved.message);
        return false;
    }
    return true;
}

} // namespace qel::members
