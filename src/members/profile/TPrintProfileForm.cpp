/*
 * A dialog for one person and that person's household, with both ids fixed at construction. Each
 * button loads the chosen profile through the connection and prints it to whatever the
 * DestinationGroup is set to. run() hands the drawing to Destination, warns when the record is no
 * longer found and then gives Close the focus.
 */
#include "members/profile/TPrintProfileForm.h"

#include "core/ProgramState.h"
#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/DestinationGroup.h"
#include "platform/report/ReportCanvas.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;
using qel::ui::namedButton;

namespace {
const QString Gone = QStringLiteral("This record is no longer in the data files.");
} // namespace

TPrintProfileForm::TPrintProfileForm(qel::db::Connection& connection, qint32 indivId, qint32 familyId,
                                     QWidget* parent)
    : QDialog(parent), connection_(connection), indivId_(indivId), familyId_(familyId)
{
    setObjectName(QStringLiteral("PrintProfileForm"));
    setWindowTitle(Caption);
    setProperty(TUseHTMLHelp::HelpContextProperty, HelpContext);

    QPushButton* personal = namedButton(this, QStringLiteral("PrintPersonalProfileButton"),
                                        QStringLiteral("Print personal profile"));
    QPushButton* family = namedButton(this, QStringLiteral("PrintFamilyProfileButton"),
                                      QStringLiteral("Print family profile"));
    Destination = new DestinationGroup(this);

    // Clicks go through runShowingErrors under Caption, so exceptions raised while reading, such
    // as RightsError from a refused table, are handled there instead of leaving the slot.
    connect(personal, &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(Caption, [this] { PrintPersonalProfileButtonClick(); }); });
    connect(family, &QPushButton::clicked, this, [this] { qel::ui::runShowingErrors(Caption, [this] { PrintFamilyProfileButtonClick(); }); });

    auto* closing = new QHBoxLayout;
    // The help button goes on the left of the row, then a stretch, then Close on the right from
    // the second call; only that call's close button is kept, for run() to focus.
    qel::ui::addHelpAndClose(*this, *closing, [] { ShowHelpContext(HelpContext); },
                             {.buttons = qel::ui::RowButtons::HelpOnly});
    closing->addStretch(1);
    const qel::ui::HelpAndCloseRow closeRow{.closeText = QStringLiteral("Close"),
                                           .buttons = qel::ui::RowButtons::CloseOnly};
    CloseButton = qel::ui::addHelpAndClose(*this, *closing, {}, closeRow).close;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(personal);
    layout->addWidget(family);
    layout->addWidget(Destination);
    layout->addLayout(closing);
}

bool TPrintProfileForm::DrawPersonalProfile(qel::report::ReportCanvas& canvas)
{
    const auto profile = LoadPersonalProfile(connection_, indivId_);
    if (!profile)
        return false;
    // Captions and the pictures folder are read at each print, so changed preferences show on the
    // next printout without reopening the dialog.
    PrintPersonalProfile(canvas, *profile, CurrentUserCaptions(), Program().PicturesFolder);
    return true;
}

bool TPrintProfileForm::DrawFamilyProfile(qel::report::ReportCanvas& canvas)
{
    const auto profile = LoadFamilyProfile(connection_, familyId_);
    if (!profile)
        return false;
    PrintFamilyProfile(canvas, *profile, CurrentUserCaptions(), Program().PicturesFolder);
    return true;
}

void TPrintProfileForm::PrintPersonalProfileButtonClick()
{
    run(QStringLiteral("Profile"), [this](qel::report::ReportCanvas& canvas) { return DrawPersonalProfile(canvas); });
}

void TPrintProfileForm::PrintFamilyProfileButtonClick()
{
    run(QStringLiteral("Family Profile"), [this](qel::report::ReportCanvas& canvas) { return DrawFamilyProfile(canvas); });
}

void TPrintProfileForm::run(const QString& title, const std::function<bool(qel::report::ReportCanvas&)>& draw)
{
    bool found = true;
    Destination->Run({.caption = Caption, .title = title},
                     [&](qel::report::ReportCanvas& canvas, qel::report::ReportRun&) { found = draw(canvas); });
    if (!found)
        qel::ui::prompts().warning(Caption, Gone);
    CloseButton->setFocus();
}

} // namespace qel::members
