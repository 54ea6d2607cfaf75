#include "widgets/PhoneBox.h"

#include "core/PhoneNumbers.h"
#include "platform/ui/EditableGrid.h"
#include "platform/ui/EventWatcher.h"
#include "platform/ui/Prompts.h"
#include "platform/ui/StoredForm.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>


namespace qel::widgets {

namespace {

QString windowCaption(const QLineEdit& box)
{
    return box.window()->windowTitle();
}

// The first line of the clipboard, as the box would take it.
QString pastedText()
{
    return QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
}

// Says that `typed`, in its stored form, does not fit in `width` characters, and what the box
// keeps instead (`kept`, its text as it stands) when the user goes on without mending it.
void sayTooLong(const QString& typed, int width, const QString& caption, const std::optional<QString>& kept = {})
{
    const QString stored = qel::core::StoredPhoneForm(typed, width);
    const QString why = stored == typed.trimmed()
                            ? QStringLiteral("it holds at most %1 characters.").arg(width)
                            : QStringLiteral("it is stored as '%1', and the box holds at most %2 characters.").arg(stored).arg(width);
    QString text = QStringLiteral("'%1' does not fit in the phone box: %2").arg(typed, why);
    // A number cut short is never stored unseen: the user reads what stays.
    if (kept) {
        const QString keeps = qel::core::StoredPhoneForm(*kept, width);
        text += keeps.isEmpty() ? QStringLiteral("\rThe box stays empty unless you mend it.")
                                : QStringLiteral("\rThe box keeps '%1', and that is what is stored unless you mend it.").arg(keeps);
    }
    // Told in the box that typing cannot answer: the keys that follow are no answer to it.
    qel::ui::prompts().refusal(caption, text);
}

// True when `text`, typed or pasted, was refused: the number it makes can no longer be stored.
bool refused(const QLineEdit& box, const QString& text)
{
    if (text.isEmpty() || !text.at(0).isPrint() || box.isReadOnly())
        return false;
    return RefusePhoneTooLong(box, PhoneTextAfter(box, text), windowCaption(box));
}

// The stored form of `box`'s number: one too long for its field written shorter with every digit
// kept, never cut.
void takeStoredForm(QLineEdit* box)
{
    qel::ui::setStoredForm(box, [box](const QString& text) { return qel::core::StoredPhoneForm(text, qel::ui::storedWidth(*box)); });
}

} // namespace

void KeepPhoneWhole(QLineEdit* box)
{
    takeStoredForm(box);
    qel::ui::watchEvents(box, [box](QEvent* event) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            return refused(*box, key->matches(QKeySequence::Paste) ? pastedText() : key->text());
        }
        case QEvent::ContextMenu:
            // The menu's Paste goes through the same rule as Ctrl+V.
            ShowPhoneMenu(box, static_cast<QContextMenuEvent*>(event)->globalPos(),
                          [box](const QString& text) { return refused(*box, text); });
            return true;
        default:
            return false;
        }
    });
    // Only a number changed in the box: one merely passed through stays as stored.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        const QString stored = qel::core::StoredPhoneForm(box->text(), qel::ui::storedWidth(*box));
        if (!box->isModified() || box->isReadOnly() || stored == box->text())
            return;
        box->selectAll();
        box->insert(stored);
    });
}

// Its Paste item is known by its caption, in the words Qt gives it.
void ShowPhoneMenu(QLineEdit* box, const QPoint& globalPos, std::function<bool(const QString&)> paste)
{
    QMenu* menu = box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString pasteCaption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* item : menu->actions()) {
        if (item->text().section(QLatin1Char('\t'), 0, 0) != pasteCaption)
            continue;
        QObject::disconnect(item, &QAction::triggered, nullptr, nullptr);
        QObject::connect(item, &QAction::triggered, box, [box, paste] {
            if (!paste(pastedText()))
                box->paste();
        });
    }
    menu->popup(globalPos);
}

QString PhoneTextAfter(const QLineEdit& box, const QString& text)
{
    QString typed = box.text();
    const bool selected = box.hasSelectedText();
    typed.replace(selected ? box.selectionStart() : box.cursorPosition(), selected ? box.selectedText().size() : 0, text);
    return typed;
}

bool RefusePhoneTooLong(const QLineEdit& box, const QString& typed, const QString& caption, const std::optional<QString>& kept)
{
    // A domestic number being typed is stored in 12 characters, whatever it is written with.
    const int width = qel::ui::storedWidth(box);
    if (qel::core::MayBecomeDomesticPhone(typed) || qel::core::StoredPhoneForm(typed, width).size() <= width)
        return false;
    sayTooLong(typed, width, caption, kept.value_or(box.text()));
    return true;
}

bool RefuseStoredPhoneTooLong(const QLineEdit& box, const QString& caption)
{
    if (qel::core::StoredPhoneForm(box.text(), qel::ui::storedWidth(box)).size() <= qel::ui::storedWidth(box))
        return false;
    sayTooLong(box.text(), qel::ui::storedWidth(box), caption);
    return true;
}

QString PhoneToStore(const QLineEdit& box)
{
    return box.isModified() ? qel::core::StoredPhoneForm(box.text(), qel::ui::storedWidth(box)) : box.text();
}


void TakeStoredPhoneForm(QLineEdit* box)
{
    takeStoredForm(box);
}

void KeepPhoneWhole(qel::ui::EditableGrid& grid, const QString& field)
{
    grid.setRuledColumn(field, [](QLineEdit* line) { KeepPhoneWhole(line); });
}

} // namespace qel::widgets
