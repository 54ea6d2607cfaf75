/*
 * Reads the bulk-mail presort's ADC table. FilePath picks the file in the work folder if one
 * exists there, else the one beside the application. Load reads it with a size cap, decodes it as
 * ANSI and hands the text to Parse, which fills a 1000-slot prefix array and a code-to-label hash.
 * Load also marks whether the raw bytes are the shipped file's. CodeOfZip and LabelLine answer
 * lookups against what Parse stored.
 */
#include "printing/presort/AdcTable.h"

#include "core/ProgramState.h"
#include "core/FileInFolder.h"
#include "platform/text/Ansi.h"
#include "platform/text/GuardedFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

using namespace qel::core;

namespace qel::printing {

namespace {

// The Postal Service's whole list is some thousand lines.
constexpr qel::text::FileKind TableFile{"ZIP-to-ADC table", 1024 * 1024};

// Only exactly three or five digits pass: "021" and "02138" do, "0213" does not.
bool isCode(const QString& word)
{
    static const QRegularExpression code(QStringLiteral("^(\\d{3}|\\d{5})$"));
    return code.match(word).hasMatch();
}

// Exactly three digits give 0 to 999, always a valid index into codes_; "010" gives 10, while "10"
// or "01a" give nothing.
std::optional<int> prefixOf(const QString& text)
{
    static const QRegularExpression prefix(QStringLiteral("^\\d{3}$"));
    if (!prefix.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// The build knows the shipped file by its SHA-256.
bool isShippedText(const QByteArray& bytes)
{
    // Any change to the bytes, even to line endings, makes this false.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() == QByteArrayLiteral(QEL_SHIPPED_ADC_SHA256);
}

} // namespace

std::optional<AdcTable> AdcTable::Parse(const QString& text, QString* error)
{
    // Accepts Windows, old Mac and Unix line endings alike.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    enum class Section { None, Prefixes, Labels } section = Section::None;
    AdcTable table;
    const QStringList lines = text.split(lineBreak);
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines.at(n).trimmed();
        // Blank and comment lines are skipped before any section check, so they may come before
        // the first header.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto refuse = [&](const QString& why) {
            // The line number is 1-based and only the first 60 characters of the trimmed line are
            // quoted.
            if (error)
                *error = QStringLiteral("Line %1 (\"%2\"): %3").arg(n + 1).arg(line.left(60), why);
            return std::nullopt;
        };
        // Headers match in any case and may repeat; each one switches the section for the lines
        // that follow.
        if (line.compare(QLatin1String("[Prefixes]"), Qt::CaseInsensitive) == 0) {
            section = Section::Prefixes;
            continue;
        }
        if (line.compare(QLatin1String("[Labels]"), Qt::CaseInsensitive) == 0) {
            section = Section::Labels;
            continue;
        }
        const QStringList words = line.split(blanks);
        switch (section) {
        case Section::None: return refuse(QStringLiteral("a table line before [Prefixes] or [Labels]."));
        case Section::Prefixes: {
            if (words.size() != 2 || !isCode(words.at(1)))
                return refuse(QStringLiteral("a prefix or a run of prefixes and one ADC code of 3 or 5 digits are expected."));
            const QStringList range = words.at(0).split(QLatin1Char('-'));
            const std::optional<int> first = prefixOf(range.value(0));
            const std::optional<int> last = range.size() == 2 ? prefixOf(range.at(1)) : first;
            // "010-017 010" gives first 10 and last 17, and eight slots get "010"; "017-010",
            // "010-" and "010-012-014" are refused.
            if (range.size() > 2 || !first || !last || *last < *first)
                return refuse(QStringLiteral("prefixes are three digits, a run is written as 010-017."));
            for (int prefix = *first; prefix <= *last; ++prefix)
                table.codes_[size_t(prefix)] = words.at(1);
            break;
        }
        case Section::Labels:
            if (words.size() < 2 || !isCode(words.last()))
                return refuse(QStringLiteral("a destination line ends in the ADC code it belongs to."));
            // The whole trimmed line is the label; a second line for the same code replaces the
            // first.
            table.lines_.insert(words.last(), line);
            break;
        }
    }
    // Text with only blanks and comments gives an empty table, not an error.
    return table;
}

QString AdcTable::FilePath()
{
    const QString name = QString::fromLatin1(FileName);
    // An empty work folder setting skips straight to the application's folder.
    const QString work = Program().SystemDir.str().isEmpty() ? QString() : FileInFolder(Program().SystemDir.str(), name);
    if (!work.isEmpty() && QFileInfo(work).isFile())
        return work;
    // The fallback path is returned even when no file is there; Load then reports the read
    // failure.
    return FileInFolder(QCoreApplication::applicationDirPath(), name);
}

std::optional<AdcTable> AdcTable::Load(QString* error)
{
    const QString path = FilePath();
    const qel::text::FileRead file = qel::text::readGuardedFile(path, TableFile);
    if (!file) {
        if (error)
            *error = file.message;
        return std::nullopt;
    }
    QString why;
    const QByteArray& bytes = file.bytes;
    std::optional<AdcTable> table = Parse(qel::text::fromAnsi(bytes), &why);
    // The shipped check looks at the raw bytes, before decoding.
    if (table)
        table->shipped_ = isShippedText(bytes);
    if (!table && error)
        *error = QStringLiteral("The ZIP-to-ADC table \"%1\" is damaged.\r%2").arg(path, why);
    return table;
}

std::optional<QString> AdcTable::CodeOfZip(const QString& zip) const
{
    // "02138-1234" looks up "021"; a ZIP shorter than three characters or not starting with digits
    // gives nothing, as does a prefix no line mapped.
    const std::optional<int> prefix = prefixOf(zip.left(3));
    if (!prefix || codes_[size_t(*prefix)].isEmpty())
        return std::nullopt;
    return codes_[size_t(*prefix)];
}

QString AdcTable::LabelLine(const QString& code) const
{
    return lines_.value(code, QStringLiteral("ADC ") + code);
}

int AdcTable::prefixCount() const
{
    // Counts the prefixes given a code, from 0 to 1000.
    return int(std::count_if(codes_.begin(), codes_.end(), [](const QString& code) { return !code.isEmpty(); }));
}

} // namespace qel::printing
