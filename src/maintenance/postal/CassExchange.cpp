/*
 * Builds the export: a title line, then one quoted, comma-separated line per exportable block,
 * encoded in the file's code page, plus a list of blocks that are abroad. It also parses the
 * answer file into CassLine values and writes answers back onto households. A block is written
 * back only when its stored values still send what the kept copy of the export shows, and only for
 * values that differ by more than case or plain letters. sentBlock is the single place where
 * cleaning happens, so export and comparison treat values the same way.
 */
#include "maintenance/postal/CassExchange.h"

#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "members/envelopes/HouseholdAddress.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"
#include "platform/text/Ansi.h"
#include "platform/text/PlainText.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace qel::maintenance {

using qel::core::schema::FamilyIdField;
using qel::core::schema::FamilyNameField;
using qel::db::Filter;
using qel::db::Op;

namespace {

// A longer answer line is counted as unreadable.
constexpr qsizetype LongestLine = 255;
constexpr int AddTypeWidth = 10;
const QChar Quote = QLatin1Char('"');

// Eight columns. The parser expects exactly eight; index 5 is the record number and 6 is the block
// type.
const QStringList Titles{QStringLiteral("Name"),   QStringLiteral("Address"), QStringLiteral("City"),
                         QStringLiteral("State"),  QStringLiteral("Zip"),     QStringLiteral("RecNum"),
                         QStringLiteral("Add Type"), QStringLiteral("DP")};

// Used on the address, city and state only. The name, zip and delivery point keep any commas.
QString withoutCommas(QString text)
{
    return text.remove(QLatin1Char(','));
}

// A quote would end the value early in the answer's reading, so none is sent.
QString withoutQuotes(QString text)
{
    return text.remove(Quote);
}

// The outside program's reader stops at a NUL.
QString withoutFirstNul(QString text)
{
    // Only the first NUL is replaced, with '!'.
    if (const qsizetype at = text.indexOf(QChar(0)); at >= 0)
        text[at] = QLatin1Char('!');
    return text;
}

// Quotes are removed before the NUL check.
QString sent(const QString& text)
{
    return withoutFirstNul(withoutQuotes(text));
}

// Quotes are added without any escaping; every value passed here is already free of quotes or is
// fixed text or a number.
QString quotedLine(const QStringList& values)
{
    QStringList quoted;
    for (const QString& value : values)
        quoted << Quote + value + Quote;
    return quoted.join(QLatin1Char(','));
}

// The values a block's line sends, before the file's code page: the address line sent stands in
// address1.
BlockValues sentBlock(const BlockValues& values)
{
    // The second line is preferred when it has text. With address1 "Apt 4" and address2 "12 Main
    // St", "12 Main St" is sent.
    const QString& address = values.address2.isEmpty() ? values.address1 : values.address2;
    // Each value is cut to its width before commas are removed, so a sent value can be shorter
    // than the width.
    return {sent(withoutCommas(address.left(AddressWidth))), {}, sent(withoutCommas(values.city.left(CityWidth))),
            sent(withoutCommas(values.state.left(StateWidth))), sent(values.zip.left(ZipWidth)),
            sent(values.deliveryPoint.left(DeliveryPointWidth))};
}

// A sent value as the answer's reader takes it back: through the file's code page (a letter it
// lacks went out plain) and cut to the width the reader keeps.
QString readBack(const QString& sentValue, int width)
{
    // Makes the same trip the value takes through the file: into the code page and back, then cut.
    return qel::text::fromAnsi(qel::text::toAnsi(sentValue)).left(width);
}

// The line a block's stored values send, as the kept copy of the export reads back: the address
// sent stands in address1.
BlockValues sentBack(const BlockValues& stored)
{
    // Used by write-back to compare what the stored values would send now with what was sent.
    const BlockValues line = sentBlock(stored);
    return {readBack(line.address1, AddressWidth), {},
            readBack(line.city, CityWidth),       readBack(line.state, StateWidth),
            readBack(line.zip, ZipWidth),         readBack(line.deliveryPoint, DeliveryPointWidth)};
}

// An answer that differs from what was sent only in case, or in letters written plain ("MULLER"
// for "Müller", "STRASSE" for "Straße"), changes nothing.
bool sameLetters(const QString& answer, const QString& sent)
{
    // Both sides are compared after conversion to plain letters and case folding.
    return answer == sent
        || qel::text::inPlainLetters(answer).toCaseFolded() == qel::text::inPlainLetters(sent).toCaseFolded();
}

} // namespace

bool BlockAbroad(const BlockValues& block, const QString& country)
{
    // Abroad means the first address line has text and CountryLine yields a line for the country.
    return !block.address1.isEmpty() && qel::members::CountryLine(country).has_value();
}

// A block abroad is never sent. A zip of 5 or 10 characters is sent. An empty zip is sent only
// when address1, city and state are all filled. A zip of any other length, such as 7 characters,
// is neither sent nor listed as abroad.
bool ExportsBlock(const BlockValues& block, const QString& country)
{
    if (BlockAbroad(block, country))
        return false;
    const qsizetype zip = block.zip.size();
    if (zip == 5 || zip == 10)
        return true;
    return zip == 0 && !block.address1.isEmpty() && !block.city.isEmpty() && !block.state.isEmpty();
}

QString ExportBlock(const HouseholdAddresses& household, size_t block)
{
    // The values follow Titles order; the name is cut to 40 characters and has its quotes removed,
    // but keeps its commas.
    const BlockValues line = sentBlock(household.blocks[block]);
    return quotedLine({sent(household.familyName.left(NameWidth)), line.address1, line.city, line.state, line.zip,
                       QString::number(household.familyId), QString::fromLatin1(AddressBlocks[block].typeWord),
                       line.deliveryPoint});
}

CassExport ExportCass(qel::db::Connection& connection)
{
    // The title line goes first, so the count of exported blocks is lines − 1.
    QStringList lines{quotedLine(Titles)};
    QStringList abroad;
    for (const HouseholdAddresses& household : ReadHouseholdAddresses(connection))
        for (size_t block = 0; block < AddressBlocks.size(); ++block) {
            if (ExportsBlock(household.blocks[block], household.countries[block]))
                lines << ExportBlock(household, block);
            else if (BlockAbroad(household.blocks[block], household.countries[block]))
                abroad << household.familyName + QLatin1Char(' ') + QString::fromLatin1(AddressBlocks[block].caption);
        }
    return {qel::text::ansiLines(lines), int(lines.size() - 1), abroad};
}

// A line starting with a quote is read value by value. Each value runs up to the next quote. After
// a value that is not the last, the next two characters must be a comma and a quote, so the next
// value starts 3 characters after the closing quote. After the last value, only blanks may follow.
// A quote inside a value therefore makes the line unreadable, while a comma inside a value does
// not.
std::optional<CassLine> ParseCassLine(const QString& line)
{
    if (line.size() > LongestLine || !line.startsWith(Quote))
        return std::nullopt;
    QStringList values;
    qsizetype at = 1;
    for (int i = 0; i < Titles.size(); ++i) {
        const qsizetype close = line.indexOf(Quote, at);
        if (close < 0)
            return std::nullopt;
        values << line.mid(at, close - at);
        const bool last = i == Titles.size() - 1;
        if (last ? !line.mid(close + 1).trimmed().isEmpty() : line.mid(close + 1, 2) != QStringLiteral(",\""))
            return std::nullopt;
        at = close + 3;
    }
    bool number = false;
    // The record number may have spaces around it; anything else that is not a number rejects the
    // line.
    const qint32 recNum = values[5].trimmed().toInt(&number);
    if (!number)
        return std::nullopt;
    return CassLine{values[0].left(NameWidth), values[1].left(AddressWidth), values[2].left(CityWidth),
                    values[3].left(StateWidth), values[4].left(ZipWidth),   recNum,
                    values[6].left(AddTypeWidth), values[7].left(DeliveryPointWidth)};
}

CassAnswer ParseCassFile(const QByteArray& bytes)
{
    CassAnswer answer;
    // The first line is skipped as the title line without being checked.
    const QStringList lines = qel::text::plainTextLines(qel::text::fromAnsi(bytes));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (std::optional<CassLine> line = ParseCassLine(lines[i]))
            answer.lines.push_back(std::move(*line));
        else
            ++answer.unreadable;
    }
    return answer;
}

// lines holds the answers and sent holds the kept copy of the export. The households are rewritten
// in one transaction.
CassWriteBack WriteBackCass(qel::db::Connection& connection, const std::vector<CassLine>& lines,
                            const std::vector<CassLine>& sent)
{
    using BlockKey = std::pair<qint32, QString>;
    // With duplicate key and type pairs, emplace keeps the first one.
    std::map<BlockKey, const CassLine*> sentLines;
    for (const CassLine& line : sent)
        sentLines.emplace(BlockKey{line.recNum, line.addType}, &line);
    // Answers are grouped per household, and each key goes into ids once, in the order it is first
    // seen.
    std::map<qint32, std::vector<const CassLine*>> byFamily;
    QVariantList ids;
    for (const CassLine& line : lines) {
        auto& ofFamily = byFamily[line.recNum];
        if (ofFamily.empty())
            ids << line.recNum;
        ofFamily.push_back(&line);
    }
    CassWriteBack counted;
    // With no answers, all counts stay zero and no transaction is opened.
    if (ids.isEmpty())
        return counted;
    // Key, name, then six fields per block: 20 fields in all.
    QStringList fields{FamilyIdField, FamilyNameField};
    for (const AddressBlock& block : AddressBlocks)
        fields << BlockFields(block);
    const qel::db::TableDef& table = *qel::core::schema::findTable(QStringLiteral("FamilyRecords"));
    int linesFound = 0;
    // Gets each locked row's values in fields order and returns the values to store, changed where
    // an answer applies.
    const auto writeBack = [&](const QVariantList& row) {
        QVariantList values = row;
        const auto ofFamily = byFamily.find(row[0].toInt());
        if (ofFamily == byFamily.end())
            return values;
        for (const CassLine* line : ofFamily->second) {
            // Counts answers whose household row was found; the remaining answers become noFamily.
            ++linesFound;
            const auto block = std::find_if(AddressBlocks.begin(), AddressBlocks.end(), [&](const AddressBlock& b) {
                return QString::fromLatin1(b.typeWord) == line->addType;
            });
            // The type matches no block's type word.
            if (block == AddressBlocks.end()) {
                ++counted.unknownType;
                continue;
            }
            const auto sentLine = sentLines.find({line->recNum, line->addType});
            // The kept export has no line for this household and block.
            if (sentLine == sentLines.end()) {
                ++counted.notSent;
                continue;
            }
            const CassLine& was = *sentLine->second;
            // Address 1, address 2, city, state, zip and delivery point follow the key and the
            // name per block.
            const int first = 2 + int(block - AddressBlocks.begin()) * 6;
            const BlockValues stored{row[first].toString(),     row[first + 1].toString(),
                                     row[first + 2].toString(), row[first + 3].toString(),
                                     row[first + 4].toString(), row[first + 5].toString()};
            // If the stored block would now send something different, it was edited after the
            // export. It is listed and left as it is.
            if (sentBack(stored) != BlockValues{was.address, {}, was.city, was.state, was.zip, was.deliveryPoint}) {
                counted.changedSinceExport << row[1].toString() + QLatin1Char(' ') + QString::fromLatin1(block->caption);
                continue;
            }
            bool changed = false;
            // An answer is taken only when it differs beyond case and plain letters.
            const auto take = [&](int field, const QString& answer, const QString& sentValue) {
                if (sameLetters(answer, sentValue))
                    return;
                values[field] = answer;
                changed = true;
            };
            // The answer goes to address1 when address2 is empty and to address2 otherwise. This
            // is the same choice sentBlock made when the block was sent.
            take(stored.address2.isEmpty() ? first : first + 1, line->address, was.address);
            take(first + 2, line->city, was.city);
            take(first + 3, line->state, was.state);
            take(first + 4, line->zip, was.zip);
            take(first + 5, line->deliveryPoint, was.deliveryPoint);
            ++(changed ? counted.changed : counted.unchanged);
        }
        return values;
    };
    // The households answered stay as read until the write is done: another desk's change waits
    // and is then made on what this one wrote.
    qel::db::Transaction work(connection);
    const qel::db::RowSet households(connection, table, Filter::where(FamilyIdField, Op::InList, ids));
    // The rows are locked before the rewrite, inside the transaction.
    households.lock();
    households.rewrite(fields, writeBack);
    work.commit();
    // Answers whose key matched no household row.
    counted.noFamily = int(lines.size()) - linesFound;
    return counted;
}

} // namespace qel::maintenance
