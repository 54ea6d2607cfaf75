#include "widgets/NameRule.h"

#include "platform/db/Dataset.h"

namespace qel::widgets {

namespace {

// The lists a name is typed into, by the first key field of their order: people, whose first name
// may follow the last, and households.
const struct {
    const char* keyField;
    QList<const char*> firstNames;
} NameLists[] = {
    {"Last Name", {"Goes By", "First Name"}},
    {"Family Name", {}},
};

// A reading of the typed text: the beginning of the key field, and of a first name (or empty).
struct TypedName {
    QString key;
    QString first;
};

} // namespace

std::optional<NameRule> NameRule::OfOrder(const qel::db::Dataset& rows)
{
    const QString key = rows.orderFields().value(0);
    for (const auto& list : NameLists) {
        if (key.isEmpty() || key.compare(QLatin1String(list.keyField), Qt::CaseInsensitive) != 0)
            continue;
        QStringList firstNames;
        for (const char* field : list.firstNames)
            if (rows.fieldIndex(QLatin1String(field)))
                firstNames << QLatin1String(field);
        return NameRule(key, firstNames);
    }
    return std::nullopt;
}

bool NameRule::Find(qel::db::Dataset& rows, const QString& text) const
{
    const QString typed = text.trimmed();
    rows.findNearest({typed});
    if (typed.isEmpty() || (rows.hasRecord() && rows.value(keyField_).toString().startsWith(typed, Qt::CaseInsensitive)))
        return true;
    // The whole text as the beginning of the name; a person's also as a last name and a first
    // name: split at the comma, else at each blank in turn, since a last name may hold a blank
    // itself ("Van Dyke Anna").
    QList<TypedName> readings;
    const bool person = !firstNames_.isEmpty();
    const qsizetype comma = typed.indexOf(QLatin1Char(','));
    if (!person || comma < 0)
        readings.append({typed, {}});
    if (person && comma >= 0)
        readings.append({typed.left(comma).trimmed(), typed.mid(comma + 1).trimmed()});
    else if (person)
        for (qsizetype blank = typed.indexOf(QLatin1Char(' ')); blank >= 0; blank = typed.indexOf(QLatin1Char(' '), blank + 1))
            readings.append({typed.left(blank).trimmed(), typed.mid(blank + 1).trimmed()});
    for (const TypedName& name : readings) {
        if (name.key.isEmpty())
            continue;
        QList<qel::db::LooseBeginning> wanted{{{keyField_}, name.key}};
        if (!name.first.isEmpty())
            wanted.append({firstNames_, name.first});
        if (rows.locateLoosely(wanted))
            return true;
    }
    // Nobody: the list stands where the last name would.
    if (readings.front().key != typed)
        rows.findNearest({readings.front().key});
    return false;
}

QString NameRule::NameOf(const qel::db::Dataset& rows) const
{
    if (!rows.hasRecord())
        return {};
    const auto text = [&rows](const QString& field) { return rows.value(field).toString().trimmed(); };
    QString name = text(keyField_);
    for (const QString& field : firstNames_) {
        if (!text(field).isEmpty()) {
            name += QStringLiteral(", ") + text(field);
            break;
        }
    }
    return name;
}

} // namespace qel::widgets
