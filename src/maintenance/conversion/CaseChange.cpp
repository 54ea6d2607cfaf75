#include "maintenance/conversion/CaseChange.h"

#include "maintenance/frame/BulkChange.h"

namespace qel::maintenance {

namespace {

const QString EmailField = QStringLiteral("EMail Address");

bool isSmall(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool isCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool mixesCase(QStringView word)
{
    bool upper = false;
    bool lower = false;
    for (QChar c : word) {
        upper = upper || c.isUpper();
        lower = lower || c.isLower();
    }
    return upper && lower;
}

QChar shifted(QChar c, int by)
{
    return QChar(char16_t(c.unicode() + by));
}

constexpr int CaseDistance = 'a' - 'A';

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
    QString lowered = text;
    for (QChar& c : lowered)
        if (isCapital(c))
            c = shifted(c, CaseDistance);
    return lowered;
}

QString ConvertCase(const QString& text)
{
    QString converted = text;
    qsizetype start = 0;
    while (start < converted.size()) {
        qsizetype end = converted.indexOf(QLatin1Char(' '), start);
        if (end < 0)
            end = converted.size();
        // A word that already mixes capitals and small letters ("O'Brien", "McAllister") was typed so
        // on purpose.
        if (!mixesCase(QStringView(converted).mid(start, end - start))) {
            for (qsizetype i = start; i < end; ++i)
                if (isCapital(converted[i]))
                    converted[i] = shifted(converted[i], CaseDistance);
            if (end > start && isSmall(converted[start]))
                converted[start] = shifted(converted[start], -CaseDistance);
        }
        start = end + 1;
    }
    return converted;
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
