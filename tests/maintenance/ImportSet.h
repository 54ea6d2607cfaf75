#pragma once

// A converted file of earlier data for one importer: every table the member reads, the converted
// ones with the fields their conversions read, the copied ones with the current table's fields, and
// rows given by field name (a name the table lacks is left out, as that version had no such field).

#include "maintenance/import/Conversions.h"
#include "maintenance/import/ImportMembers.h"
#include "maintenance/import/OldPickLists.h"

#include "core/schema/SchemaCatalogue.h"
#include "support/OldDataFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <utility>

namespace importset {

using Values = QList<std::pair<QString, QVariant>>;

inline QStringList oldTableFields(const qel::maintenance::ImportStep& step, const qel::maintenance::ImportMember& member)
{
    using qel::maintenance::StepKind;
    switch (step.kind) {
    case StepKind::Copy: {
        QStringList names;
        for (const auto& field : qel::core::schema::findTable(QString::fromLatin1(step.currentTable))->fields)
            names << field.name;
        return names;
    }
    case StepKind::PickLists:
        return qel::maintenance::ImportedPickLists();
    case StepKind::StatementAddresses:
        return qel::maintenance::StatementAddressFields();
    default:
    {
        QStringList names = qel::maintenance::ConversionOf(step, member).oldFields();
        names.removeDuplicates();
        return names;
    }
    }
}

// Every table of the member's steps, those run only when their table exists too when `conditional`.
inline void addMemberTables(qel::test::OldDataFile& old, const qel::maintenance::ImportMember& member, bool conditional = true)
{
    for (const auto& memberStep : member.steps) {
        if (memberStep.onlyWith && !conditional)
            continue;
        const auto& step = qel::maintenance::ImportStepNumber(memberStep.number);
        const QString name = QString::fromLatin1(step.oldTable);
        if (!old.has(name))
            old.table(name, oldTableFields(step, member));
    }
}

// A row of `table` by field name.
inline void addRow(qel::test::OldDataFile& old, const QString& table, const Values& values)
{
    const QStringList names = old.fields(table);
    QVariantList row(names.size());
    for (const auto& [name, value] : values) {
        const qsizetype at = names.indexOf(name);
        if (at >= 0)
            row[at] = value;
    }
    old.rows(table, {row});
}

// The pick-list files the member must find, each with one item, and the titles as `titles`.
inline void writePickListFiles(const QString& folder, const qel::maintenance::ImportMember& member,
                               const QByteArray& titles)
{
    if (!qel::maintenance::ReadsPickListFiles(member))
        return;
    const QString year = QString::fromLatin1(member.year);
    for (const qel::maintenance::OldPickListFile& file : qel::maintenance::OldPickListFiles()) {
        if (qel::maintenance::OldPickListNeedOf(file, year) != qel::maintenance::OldPickListNeed::Required)
            continue;
        QFile out(QDir(folder).filePath(QString::fromLatin1(file.fileName)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.list == qel::core::PickListId::Titles ? titles : QByteArray("old\r\n"));
    }
}

} // namespace importset
