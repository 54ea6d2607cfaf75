// Tables that stand in for the data dictionary's own objects: users, groups, the dictionary
// properties and the schema version of the set.

#include "SchemaAreas.h"
#include "SchemaBuilders.h"
#include "SchemaCatalogue.h"

namespace qel::core::schema {

QList<TableDef> dictionaryTables()
{
    QList<TableDef> t;

    t.append({QString::fromLatin1(SchemaInfoTable),
              {int32("Schema Version"), int32("Oldest Program Version")},
              {},
              {},
              std::nullopt});

    t.append({QString::fromLatin1(GroupsTable),
              {text("Group Name", 50), memo("Comment")},
              {index("GROUP NAME ORDER", {"Group Name"})},
              {},
              std::nullopt});

    // "Password Hash" holds an Argon2id hash string (at most 127 characters), never a password.
    t.append({QString::fromLatin1(UsersTable),
              {text("User Name", 50), text("Password Hash", 128), text("Group Name", 50)},
              {index("USER NAME ORDER", {"User Name"}),
               index("GROUP NAME ORDER", {"Group Name", "User Name"})},
              {},
              std::nullopt});

    t.append({QString::fromLatin1(PropertiesTable),
              {text("Property", 40), int32("Value")},
              {index("PROPERTY ORDER", {"Property"})},
              {},
              std::nullopt});

    return t;
}

} // namespace qel::core::schema
