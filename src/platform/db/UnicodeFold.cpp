#include "platform/db/UnicodeFold.h"

#include "platform/db/SqliteHandle.h"

#include <QHash>
#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <optional>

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

// A text function of the engine: `spell` applied to its argument, null staying null.
template <QString (*spell)(const QString&)>
void textFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const QByteArray folded = spell(QString::fromUtf8(text, sqlite3_value_bytes(arguments[0]))).toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

QString lowered(const QString& text)
{
    return text.toLower();
}

QString loosened(const QString& text)
{
    return looseText(text);
}

bool isCombiningAccent(QChar c)
{
    return c.unicode() >= 0x0300 && c.unicode() <= 0x036F;
}

// Each character of looseText's translation: what it becomes, or nothing where it is left out.
const QHash<char16_t, std::optional<QChar>>& looseLetters()
{
    static const QHash<char16_t, std::optional<QChar>> letters = [] {
        QHash<char16_t, std::optional<QChar>> made;
        const LooseTranslation& translation = looseTranslation();
        for (qsizetype i = 0; i < translation.from.size(); ++i)
            made.insert(translation.from[i].unicode(),
                        i < translation.to.size() ? std::optional(translation.to[i]) : std::nullopt);
        return made;
    }();
    return letters;
}

} // namespace

const LooseTranslation& looseTranslation()
{
    static const LooseTranslation translation = [] {
        LooseTranslation made;
        // The small accented letters of the Latin blocks whose canonical decomposition is a plain
        // letter and accents: "ü" is "u", "ő" is "o", "ế" is "e"; "ø" and "ß" have none and stay.
        for (const auto& [low, high] : {std::pair<char16_t, char16_t>{0x00C0, 0x024F}, {0x1E00, 0x1EFF}}) {
            for (char16_t u = low; u <= high; ++u) {
                const QChar letter(u);
                if (!letter.isLower())
                    continue;
                const QString parts = QString(letter).normalized(QString::NormalizationForm_D);
                if (parts.size() < 2 || parts[0].unicode() < u'a' || parts[0].unicode() > u'z'
                    || !std::all_of(parts.begin() + 1, parts.end(), isCombiningAccent))
                    continue;
                made.from += letter;
                made.to += parts[0];
            }
        }
        // Left out: the apostrophes a name is written with, and accents typed or stored apart.
        for (const char16_t apostrophe : {u'\'', u'\u2018', u'\u2019', u'\u02BC'})
            made.from += QChar(apostrophe);
        for (char16_t u = 0x0300; u <= 0x036F; ++u)
            made.from += QChar(u);
        return made;
    }();
    return translation;
}

QString looseText(QStringView text)
{
    const QString lower = text.toString().toLower();
    const auto& letters = looseLetters();
    QString loose;
    loose.reserve(lower.size());
    for (const QChar c : lower) {
        const auto found = letters.constFind(c.unicode());
        if (found == letters.cend())
            loose += c;
        else if (*found)
            loose += **found;
    }
    return loose;
}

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
        && sqlite3_create_function_v2(db, UnicodeLowerFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      textFunction<lowered>, nullptr, nullptr, nullptr)
               == SQLITE_OK
        && sqlite3_create_function_v2(db, UnicodeLooseFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      textFunction<loosened>, nullptr, nullptr, nullptr)
               == SQLITE_OK;
}

} // namespace qel::db
