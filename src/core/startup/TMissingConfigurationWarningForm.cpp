/*
 * Builds the first-start dialog: two titled option groups, each pairing an explanation with its
 * button, plus a Cancel and Help row. "Create New File" opens the new-set window, or the
 * missing-template notice when no template path is found. "Create Configuration Only" opens the
 * reconstruct window in its create mode. After either window, DictionaryPath is rebuilt from
 * DataPath and the set's settings are loaded when ConfigOK is true. The dialog is then accepted;
 * Cancel rejects it.
 */
#include "TMissingConfigurationWarningForm.h"

#include "core/ProgramState.h"
#include "core/config/Configuration.h"
#include "core/config/SetSettings.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/DataTemplate.h"
#include "core/schema/NewDataSet.h"
#include "core/setmaint/TCreateFileForm.h"
#include "core/setmaint/TReconstructConfigForm.h"
#include "core/startup/TMissingDataFileForm.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/NamedWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::core {

namespace {

// One help context is shared by the window property and the Help button, so both open the same
// page.
constexpr int InitializationHelp = 15;

// The label takes all the stretch, so long text wraps and the button keeps its natural size at the
// right.
QGroupBox* optionGroup(QWidget* parent, const QString& title, const QString& text, QPushButton* button)
{
    auto* group = new QGroupBox(title, parent);
    auto* label = new QLabel(text, group);
    label->setWordWrap(true);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(label, 1);
    layout->addWidget(button);
    return group;
}

} // namespace

TMissingConfigurationWarningForm::TMissingConfigurationWarningForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MissingConfigurationWarningForm"));
    setWindowTitle(QStringLiteral("Quellary Initialization"));
    setProperty(TUseHTMLHelp::HelpContextProperty, InitializationHelp);

    CreateNewFileBtn = qel::ui::namedButton(this, QStringLiteral("CreateNewFileBtn"),
                                            QStringLiteral("Create New QEL File"), qel::ui::FocusedEnter::Presses);
    CreateConfigOnlyBtn = qel::ui::namedButton(this, QStringLiteral("CreateConfigOnlyBtn"),
                                               QStringLiteral("Create Configuration File Only"),
                                               qel::ui::FocusedEnter::Presses);
    CancelBtn = qel::ui::namedButton(this, QStringLiteral("CancelBtn"),
                                     QStringLiteral("&Cancel QEL for now. I'm not ready to take either of the above actions yet."),
                                     qel::ui::FocusedEnter::Presses);

    // Accepts only when the new-set path ran. On a missing template, CreateNewFileClick has
    // already rejected the dialog, and skipping accept lets that result stand.
    connect(CreateNewFileBtn, &QPushButton::clicked, this, [this] {
        if (CreateNewFileClick())
            accept();
    });
    // Accepts whatever the reconstruct window did; CreateConfigOnlyClick has already set ConfigOK
    // to match its outcome.
    connect(CreateConfigOnlyBtn, &QPushButton::clicked, this, [this] {
        CreateConfigOnlyClick();
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("To initialize your Quellary software, please"), this));
    layout->addWidget(new QLabel(QStringLiteral("select one of the following options:"), this));
    layout->addWidget(optionGroup(
        this, QStringLiteral(" Create New QEL File "),
        QStringLiteral("Choose this when you start QEL for the first time and have no data yet, or when you "
                       "have data of an earlier version of QEL that you will convert."),
        CreateNewFileBtn));
    layout->addWidget(optionGroup(
        this, QStringLiteral(" Create Configuration File Only "),
        QStringLiteral("Choose this when your data is already set up (for example on a network), or when "
                       "your configuration file was deleted or damaged."),
        CreateConfigOnlyBtn));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CancelBtn, 1);
    // HelpOnly gives the row just a Help button, placed after the Cancel button that takes the
    // row's stretch.
    const qel::ui::HelpAndCloseRow helpAlone{.helpName = QStringLiteral("HelpBtn"),
                                             .helpText = QStringLiteral("Help"),
                                             .buttons = qel::ui::RowButtons::HelpOnly,
                                             .enter = qel::ui::FocusedEnter::Presses};
    HelpBtn = qel::ui::addHelpAndClose(*this, *buttons, [] { ShowHelpContext(InitializationHelp); }, helpAlone).help;
    layout->addLayout(buttons);
    // The width is fixed at 560 and the height comes from the layout, so the wrapped texts get the
    // height they need.
    resize(560, sizeHint().height());
}

bool TMissingConfigurationWarningForm::CreateNewFileClick()
{
    // An empty DataTemplatePath means no new set can be made. The notice is shown modally before
    // the dialog is rejected.
    if (DataTemplatePath().isEmpty()) {
        TMissingDataFileForm missing(this);
        missing.exec();
        reject(); // the program ends: there is nothing to run on
        return false;
    }
    // The new-set window works on the shared configuration table and gets the password to name in
    // its installation note.
    TCreateFileForm form(ConfigurationTable(), this);
    form.SetDefaultAdminPassword(defaultAdminPassword_);
    form.exec(); // sets ConfigOK when it made a set
    // DictionaryPath is rebuilt from DataPath even when no set was made. setChosen then goes by
    // ConfigOK alone.
    Program().DictionaryPath = Program().DataPath.str() + QString::fromLatin1(DataDictionaryFileName);
    setChosen();
    return true;
}

void TMissingConfigurationWarningForm::CreateConfigOnlyClick()
{
    // ConfigOK is cleared first, so a cancelled or failed reconstruction leaves no set marked as
    // chosen, and setChosen loads nothing.
    Program().ConfigOK = false;
    TReconstructConfigForm form(ConfigurationTable(), this);
    form.SetTag(TReconstructConfigForm::CreateMode);
    form.exec();
    // Only a successful reconstruction sets ConfigOK and points DictionaryPath into the DataPath
    // it chose.
    if (form.Success()) {
        Program().ConfigOK = true;
        Program().DictionaryPath = Program().DataPath.str() + QString::fromLatin1(DataDictionaryFileName);
    }
    setChosen();
}

void TMissingConfigurationWarningForm::setChosen()
{
    // The program runs on the records of the set (and of this workstation) that it found, rather
    // than on empty ones that a later save would write over them.
    if (Program().ConfigOK)
        LoadSetSettings();
}

} // namespace qel::core
