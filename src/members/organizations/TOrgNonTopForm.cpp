/*
 * Shows the rows of a print run by name so the user can pick where the report starts. The list is
 * filled once from the rows handed in, in their order, so a list row number is also an index into
 * that vector; StartRow returns it. Typing in the search box moves the list's current row through
 * SearchEditChange, and the moving keys pressed in the search box are passed on to the list. OK or
 * a double-click accepts only while a row is current.
 */
#include "members/organizations/TOrgNonTopForm.h"

#include "core/help/TUseHTMLHelp.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/EventWatcher.h"
#include "platform/ui/NamedWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;

namespace {
constexpr int OrgNonTopHelpContext = 354;
} // namespace

TOrgNonTopForm::TOrgNonTopForm(const std::vector<OrgRow>& rows, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OrgNonTopForm"));
    setWindowTitle(QStringLiteral("Select organization for start of report"));
    setProperty(TUseHTMLHelp::HelpContextProperty, OrgNonTopHelpContext);
    SearchEdit = qel::ui::named(new QLineEdit(this), "SearchEdit");
    SearchEdit->setMaxLength(40);
    NamesList = qel::ui::named(new QListWidget(this), "NamesList");
    for (const OrgRow& row : rows)
        NamesList->addItem(row.name);
    // Row 0 is current from the start, so accepting without searching starts at the first
    // organization. With an empty vector no row becomes current and OK does nothing.
    NamesList->setCurrentRow(0);
    connect(SearchEdit, &QLineEdit::textChanged, this, &TOrgNonTopForm::SearchEditChange);
    // The list's moving keys work from the search box, as in the other lookups.
    qel::ui::watchEvents(SearchEdit, [this](QEvent* event) {
        // Returning false lets every other event, and every other key, reach the search box as
        // usual.
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: {
            // The copy is sent without modifiers, so Shift or Ctrl held in the search box does not
            // change how the list moves. Returning true keeps the key from also moving the text
            // cursor.
            QKeyEvent moved(QEvent::KeyPress, key->key(), Qt::NoModifier);
            QCoreApplication::sendEvent(NamesList, &moved);
            return true;
        }
        default:
            return false;
        }
    });
    connect(NamesList, &QListWidget::itemDoubleClicked, this, &TOrgNonTopForm::CallOrgButtonClick);

    auto* buttons = new QHBoxLayout;
    using qel::ui::OkRowButton;
    qel::ui::addOkCancel(*this, *buttons, qel::ui::ClosesItself{[this] { CallOrgButtonClick(); }},
                         {.okName = QStringLiteral("CallOrgButton"),
                          .okText = QStringLiteral("Call organization"),
                          .buttons = {OkRowButton::Ok, OkRowButton::Help, OkRowButton::Cancel}},
                         [] { ShowHelpContext(OrgNonTopHelpContext); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter organization for search..."), this));
    layout->addWidget(SearchEdit);
    layout->addWidget(NamesList, 1);
    layout->addLayout(buttons);
    resize(420, 420);
}

void TOrgNonTopForm::SearchEditChange(const QString& text)
{
    if (NamesList->count() == 0)
        return;
    // The scan stops at the first prefix match; until then nearest keeps the first name, in list
    // order, that sorts after the text. Example: names Abbey, Christ, Grace with text "b". Abbey
    // neither starts with b nor sorts after it. Christ sorts after it, so nearest becomes 1. Grace
    // does not start with b, so row 1 is chosen. Empty text matches row 0 at once.
    int nearest = -1;
    for (int row = 0; row < NamesList->count(); ++row) {
        const QString name = NamesList->item(row)->text();
        if (name.startsWith(text, Qt::CaseInsensitive)) {
            nearest = row;
            break;
        }
        if (nearest < 0 && QString::compare(name, text, Qt::CaseInsensitive) > 0)
            nearest = row;
    }
    // When no name begins with the text or sorts after it, the last row is chosen.
    NamesList->setCurrentRow(nearest < 0 ? NamesList->count() - 1 : nearest);
}

void TOrgNonTopForm::CallOrgButtonClick()
{
    // currentRow is -1 only when nothing is current, as with an empty list.
    if (NamesList->currentRow() >= 0)
        accept();
}

int TOrgNonTopForm::StartRow() const
{
    // qMax turns "no current row" into 0, so the result is never negative.
    return qMax(0, NamesList->currentRow());
}

} // namespace qel::members
