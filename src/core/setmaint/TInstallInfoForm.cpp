/*
 * Builds the finishing window for a newly made set: a bold heading, a wrapped text giving the
 * default login and advice that depends on whether the set is on a server, and one Continue button
 * that accepts.
 */
#include "TInstallInfoForm.h"

#include "core/schema/NewDataSet.h"
#include "platform/ui/NamedWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::core {

TInstallInfoForm::TInstallInfoForm(const QString& defaultPassword, bool onServer, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InstallInfoForm"));
    setWindowTitle(QStringLiteral("QEL 2009 Data File Installation Completed!"));
    auto* heading = new QLabel(QStringLiteral("Congratulations! Your new QEL data file has been created."), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // onServer picks which login paragraph fills %3 of the text below.
    const QString loginOff = onServer
        ? QStringLiteral("A set on a database server always asks for the login: each user logs in with a login "
                         "of their own, which the server checks, once the set has changed over to such logins (at "
                         "this first login, where the server allows it; until then only administrators log in). "
                         "Assign users and passwords under User Administration on the Preferences menu.")
        : QStringLiteral("If you do not want to log in each time you start QEL, you can switch the login off under "
                         "User Administration on the Preferences menu by clearing \"Login required\". We recommend "
                         "that you keep it and assign users and passwords there instead.");
    // With several arguments in one arg call the placeholders are filled in a single pass, so a
    // percent sign inside the password is not taken as a placeholder.
    auto* text = new QLabel(
        QStringLiteral("You will now be asked to log in. Use the default user name \"%1\" and the default "
                       "password \"%2\".\n\n%3\n\n"
                       "Before you enter data, please look over the choices of the Preferences menu.")
            .arg(QString::fromLatin1(DefaultAdminUser), defaultPassword, loginOff),
        this);
    text->setObjectName(QStringLiteral("TextLabel"));
    text->setWordWrap(true);
    auto* go = qel::ui::namedButton(this, QStringLiteral("btnContinue"),
                                    QStringLiteral("Click here to continue..."), qel::ui::FocusedEnter::Presses);
    // As the default button, it is pressed by Enter anywhere in the window.
    go->setDefault(true);
    connect(go, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(text);
    layout->addWidget(go, 0, Qt::AlignHCenter);
    // The wrapped text needs its height at the window's width; a size hint alone cuts it off.
    constexpr int Width = 460;
    // Example: the minimum is 460 pixels wide and as tall as the layout needs at that width;
    // resize then opens the window at exactly that size.
    setMinimumSize(Width, layout->totalHeightForWidth(Width));
    resize(minimumSize());
}

} // namespace qel::core
