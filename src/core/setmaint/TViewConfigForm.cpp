/*
 * Builds a read-only window over a configuration row, the given user name and the program's user
 * group, with one Close button. Server, port and database rows appear only when NameSet finds a
 * server for the set or a problem naming it.
 */
#include "TViewConfigForm.h"

#include "core/ProgramState.h"
#include "core/config/ConfigurationRow.h"
#include "core/config/SetNaming.h"
#include "platform/ui/ButtonRow.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::core {

TViewConfigForm::TViewConfigForm(const ConfigurationRow& current, const QString& userName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewConfigForm"));
    setWindowTitle(QStringLiteral("View Configuration"));
    // Each value is a selectable label, so paths and names can be copied but not edited.
    const auto value = [this](const QString& text, const char* name) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    lblDescription = value(current.FileDescription, "lblDescription");
    lblDataPath = value(current.DataFilesPath, "lblDataPath");
    lblServerConnection = value(current.ServerConnection, "lblServerConnection");
    lblUserName = value(userName, "lblUserName");
    lblGroup = value(Program().UserGroup, "lblGroup");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("File Description: "), lblDescription);
    form->addRow(QStringLiteral("Data Files Path:"), lblDataPath);
    form->addRow(QStringLiteral("Server connection:"), lblServerConnection);
    const SetNaming naming = NameSet(current.FileDescription, current.DataFilesPath, current.ServerConnection);
    if (naming.server || !naming.serverProblem.isEmpty()) {
        // When naming failed, the problem text is shown in the Server row and port and database
        // stay blank; with neither a server nor a problem, these three rows are not added.
        lblServer = value(naming.server ? naming.server->host : naming.serverProblem, "lblServer");
        lblPort = value(naming.server ? QString::number(naming.server->port) : QString(), "lblPort");
        lblDatabase = value(naming.server ? naming.server->database : QString(), "lblDatabase");
        form->addRow(QStringLiteral("Server:"), lblServer);
        form->addRow(QStringLiteral("Port:"), lblPort);
        form->addRow(QStringLiteral("Database:"), lblDatabase);
    }
    form->addRow(QStringLiteral("Current User Name:"), lblUserName);
    form->addRow(QStringLiteral("Group Membership:"), lblGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    qel::ui::HelpAndCloseRow closeRow =
        qel::ui::closeAloneRow(QStringLiteral("btnClose"), qel::ui::FocusedEnter::Presses);
    // Enter closes the window, as Close is its default button.
    closeRow.closeDefault = qel::ui::WindowDefault::Yes;
    closeRow.alignment = Qt::AlignRight;
    // No help callback is passed, since the row holds Close alone.
    qel::ui::addHelpAndClose(*this, *layout, {}, closeRow);
}

} // namespace qel::core
