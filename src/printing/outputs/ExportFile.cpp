#include "printing/outputs/ExportFile.h"

#include "core/ProgramState.h"
#include "core/settings/TLocalPreferences.h"
#include "platform/text/Ansi.h"
#include "platform/text/SaveFile.h"
#include "platform/ui/Prompts.h"
#include "printing/outputs/PrintRunContext.h"

#include <QDir>
#include <QFileInfo>

using namespace qel::core;

namespace qel::printing {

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
    const QString filter = suffix == QLatin1String("csv") ? QStringLiteral("CSV files (*.csv *.CSV)")
                                                          : QStringLiteral("Text files (*.%1 *.%2)").arg(suffix, suffix.toUpper());
    const std::optional<QString> chosen = prompts.chooseSaveFile(title, StartFolder(), filter);
    if (!chosen)
        return std::nullopt;
    QString path = *chosen;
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
    failed_ = !file_.open(QIODevice::WriteOnly);
    return !failed_;
}

bool ExportFile::writeText(const QString& text)
{
    const qel::text::AnsiText encoded = qel::text::encodeAnsi(text);
    if (!failed_ && file_.write(encoded.bytes) != encoded.bytes.size())
        failed_ = true;
    return encoded.plainLetters;
}

void ExportFile::writeEntry(const QString& text)
{
    if (writeText(text))
        ++plainLetterEntries_;
}

void ExportFile::write(const QString& text)
{
    writeText(text);
}

bool ExportFile::commit()
{
    if (failed_) {
        file_.cancelWriting();
        file_.commit();
        return false;
    }
    failed_ = !qel::text::commitSaveFile(file_);
    return !failed_;
}

QString ExportFile::failureMessage() const
{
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
    run.Failure = file.failureMessage();
    qel::ui::prompts().error(run.Caption, *run.Failure);
}

void FinishExport(PrintRunContext& run, ExportFile& file)
{
    if (!file.commit())
        return FailExport(run, file);
    run.SavedFile = file.path();
    if (const int names = file.plainLetterEntries(); names > 0)
        qel::ui::prompts().information(
            run.Caption,
            QStringLiteral("%1 written into %2 in plain letters, such as \"Nguyen\" for \"Nguy\u1ec5n\": the "
                           "file's code page, Windows-1252, lacks some of the letters.")
                .arg(names == 1 ? QStringLiteral("1 name was") : QStringLiteral("%1 names were").arg(names),
                     QDir::toNativeSeparators(file.path())));
}

void UnaddressedNames::check(const PrintRunContext& run, const QString& name)
{
    if (!domesticColumns_ && !abroadColumn_)
        return;
    const bool written = run.DomesticAddress ? domesticColumns_ && !run.CurrentAddress.address1.isEmpty() : abroadColumn_;
    if (!written)
        names_ << name;
}

void UnaddressedNames::tell(const PrintRunContext& run) const
{
    if (names_.isEmpty() || run.SavedFile.isEmpty())
        return;
    QString text = QStringLiteral("%1 written into %2 without an address:\r%3")
                       .arg(names_.size() == 1 ? QStringLiteral("1 name was") : QStringLiteral("%1 names were").arg(names_.size()),
                            QDir::toNativeSeparators(run.SavedFile), names_.join(QLatin1Char('\r')));
    if (!abroadColumn_)
        text += QStringLiteral("\r\rAn address abroad is written in the column \"International Address\" when it is chosen.");
    qel::ui::prompts().information(run.Caption, text);
}

void WriteExport(PrintRunContext& run, const QString& header, const std::function<QString()>& record,
                 const QString& dialogTitle)
{
    const std::optional<QString> path = ExportFile::Choose(dialogTitle);
    if (!path)
        return ShowNoFileBegun(run);
    ExportFile file(*path);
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
        file.writeEntry(record());
    }
    run.ProgressToEnd();
    // An aborted export leaves no half file behind.
    if (!run.PrintRunActive)
        return;
    FinishExport(run, file);
}

} // namespace qel::printing
