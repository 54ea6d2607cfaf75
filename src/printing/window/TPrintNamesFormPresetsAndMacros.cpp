// The print-names window's macro buttons and its presets and wizards menus.
#include "printing/window/TPrintNamesForm.h"

#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/Prompts.h"
#include "printing/macros/PrintNamesMacros.h"
#include "printing/names/PrintNamesControls.h"
#include "printing/macros/TMacroLookupForm.h"
#include "printing/macros/TSaveMacroForm.h"
#include "printing/text/PrintNamesCaption.h"
#include "printing/wizard/TNewsLabelsWizardForm.h"

#include <QMenu>

namespace qel::printing {

void TPrintNamesForm::GetMacroButtonClick()
{
    qel::ui::runShowingErrors(PrintNamesCaption, [this] {
        PrintNamesMacros macros(connection_);
        // The macro list is placed on its first row before the lookup dialog shows it.
        macros.Macros().first();
        TMacroLookupForm lookup(macros.Macros(), this);
        // A cancel returns without a Refresh, because runShowingErrors does not refresh.
        if (qel::ui::showModal(lookup) != QDialog::Accepted)
            return;
        // act runs synchronously, so capturing the local macros by reference is valid. Restore's
        // message, if any, is shown as a warning, and act then refreshes the controls.
        act([this, &macros] {
            if (const std::optional<QString> message = macros.Restore(model_))
                qel::ui::prompts().warning(PrintNamesCaption, *message);
        });
    });
}

void TPrintNamesForm::SaveMacroButtonClick()
{
    qel::ui::runShowingErrors(PrintNamesCaption, [this] {
        PrintNamesMacros macros(connection_);
        TSaveMacroForm dialog(macros, model_, this);
        qel::ui::showModal(dialog);
    });
    // The dialog is given the model. The Refresh shows the model's state whatever the dialog did,
    // and it runs even after an error.
    Refresh();
}

QMenu* TPrintNamesForm::buildPresetsMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(pn::pnPresetsPopUp);
    const QStringList months = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
                                QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
                                QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
                                QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    const auto monthMenu = [&](const QString& title, QChar prefix, bool birthdays) {
        QMenu* sub = menu->addMenu(title);
        for (int m = 0; m < 12; ++m) {
            QAction* item = sub->addAction(months[m]);
            // Each item is named by the prefix plus the month, so March in the birthday menu
            // becomes "bMarch" and passes month 3 (m + 1).
            item->setObjectName(QString(prefix) + months[m]);
            connect(item, &QAction::triggered, this, [this, birthdays, name = months[m], m] {
                // Capturing by reference is valid because act runs this lambda before the outer
                // lambda returns.
                act([&] {
                    birthdays ? model_.SetBirthdaysForPresetList(name, m + 1)
                              : model_.SetAnniversarysForPresetList(name, m + 1);
                });
            });
        }
    };
    monthMenu(QStringLiteral("Anniversary lists"), QLatin1Char('a'), false);
    monthMenu(QStringLiteral("Birthday lists"), QLatin1Char('b'), true);

    QMenu* directories = menu->addMenu(QStringLiteral("Church directory"));
    const std::pair<const QString&, const char*> layouts[] = {
        {pn::cdPhoneLeft, "Directory with phone at left"},
        {pn::cdPhoneCenter, "Directory with phone under or over address"},
        {pn::cdPhoneCenterWithPics, "Directory with pictures and with phone under or over address"},
        {pn::cdPhoneRight, "Directory with phone at right"},
        {pn::cdPictorialDirectory, "Pictorial directory"},
        {pn::cdPictorialWithPhone, "Pictorial directory with home phone"}};
    // The index becomes DirectoryPreset(i), so the order of layouts must match that enum. The
    // bound of 6 matches the six entries.
    for (int i = 0; i < 6; ++i) {
        QAction* item = directories->addAction(QString::fromLatin1(layouts[i].second));
        item->setObjectName(layouts[i].first);
        connect(item, &QAction::triggered, this, [this, i] { act([&] { model_.PresetDirSetup(DirectoryPreset(i)); }); });
    }
    QMenu* news = menu->addMenu(QStringLiteral("Newsletter labels"));
    QAction* alpha = news->addAction(QStringLiteral("Newsletter labels in alpha order"));
    alpha->setObjectName(pn::plNewsAlpha);
    connect(alpha, &QAction::triggered, this, [this] { act([this] { model_.plNewsAlphaClick(); }); });
    QAction* bulk = news->addAction(QStringLiteral("Newsletter labels in bulk mail order"));
    bulk->setObjectName(pn::plNewsBulk);
    connect(bulk, &QAction::triggered, this, [this] { act([this] { model_.plNewsBulkClick(); }); });
    return menu;
}

QMenu* TPrintNamesForm::buildWizardsMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(pn::pnWizardsPopUp);
    QAction* labels = menu->addAction(QStringLiteral("&Newsletter labels"));
    labels->setObjectName(pn::wNewsletterLabels);
    connect(labels, &QAction::triggered, this, [this] {
        {
            // The wizard sits in its own scope, so it is freed before Refresh shows what it
            // changed in the model.
            TNewsLabelsWizardForm wizard(model_, this);
            qel::ui::showModal(wizard);
        }
        Refresh();
    });
    return menu;
}

} // namespace qel::printing
