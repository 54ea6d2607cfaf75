#include "maintenance/conversion/CaseChange.h"

#include "maintenance/frame/BulkChange.h"

#include <functional>
#include <optional>

namespace qel::maintenance {

namespace {

const QString EmailField = QStringLiteral("EMail Address");

// The code point that starts at `i` (a surrogate pair counts as one).
char32_t codePointAt(QStringView text, qsizetype i)
{
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return text[i].unicode();
}

qsizetype lengthOf(char32_t codePoint)
{
    return QChar::requiresSurrogates(codePoint) ? 2 : 1;
}

bool mixesCase(QStringView word)
{
    bool upper = false;
    bool lower = false;
    for (qsizetype i = 0; i < word.size();) {
        const char32_t c = codePointAt(word, i);
        upper = upper || QChar::isUpper(c) || QChar::isTitleCase(c);
        // A small letter without a capital of its own ("ß") is written so in capitals too.
        lower = lower || (QChar::isLower(c) && QChar::toUpper(c) != c);
        i += lengthOf(c);
    }
    return upper && lower;
}

constexpr char16_t CapitalSigma = u'\u03a3';
constexpr char16_t FinalSigma = u'\u03c2';

// `word` in small letters by the full case mapping, a capital sigma that ends a word becoming the
// final sigma. Nothing when a letter has no small form of its own length: a capital without a
// small letter, or one whose small form is two letters.
std::optional<QString> smallLetters(QStringView word)
{
    QString small = word.toString().toLower();
    if (small.size() != word.size())
        return std::nullopt;
    for (qsizetype i = 0; i < small.size();) {
        const char32_t c = codePointAt(small, i);
        if (QChar::isUpper(c) || QChar::isTitleCase(c))
            return std::nullopt;
        i += lengthOf(c);
    }
    for (qsizetype i = 1; i < small.size(); ++i)
        if (word[i] == CapitalSigma && small[i - 1].isLetter() && (i + 1 == small.size() || !small[i + 1].isLetter()))
            small[i] = QChar(FinalSigma);
    return small;
}

// `word` in small letters with its first letter a capital; nothing when a letter cannot be mapped
// so (then the word stays as typed).
std::optional<QString> capitalised(QStringView word)
{
    std::optional<QString> result = smallLetters(word);
    if (!result || result->isEmpty())
        return result;
    const char32_t first = codePointAt(*result, 0);
    if (!QChar::isLower(first))
        return result; // a digit, an apostrophe: nothing to raise
    const qsizetype length = lengthOf(first);
    const char32_t title = QChar::toTitleCase(first);
    // A small letter without a capital, or with a capital of two letters ("ß", "SS").
    if (title == first || lengthOf(title) != length || result->left(length).toUpper().size() != length)
        return std::nullopt;
    result->replace(0, length, QString::fromUcs4(&title, 1));
    return result;
}

// Each blank-separated word of `text` through `rule`; a word the rule leaves out stays as typed.
QString wordByWord(const QString& text, const std::function<std::optional<QString>(QStringView)>& rule)
{
    QString converted = text;
    qsizetype start = 0;
    while (start < converted.size()) {
        qsizetype end = converted.indexOf(QLatin1Char(' '), start);
        if (end < 0)
            end = converted.size();
        if (const auto word = rule(QStringView(text).mid(start, end - start)))
            converted.replace(start, end - start, *word);
        start = end + 1;
    }
    return converted;
}

QStringList fieldList(std::initializer_list<const char*> names)
{
    QStringList fields;
    for (const char* name : names)
        fields << QString::fromLatin1(name);
    return fields;
}

// Each field's value through its rule; an empty field stays as it is.
qel::db::RowSet::RowChange converting(const QStringList& fields)
{
    return [fields](const QVariantList& values) {
        QVariantList changed = values;
        for (int i = 0; i < fields.size(); ++i) {
            if (values[i].isNull())
                continue;
            const QString text = values[i].toString();
            changed[i] = fields[i] == EmailField ? LowerEmail(text) : ConvertCase(text);
        }
        return changed;
    };
}

} // namespace

QString LowerEmail(const QString& text)
{
    return wordByWord(text, smallLetters);
}

QString ConvertCase(const QString& text)
{
    return wordByWord(text, [](QStringView word) -> std::optional<QString> {
        // A word that already mixes capitals and small letters ("O'Brien", "McAllister") was typed so
        // on purpose.
        if (mixesCase(word))
            return std::nullopt;
        return capitalised(word);
    });
}

QStringList CaseChoice::householdFields() const
{
    QStringList fields;
    if (familyName)
        fields << QStringLiteral("Family Name");
    if (addresses)
        fields << fieldList({"resAddress1", "resAddress2", "resCity", "mailAddress1", "mailAddress2", "mailCity",
                             "altAddress1", "altAddress2", "altCity"});
    return fields;
}

QStringList CaseChoice::personFields() const
{
    QStringList fields;
    if (personNames)
        fields << fieldList({"Title", "First Name", "Middle Name", "Last Name", "Suffix", "Goes By"});
    if (email)
        fields << EmailField;
    if (quickComments)
        fields << QStringLiteral("Quick Comments");
    if (occupation)
        fields << QStringLiteral("Occupation");
    return fields;
}

CaseSteps AddCaseChange(BulkChange& change, const CaseChoice& choice)
{
    CaseSteps steps;
    if (const QStringList fields = choice.householdFields(); !fields.isEmpty()) {
        change.rewrite(QStringLiteral("FamilyRecords"), {}, fields, converting(fields));
        steps.households = true;
    }
    if (const QStringList fields = choice.personFields(); !fields.isEmpty()) {
        change.rewrite(QStringLiteral("Individuals"), {}, fields, converting(fields));
        steps.people = true;
    }
    return steps;
}

} // namespace qel::maintenance
