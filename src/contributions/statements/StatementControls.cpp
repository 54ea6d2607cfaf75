#include "contributions/statements/StatementControls.h"

#include "core/Core.h"
#include "members/envelopes/ReturnAddressList.h"
#include "widgets/MarginBox.h"
#include "platform/ui/NamedWidget.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

qel::ui::InchEdit* MakeMarginEdit(QWidget* parent, const char* name)
{
    qel::ui::InchEdit* edit = MakeMarginBox(parent, name);
    edit->setMaxLength(4);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.000")) + 12);
    return edit;
}

void TakeMargin(qel::ui::InchEdit& edit, double& value)
{
    if (const std::optional<double> typed = edit.inches())
        value = *typed;
    edit.setInches(value);
}

MessageMenu MakeMessageMenu(QWidget* window, const std::function<void(int item)>& chosen)
{
    MessageMenu made;
    made.button = qel::ui::namedButton(window, QStringLiteral("StatementMessageButton"),
                                       QStringLiteral("Statement message   "));
    made.menu = new QMenu(made.button);
    const std::array<std::pair<const char*, const char*>, 3> items = {
        {{"DontUseMessageItem", "&Don't use message"},
         {"BeforeFinancialsItem", "&Before financials"},
         {"AfterFinancialsItem", "&After financials"}}};
    for (int item = 0; item < 3; ++item) {
        QAction* action = qel::ui::named(made.menu->addAction(QString::fromLatin1(items[size_t(item)].second)),
                                         items[size_t(item)].first);
        action->setCheckable(true);
        QObject::connect(action, &QAction::triggered, window, [chosen, item] { chosen(item); });
        made.items[size_t(item)] = action;
    }
    made.menu->addSeparator();
    made.button->setMenu(made.menu);
    return made;
}

void CheckOneOf(std::initializer_list<QAction*> items, int item)
{
    int at = 0;
    for (QAction* action : items)
        action->setChecked(at++ == item);
}

RunControls MakeRunControls(QWidget* window)
{
    using qel::ui::namedButton;
    RunControls made;
    made.print = namedButton(window, QStringLiteral("PrintButton"), QStringLiteral("&Begin printing"));
    made.print->setDefault(true);
    made.abort = namedButton(window, QStringLiteral("AbortPrintingButton"), QStringLiteral("&Abort printing"));
    made.abort->setEnabled(false);
    made.help = namedButton(window, QStringLiteral("HelpButton"), QStringLiteral("Help"));
    made.close = namedButton(window, QStringLiteral("CloseButton"), QStringLiteral("Close"));
    made.status = MakePrintStatusRow(window, "ProgBar");
    for (QLabel* panel : {made.status.status, made.status.count})
        panel->setFrameShape(QFrame::StyledPanel);
    return made;
}

void ChooseReturnAddress(int index)
{
    const ReturnAddress lines = ReturnAddressOf(index);
    for (size_t line = 0; line < lines.size(); ++line)
        qel::core::ReturnAddressLines[line] = lines[line];
}
