/*
 * Writes the export files of a print run through a QSaveFile, so the chosen file is replaced only
 * when commit succeeds. Choose finds the path, open starts the file, writeEntry and write add
 * ANSI-encoded text and keep the entries whose letters were written plainly, and commit or
 * FinishExport ends the file. A failed open or write sets failed_, and commit then discards what
 * was written. WriteExport runs this sequence over the run's rows, while UnaddressedNames gathers
 * names to report once the file is saved.
 */
#include "printing/outputs/ExportFile.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "members/envelopes/HouseholdAddress.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/Ansi.h"
#include "platform/text/SaveFile.h"
#include "platform/ui/Prompts.h"
#include "printing/outputs/PrintRunContext.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace qel::core;

namespace qel::printing {

// The merge path comes first, then the data path, and the first one that names an existing folder
// is used.
QString ExportFile::StartFolder()
{
    for (const QString& folder : {Program().GlobalLocalPreferences.MergePath(), Program().DataPath.str()})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QDir::homePath();
}

std::optional<QString> ExportFile::Choose(const QString& title, const QString& suffix)
{
    qel::ui::Prompts& prompts = qel::ui::prompts();
    // Any suffix other than csv, say "txt", gives the filter "Text files (*.txt *.TXT)".
    const QString filter = suffix == QLatin1String("csv") ? QStringLiteral("CSV files (*.csv *.CSV)")
                                                          : QStringLiteral("Text files (*.%1 *.%2)").arg(suffix, suffix.toUpper());
    const std::optional<QString> chosen = prompts.chooseSaveFile(title, StartFolder(), filter);
    if (!chosen)
        return std::nullopt;
    QString path = *chosen;
    // The overwrite question is asked only when the suffix is added here: "notes" becomes
    // "notes.txt", and the user is asked only if that file exists.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + suffix;
        if (QFileInfo::exists(path)
            && !prompts.askIrreversible(title,
                                        QStringLiteral("%1 already exists.\rDo you want to replace it?")
                                            .arg(QDir::toNativeSeparators(path)),
                                        qel::ui::MessageKind::Warning))
            return std::nullopt;
    }
    return path;
}

ExportFile::ExportFile(const QString& path) : file_(path) {}

bool ExportFile::open()
{
    // Each open resets failed_, and a failed open leaves it true, so writeText then writes
    // nothing.
    failed_ = !file_.open(QIODevice::WriteOnly);
    return !failed_;
}

bool ExportFile::writeText(const QString& text)
{
    const qel::text::AnsiText encoded = qel::text::encodeAnsi(text);
    // A short write counts as a failure too. Once failed_ is set the && skips the write, but the
    // text is still encoded and its plainLetters result is still returned.
    if (!failed_ && file_.write(encoded.bytes) != encoded.bytes.size())
        failed_ = true;
    return encoded.plainLetters;
}

void ExportFile::writeEntry(const ExportEntry& entry)
{
    // Only entries that needed plain letters are recorded, so plainLetterEntries_ holds just
    // those.
    if (!writeText(entry.text))
        return;
    const auto plain = [](const QString& text) { return qel::text::encodeAnsi(text).plainLetters; };
    PlainLetterEntry changed{entry.name, plain(entry.name), {}, false};
    // What the entry holds besides its name and address.
    QString rest = entry.text;
    for (const QString& value : entry.address) {
        for (const QString& line : qel::members::InternationalLines(value))
            if (plain(line))
                changed.addressLines << line;
        // Each address value is removed from the copy, and then each word of the name, so that
        // what is left is the rest of the entry's text.
        rest.remove(value);
    }
    // The pattern is static, so it is built once. It splits on runs of characters other than word
    // characters and apostrophes, so "O'Brien-Nguyễn" gives "O'Brien" and "Nguyễn".
    static const QRegularExpression betweenWords(QStringLiteral("[^\\w']+"), QRegularExpression::UseUnicodePropertiesOption);
    for (const QString& word : entry.name.split(betweenWords, Qt::SkipEmptyParts))
        rest.remove(word);
    // If neither the name nor any address line needed plain letters, the changed letters must lie
    // elsewhere, so otherValues is set even when the remainder shows none.
    changed.otherValues = plain(rest) || (!changed.nameChanged && changed.addressLines.isEmpty());
    plainLetterEntries_ << changed;
}

void ExportFile::write(const QString& text)
{
    writeText(text);
}

bool ExportFile::commit()
{
    // Writing is cancelled before commit, so the commit discards the temporary file and the chosen
    // file is left as it was.
    if (failed_) {
        file_.cancelWriting();
        file_.commit();
        return false;
    }
    // commitSaveFile's result sets failed_, so a failed commit is treated like a failed write.
    failed_ = !qel::text::commitSaveFile(file_);
    return !failed_;
}

QString ExportFile::failureMessage() const
{
    // The reason comes from the QSaveFile's last error text, whether that error came from open, a
    // write or commit.
    return QStringLiteral("The file %1 could not be written: %2\rAny file of that name was left as it was.")
        .arg(QDir::toNativeSeparators(file_.fileName()), file_.errorString());
}

void ShowNoFileBegun(PrintRunContext& run)
{
    run.display().setStatusText(QStringLiteral(" Printing Status"));
    run.display().setCountText(QStringLiteral(" Idle"));
}

void FailExport(PrintRunContext& run, const ExportFile& file)
{
    // Failure is stored on the run before the user sees the error, so the run ends marked as
    // failed.
    run.Failure = file.failureMessage();
    qel::ui::prompts().error(run.Caption, *run.Failure);
}

void FinishExport(PrintRunContext& run, ExportFile& file)
{
    if (!file.commit())
        return FailExport(run, file);
    // SavedFile is set only after a successful commit, and UnaddressedNames::tell stays silent
    // while it is empty.
    run.SavedFile = file.path();
    if (!file.plainLetterEntries().isEmpty())
        qel::ui::prompts().information(run.Caption, PlainLettersMessage(file.path(), file.plainLetterEntries()));
    // Whom the run names as left out (a person whose household record is missing).
    if (const QStringList noted = run.canvas().namesNoted(); !noted.isEmpty())
        qel::ui::prompts().warning(run.Caption, noted.join(QLatin1Char('\r')));
}

QString PlainLettersMessage(const QString& path, const QList<PlainLetterEntry>& entries)
{
    const auto quoted = [](const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    const auto changedTo = [&quoted](const QString& text) {
        // Each value is shown in quotes, then " as ", then what its encoded bytes decode back to,
        // which is what the file holds.
        return quoted(text) + QStringLiteral(" as ") + quoted(qel::text::fromAnsi(qel::text::encodeAnsi(text).bytes));
    };
    QStringList lines;
    int withAddress = 0;
    for (const PlainLetterEntry& e : entries) {
        // A name is quoted with its changed form only when the name itself changed; otherwise it
        // appears bare.
        QString line = e.nameChanged ? changedTo(e.name) : e.name;
        if (!e.addressLines.isEmpty()) {
            ++withAddress;
            QStringList changed;
            for (const QString& address : e.addressLines)
                changed << changedTo(address);
            line += (e.addressLines.size() == 1 ? QStringLiteral(", with the address line ")
                                                : QStringLiteral(", with the address lines "))
                    + changed.join(QStringLiteral(", "));
        }
        if (e.otherValues)
            line += QStringLiteral(", with other values");
        lines << line;
    }
    const int count = int(entries.size());
    // With 3 entries of which 1 has address lines, the text reads "3 names were written ... lacks
    // some of their letters, the address lines of 1 of them too:" followed by one line per entry.
    QString text = QStringLiteral("%1 written into %2 in plain letters, for its code page, Windows-1252, lacks some "
                                  "of %3 letters")
                       .arg(count == 1 ? QStringLiteral("1 name was") : QStringLiteral("%1 names were").arg(count),
                            QDir::toNativeSeparators(path), count == 1 ? QStringLiteral("its") : QStringLiteral("their"));
    if (withAddress > 0)
        text += withAddress == count ? (count == 1 ? QStringLiteral(", its address lines too")
                                                   : QStringLiteral(", their address lines too"))
                                     : QStringLiteral(", the address lines of %1 of them too").arg(withAddress);
    return text + QStringLiteral(":\r") + lines.join(QLatin1Char('\r'));
}

void UnaddressedNames::check(const PrintRunContext& run, const QString& name)
{
    // Nothing is noted when neither a home nor an abroad address column is chosen.
    if (!domesticColumns_ && !abroadColumn_)
        return;
    // A home address counts as written only if the home columns are chosen and address1 is not
    // empty; an address abroad counts as written if the abroad column is chosen.
    const bool written = run.DomesticAddress ? domesticColumns_ && !run.CurrentAddress.address1.isEmpty() : abroadColumn_;
    if (!written)
        names_ << name;
    else if (const auto country = run.CurrentCountryLine(); country && !countryColumn_)
        withoutCountry_ << QStringLiteral("%1 (%2)").arg(name, *country);
}

void UnaddressedNames::tell(const PrintRunContext& run) const
{
    // The method stays silent when nothing was noted or when no file was saved, such as after a
    // failed commit.
    if ((names_.isEmpty() && withoutCountry_.isEmpty()) || run.SavedFile.isEmpty())
        return;
    QStringList told;
    if (!names_.isEmpty()) {
        told << QStringLiteral("%1 written into %2 without an address:\r%3")
                    .arg(names_.size() == 1 ? QStringLiteral("1 name was") : QStringLiteral("%1 names were").arg(names_.size()),
                         QDir::toNativeSeparators(run.SavedFile), names_.join(QLatin1Char('\r')));
        if (!abroadColumn_)
            told << QStringLiteral("An address abroad is written in the column \"International Address\" when it is chosen.");
    }
    if (!withoutCountry_.isEmpty())
        told << WithoutCountryMessage(run.SavedFile, QStringLiteral("name"), withoutCountry_,
                                      QStringLiteral("The country is written when %1 is chosen.").arg(countryChoice_));
    // The sections are separated by blank lines.
    qel::ui::prompts().information(run.Caption, told.join(QStringLiteral("\r\r")));
}

QString WithoutCountryMessage(const QString& path, const QString& kind, const QStringList& entries, const QString& why)
{
    // For example, kind "household" with 2 entries gives "2 households were".
    const QString count = entries.size() == 1 ? QStringLiteral("1 %1 was").arg(kind)
                                              : QStringLiteral("%1 %2s were").arg(entries.size()).arg(kind);
    return QStringLiteral("%1 written into %2 with an address abroad but without its country, so that its lines read "
                          "as an address at home:\r%3\r\r%4")
        .arg(count, QDir::toNativeSeparators(path), entries.join(QLatin1Char('\r')), why);
}

void WriteExport(PrintRunContext& run, const QString& header, const std::function<ExportEntry()>& record,
                 const QString& dialogTitle)
{
    const std::optional<QString> path = ExportFile::Choose(dialogTitle);
    if (!path)
        return ShowNoFileBegun(run);
    ExportFile file(*path);
    // A failed open ends the run before any couple collection or counting.
    if (!file.open())
        return FailExport(run, file);
    if (run.OneEntryPerCouple)
        run.CollectCoupleFamilies();
    run.ResetNamesPrinted();
    file.write(header);
    for (run.First(); run.Continues(); run.Next()) {
        run.RowScanned();
        if (!run.NamePassesFilters() || !run.PassesCoupleRule())
            continue;
        run.CountName();
        // record is called once for each counted row, while the run is on that row.
        file.writeEntry(record());
    }
    run.ProgressToEnd();
    // An aborted export leaves no half file behind.
    if (!run.PrintRunActive)
        return;
    FinishExport(run, file);
}

} // namespace qel::printing
