#pragma once

#include <QByteArray>

#include <vector>

#include "platform/report/Primitive.h"

namespace qel::report {

// The items of a finished page packed into a few bytes: a length that is zero, or the same as the
// item before had in its place, or as the item's own left edge (a left-justified text's anchor),
// takes no bytes; texts of Latin-1 characters take one byte a character. A report page's items
// mostly share their line, height and font with the item before, so a page packs to about a fifth.
// Unpacking gives back every field exactly as it was.
QByteArray packItems(const std::vector<Primitive>& items);
void unpackItems(const QByteArray& packed, std::vector<Primitive>& items);

} // namespace qel::report
