/*
 * Builds the default links for the records window. EditPickList opens the pick-list editor over
 * the active window. EditHistory opens the list editor with a caption and entries, and returns the
 * edited entries only when the list changed, otherwise nothing.
 */
#include "members/records/RecordsWindowLinks.h"

#include "core/picklists/TEditMenusForm.h"
#include "core/picklists/TQELListsForm.h"

#include <QApplication>

RecordsWindowLinks RecordsWindowLinks::Defaults()
{
    RecordsWindowLinks links;
    links.EditPickList = [](int listNumber) {
        TEditMenusForm editor(QApplication::activeWindow());
        editor.Execute(listNumber);
    };
    links.EditHistory = [](const QString& caption, const QStringList& entries) -> std::optional<QStringList> {
        TQELListsForm editor(QApplication::activeWindow());
        editor.setWindowTitle(caption);
        editor.SetEntries(entries);
        editor.exec();
        if (!editor.ListChanged())
            return std::nullopt;
        return editor.Entries();
    };
    return links;
}
