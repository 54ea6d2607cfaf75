/*
 * Reads, queries and rewrites INI text kept as an ordered list of sections, each an ordered list
 * of key/value pairs. parse decodes the bytes and builds that list. read and writeSection wrap it
 * with the guarded file calls, and bytes() turns it back into UTF-8 text with CRLF line ends.
 * Lookups compare names without regard to case by a linear scan, while parse uses hash indexes of
 * case-folded names. writeSection reads the whole file, swaps one section and replaces the file
 * whole.
 */
#include "platform/text/IniFile.h"

#include "platform/text/PlainText.h"

#include <QHash>
#include <QUrl>

#include <algorithm>

namespace qel::text {

namespace {

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value is one line of the file.
QString oneLine(QString text)
{
    // Turning line breaks into blanks keeps a name or value holding one from splitting into lines
    // that would read back as other entries: "a\nb" is written as "a b".
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Files written before kept blanks and other signs of a section's name as "%20"-style escapes;
// a name of ours holds no "%", so those layouts still read back.
QString sectionName(QStringView written)
{
    if (!written.contains(QLatin1Char('%')))
        return written.toString();
    return QUrl::fromPercentEncoding(written.toUtf8());
}

} // namespace

IniFile IniFile::parse(const QByteArray& bytes)
{
    // Names are looked up by their folded form, so that a file of many keys reads in linear time.
    IniFile ini;
    QHash<QString, size_t> sectionIndex;
    std::vector<QHash<QString, size_t>> keyIndex;
    Section* current = nullptr;
    QHash<QString, size_t>* currentKeys = nullptr;
    const QString text = decodePlainText(bytes);
    // Splitting on LF alone and then trimming also drops the CR of CRLF line ends.
    for (const QStringView raw : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = sectionName(line.mid(1, line.size() - 2).trimmed());
            const QString folded = name.toCaseFolded();
            // A repeated header, in any case, resumes the first section of that name and keeps its
            // first spelling; the keys that follow join its entries.
            if (!sectionIndex.contains(folded)) {
                sectionIndex.insert(folded, ini.sections_.size());
                ini.sections_.push_back(Section{name, {}});
                keyIndex.emplace_back();
            }
            const size_t index = sectionIndex.value(folded);
            // The pointers are taken again after each header, since push_back may move the
            // vectors' elements; nothing is added to either vector between headers.
            current = &ini.sections_[index];
            currentKeys = &keyIndex[index];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines before any header are skipped, and so are lines with no '=' (index -1) or an empty
        // key (index 0).
        if (!current || equals <= 0)
            continue;
        QString key = line.left(equals).trimmed().toString();
        QString value = line.mid(equals + 1).trimmed().toString();
        const QString folded = key.toCaseFolded();
        // A repeated key keeps its first place and spelling but takes the later value: "A=1" then
        // "a=2" gives one entry "A=2".
        if (const auto entry = currentKeys->constFind(folded); entry != currentKeys->constEnd()) {
            current->entries[entry.value()].second = std::move(value);
        } else {
            currentKeys->insert(folded, current->entries.size());
            current->entries.emplace_back(std::move(key), std::move(value));
        }
    }
    return ini;
}

IniFile IniFile::read(const QString& path, const FileKind& kind, QString* problem)
{
    const FileRead file = readGuardedFile(path, kind);
    // A missing file is no problem; it gives an empty IniFile just as a refused one does.
    if (!file.missing() && !file && problem)
        *problem = file.message;
    return file ? parse(file.bytes) : IniFile();
}

QByteArray IniFile::bytes() const
{
    QString text;
    for (const Section& section : sections_) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += QLatin1Char('[') + oneLine(section.name) + QStringLiteral("]\r\n");
        for (const auto& [key, value] : section.entries)
            text += oneLine(key) + QLatin1Char('=') + oneLine(value) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

const IniFile::Section* IniFile::find(const QString& section) const
{
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const Section& s) { return same(s.name, section); });
    return found == sections_.end() ? nullptr : &*found;
}

const IniFile::Entries& IniFile::entries(const QString& section) const
{
    // A static empty list, so that the returned reference stays valid.
    static const Entries none;
    const Section* found = find(section);
    return found ? found->entries : none;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    if (const Section* found = find(section))
        for (const auto& [name, value] : found->entries)
            if (same(name, key))
                return value;
    return fallback;
}

int IniFile::number(const QString& section, const QString& key, int fallback) const
{
    bool ok = false;
    // A missing key gives an empty text, which fails toInt, so the fallback is returned; so is a
    // value such as "12abc".
    const int n = value(section, key).toInt(&ok);
    return ok ? n : fallback;
}

void IniFile::setSection(const QString& section, const Entries& entries)
{
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const Section& s) { return same(s.name, section); });
    if (entries.empty()) {
        if (found != sections_.end())
            sections_.erase(found);
    } else if (found == sections_.end()) {
        // A new section goes last under the given spelling, while an existing one keeps its old
        // name.
        sections_.push_back(Section{section, entries});
    } else {
        found->entries = entries;
    }
}

std::optional<QString> IniFile::writeSection(const QString& path, const FileKind& kind, const QString& section,
                                             const Entries& entries)
{
    const FileRead file = readGuardedFile(path, kind);
    // Any other refusal (too large, not regular, unreadable) returns before writing, so that file
    // is not overwritten. A link is replaced by a file holding only this section, since its target
    // is never read.
    if (!file && !file.missing() && file.refusal != FileRefusal::Link)
        return file.message;
    IniFile ini = file ? parse(file.bytes) : IniFile();
    ini.setSection(section, entries);
    return replaceGuardedFile(path, ini.bytes(), kind);
}

} // namespace qel::text
