#pragma once

// An event's order of service as a whole: loading a saved template into it and clearing it. Each
// runs in one transaction, and open cursors on the elements follow. (Saving a template is the
// data module's rule on posting a new template; deleting one takes its elements with it.)

#include <QtGlobal>

namespace qel::db {
class Connection;
}

namespace qel::modules {

// Appends the elements of template `templateId` to event `eventId`, in the template's order, each
// with its element order and text fields; the event's own elements stay. Returns how many.
int LoadTemplate(qel::db::Connection& connection, qint32 templateId, qint32 eventId);

// Deletes every element of event `eventId`; returns how many.
int ClearAllElements(qel::db::Connection& connection, qint32 eventId);

} // namespace qel::modules
