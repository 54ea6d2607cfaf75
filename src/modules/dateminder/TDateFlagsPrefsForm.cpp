/*
 * The date minder preferences dialog. FormActivate rereads the shared preferences and keeps a copy
 * in shown_. Saving writes the edited values and passes that copy to SavePreferences as the
 * baseline. A refused save shows the stored values again. Any other failure puts the in-memory
 * preferences back to the copy. The dialog closes only on success.
 */
#include "modules/dateminder/TDateFlagsPrefsForm.h"

#include "core/settings/TPreferences.h"
#include "core/users/SharedSettingsRights.h"
#include "modules/dateminder/DateMinder.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace qel::modules {

using namespace qel::core;
using qel::ui::named;
using qel::ui::namedButton;

TDateFlagsPrefsForm::TDateFlagsPrefsForm(TPreferences& preferences, QWidget* parent)
    : QDialog(parent)
    , preferences_(preferences)
{
    setObjectName(QStringLiteral("DateFlagsPrefsForm"));
    setWindowTitle(QStringLiteral("Date Minder Preferences"));

    DefaultDateCombo = named(new QComboBox(this), "DefaultDateCombo");
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Default date"), DefaultDateCombo);

    auto* days = new QGroupBox(QStringLiteral(" Days from today "), this);
    auto* grid = new QGridLayout(days);
    // The kinds fill two column pairs of four rows: kind 5 goes to row 1, label in column 2, box
    // in column 3.
    for (int kind = 0; kind < DateKindCount; ++kind) {
        captions_[size_t(kind)] = new QLabel(days);
        auto* spin = new QSpinBox(days);
        spin->setObjectName(QStringLiteral("DaysEdit%1").arg(kind));
        // Allows up to 365 days either way; a negative count looks back from today.
        spin->setRange(-MinderDaysLimit, MinderDaysLimit);
        // Makes the label's mnemonic move focus to its box.
        captions_[size_t(kind)]->setBuddy(spin);
        DaysEdits[size_t(kind)] = spin;
        grid->addWidget(captions_[size_t(kind)], kind % 4, (kind / 4) * 2);
        grid->addWidget(spin, kind % 4, (kind / 4) * 2 + 1);
    }

    SaveFlagsButton = namedButton(this, QStringLiteral("SaveFlagsButton"), QStringLiteral("&Save date minder prefs"));
    SaveFlagsButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveFlagsButton);
    qel::ui::HelpAndCloseRow closeRow = qel::ui::closeAloneRow();
    closeRow.closeRole = qel::ui::CloseRole::Reject;
    CloseButton = qel::ui::addHelpAndClose(*this, *buttons, {}, closeRow).close;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(days);
    layout->addLayout(buttons);

    // The dialog is accepted only when the save went through; any failure leaves it open.
    connect(SaveFlagsButton, &QPushButton::clicked, this, [this] {
        if (SaveFlagsButtonClick())
            accept();
    });
    // Run here so that shown_ is set before any save can use it.
    FormActivate();
}

void TDateFlagsPrefsForm::FormActivate()
{
    // What another workstation saved since the record was read is shown, and changed, as stored.
    if (const SettingsResult reread = preferences_.ReadPreferencesAgain(SharedSettingsFolder().path); !reread)
        qel::ui::prompts().warning(windowTitle(), reread.message);
    // The baseline against which the save finds what this window changed.
    shown_ = preferences_;
    // Cleared because FormActivate runs again after a refused save, and the captions may have
    // changed.
    DefaultDateCombo->clear();
    for (int kind = 0; kind < DateKindCount; ++kind) {
        const QString caption = DateKindCaption(kind, preferences_);
        DefaultDateCombo->addItem(caption);
        captions_[size_t(kind)]->setText(caption);
        DaysEdits[size_t(kind)]->setValue(preferences_.DateMinderDays(kind));
    }
    DefaultDateCombo->setCurrentIndex(std::clamp<int>(preferences_.DateMinderDefaultDate(), 0, DateKindCount - 1));
}

bool TDateFlagsPrefsForm::SaveFlagsButtonClick()
{
    // Only these nine values change: what another workstation saved meanwhile stays.
    preferences_.setDateMinderDefaultDate(qint16(DefaultDateCombo->currentIndex()));
    for (int kind = 0; kind < DateKindCount; ++kind) {
        // A half-typed number counts as typed.
        DaysEdits[size_t(kind)]->interpretText();
        preferences_.setDateMinderDays(kind, qint16(DaysEdits[size_t(kind)]->value()));
    }
    // shown_ is always set here, because the constructor ran FormActivate.
    const SettingsResult saved = preferences_.SavePreferences(*shown_, SharedSettingsFolder());
    if (saved.refused) {
        // The rereading comes before the message, so the window shows the stored values when the
        // user reads the error.
        FormActivate();
        qel::ui::prompts().error(windowTitle(), saved.message);
        return false;
    }
    if (!saved) {
        // Only the in-memory preferences go back to the baseline; the boxes still show what was
        // typed.
        preferences_ = *shown_;
        qel::ui::prompts().error(QStringLiteral("Error"), saved.message);
        return false;
    }
    return true;
}

} // namespace qel::modules
