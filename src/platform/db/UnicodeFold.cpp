#include "platform/db/UnicodeFold.h"

#include "platform/db/SqliteHandle.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>

namespace qel::db {

namespace {

char asciiLower(unsigned char c)
{
    return char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

// The engine calls this for every comparison an index build or a sort makes, so the common case
// (ASCII names) folds byte by byte; text from the first non-ASCII byte on goes through QString.
int collate(void*, int sizeA, const void* dataA, int sizeB, const void* dataB)
{
    const auto* a = static_cast<const unsigned char*>(dataA);
    const auto* b = static_cast<const unsigned char*>(dataB);
    const int n = std::min(sizeA, sizeB);
    int i = 0;
    for (; i < n; ++i) {
        if (a[i] >= 0x80 || b[i] >= 0x80)
            break;
        const char ca = asciiLower(a[i]), cb = asciiLower(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i == n && (i == sizeA || a[i] < 0x80) && (i == sizeB || b[i] < 0x80))
        return sizeA == sizeB ? 0 : (sizeA < sizeB ? -1 : 1);
    // Lower-casing works letter by letter, so the equal ASCII start can be left out.
    return compareUnicodeFolded(QString::fromUtf8(reinterpret_cast<const char*>(a + i), sizeA - i),
                                QString::fromUtf8(reinterpret_cast<const char*>(b + i), sizeB - i));
}

void lower(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const QByteArray folded = QString::fromUtf8(text, sqlite3_value_bytes(arguments[0])).toLower().toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

int compareUnicodeFolded(QStringView a, QStringView b)
{
    // Key searches compare often too: the ASCII start folds in place, as in collate().
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t ca = a[i].unicode(), cb = b[i].unicode();
        if (ca >= 0x80 || cb >= 0x80)
            break;
        const char la = asciiLower((unsigned char)ca), lb = asciiLower((unsigned char)cb);
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    if (i == n && (i == a.size() || a[i].unicode() < 0x80) && (i == b.size() || b[i].unicode() < 0x80))
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    const int c = a.mid(i).toString().toLower().compare(b.mid(i).toString().toLower(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool installUnicodeFold(const QSqlDatabase& database)
{
    sqlite3* db = sqliteHandle(database);
    return db && sqlite3_create_collation_v2(db, UnicodeFoldCollation, SQLITE_UTF8, nullptr, collate, nullptr) == SQLITE_OK
        && sqlite3_create_function_v2(db, UnicodeLowerFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lower,
                                      nullptr, nullptr, nullptr)
               == SQLITE_OK;
}

} // namespace qel::db
