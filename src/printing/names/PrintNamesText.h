#pragma once

#include <QString>

namespace qel::printing {

// The print-names window's tables keep their captions, items and field names as plain C strings;
// this turns one into the QString the widgets and tables take.
inline QString TableText(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace qel::printing
