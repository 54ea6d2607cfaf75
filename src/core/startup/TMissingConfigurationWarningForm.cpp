#include "TMissingConfigurationWarningForm.h"

#include "core/Core.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/schema/NewDataSet.h"
#include "core/startup/DataTemplate.h"
#include "core/startup/NewDataSetFromTemplate.h"
#include "core/startup/TMissingDataFileForm.h"
#include "platform/ui/Prompts.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int InitializationHelp = 15;
const QString NewFileCaption = QStringLiteral("Create New QEL File");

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

    CreateNewFileBtn = new QPushButton(QStringLiteral("Create New QEL File"), this);
    CreateNewFileBtn->setObjectName(QStringLiteral("CreateNewFileBtn"));
    CreateConfigOnlyBtn = new QPushButton(QStringLiteral("Create Configuration File Only"), this);
    CreateConfigOnlyBtn->setObjectName(QStringLiteral("CreateConfigOnlyBtn"));
    // The window that rebuilds a configuration for existing data is not part of this program yet.
    CreateConfigOnlyBtn->setEnabled(false);
    CancelBtn = new QPushButton(
        QStringLiteral("&Cancel QEL for now. I'm not ready to take either of the above actions yet."), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(QStringLiteral("Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));

    connect(CreateNewFileBtn, &QPushButton::clicked, this, [this] {
        if (CreateNewFileClick())
            accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { ShowHelpContext(InitializationHelp); });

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
    buttons->addWidget(HelpBtn);
    layout->addLayout(buttons);
    resize(560, sizeHint().height());
}

bool TMissingConfigurationWarningForm::CreateNewFileClick()
{
    const QString templatePath = DataTemplatePath();
    if (templatePath.isEmpty()) {
        TMissingDataFileForm missing(this);
        missing.exec();
        reject(); // the program ends: there is nothing to run on
        return false;
    }
    auto& prompts = qel::ui::prompts();
    const std::optional<QString> folder = prompts.chooseFolder(
        QStringLiteral("Select or create the folder for the new QEL data file..."), QDir::homePath());
    if (!folder || folder->isEmpty())
        return false;
    const std::optional<QString> description =
        prompts.askText(NewFileCaption, QStringLiteral("File Description"), QStringLiteral("New QEL Data File"));
    if (!description || description->trimmed().isEmpty())
        return false;

    const std::optional<QString> refusal =
        CreateDataSetFromTemplate({templatePath, *folder, description->trimmed(), QDir::homePath()});
    if (refusal) {
        prompts.warning(NewFileCaption, *refusal);
        return false;
    }
    prompts.information(
        QStringLiteral("QEL 2009 Data File Installation Completed!"),
        QStringLiteral("Congratulations! Your new QEL data file is ready.\r\r"
                       "You will now log in with the default user name \"%1\" and the default password \"%2\".\r\r"
                       "You can switch the login off under Preferences > User administration by clearing "
                       "\"Login required\", or keep it (recommended) and assign users and passwords there.\r\r"
                       "Please look over the Preferences menu before you enter data.")
            .arg(QString::fromLatin1(DefaultAdminUser), defaultAdminPassword_));
    return true;
}
