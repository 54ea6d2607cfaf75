/*
 * Keeps a line edit's stored form and width in a QObject child of the edit, which dies with it and
 * is found again by scanning its children. Each function falls back to the edit's own text and
 * maximum length when it has no such child.
 */
#include "platform/ui/StoredForm.h"

#include <QLineEdit>

namespace qel::ui {

namespace {

// Held by the box: its form and the width of what it stores.
class StoredFormHolder final : public QObject {
public:
    // Takes the edit's maximum length before setStoredForm lifts it to the unlimited value, so
    // that length becomes the stored width.
    StoredFormHolder(QLineEdit* edit, std::function<QString(const QString&)> form)
        : QObject(edit), form(std::move(form)), width(edit->maxLength())
    {
    }
    std::function<QString(const QString&)> form;
    int width;
};

StoredFormHolder* holderOf(const QLineEdit& edit)
{
    for (QObject* child : edit.children())
        if (auto* holder = dynamic_cast<StoredFormHolder*>(child))
            return holder;
    return nullptr;
}

// What QLineEdit takes when no maximum is set.
constexpr int UnlimitedLength = 32767;

} // namespace

void setStoredForm(QLineEdit* edit, std::function<QString(const QString&)> form)
{
    // A second call replaces only the form; the width kept at the first call stays.
    if (StoredFormHolder* holder = holderOf(*edit))
        holder->form = std::move(form);
    else
        new StoredFormHolder(edit, std::move(form));
    edit->setMaxLength(UnlimitedLength);
}

bool hasStoredForm(const QLineEdit& edit)
{
    return holderOf(edit) != nullptr;
}

QString storedForm(const QLineEdit& edit, const QString& text)
{
    const StoredFormHolder* holder = holderOf(edit);
    return holder ? holder->form(text) : text;
}

int storedWidth(const QLineEdit& edit)
{
    const StoredFormHolder* holder = holderOf(edit);
    return holder ? holder->width : edit.maxLength();
}

void setStoredWidth(QLineEdit& edit, int width)
{
    if (StoredFormHolder* holder = holderOf(edit))
        holder->width = width;
    else
        edit.setMaxLength(width);
}

} // namespace qel::ui
