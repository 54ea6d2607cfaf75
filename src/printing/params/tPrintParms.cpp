/*
 * Holds the print-names choices as one fixed-size record and moves it to and from its parameter
 * file. Every stored name passes FileTitleFor before a path is built. Load and Save share shown_,
 * the record last seen whole per file, keyed by upper-case name. Load sets it only on a clean
 * whole read and drops it otherwise. Save passes it as the base of the write, so only changed
 * choices overwrite the file.
 */
#include "printing/params/tPrintParms.h"

#include "core/ProgramState.h"
#include "core/users/SharedSettingsRights.h"

#include <QDir>
#include <QRegularExpression>

using namespace qel::core;

namespace qel::printing {

tPrintParms::tPrintParms() : r_(RecordSize) {}

bool tPrintParms::MergeField(int i) const
{
    // Index i runs through MergeFieldRuns as one list: 0 to 12 are the first run, and 13 is
    // International Address at its later offset.
    const auto box = qel::text::ElementOf<qel::text::FieldType::Flag>(MergeFieldRuns, i);
    return r_.flag(box.field, box.element);
}

void tPrintParms::setMergeField(int i, bool v)
{
    const auto box = qel::text::ElementOf<qel::text::FieldType::Flag>(MergeFieldRuns, i);
    r_.setFlag(box.field, v, box.element);
}

void tPrintParms::SetDefaults()
{
    // Zeroing first makes every choice not set below 0.
    r_.clear();
    setOneLabelPerCouple(true);
    setPostcardReturnAddress(true);
    setUseLabelText(true);
    setPrintDate(true);
    setPrintTotals(true);
    // Title, First Name, Goes By, Last Name, Address, City, State, Zip.
    for (int i : {0, 1, 2, 4, 6, 7, 8, 9})
        setMergeField(i, true);
    setLabelType(1);
    setEnvelopeFeed(1);
    setFullInfoOption(8, true);  // family print
    setFullInfoOption(9, true);  // one per page
    setVisitationNames(1);
    setDateFormat(3);
    setEMailNames(1);
    setFontName(QStringLiteral("Times New Roman"));
    setFontSize(12);
    setTabSpaceA(0.85);
    setTabSpaceB(0.25);
    setTabSpaceC(0.25);
    setDirectoryPhone(0, true);
    setDirIncludeEMail(true);
    setLinesBetween(1);
    setMarginTop(0.5);
    setMarginBottom(0.5);
    setMarginLeft(0.5);
    setMarginRight(0.5);
    setColumns(1);
}

QString tPrintParms::MacroFileName(int macroId)
{
    return QStringLiteral("PrintNamesPrintParamsMacro%1.ZRV").arg(macroId);
}

std::optional<QString> tPrintParms::FileTitleFor(const QString& name)
{
    // Empty, or the default name in any casing, gives the default title in its own casing.
    if (name.isEmpty() || name.compare(QLatin1String(DefaultFileName), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(DefaultFileName);
    // The pattern is anchored and digits-only, so no separator or dot-dot can reach the joined
    // path.
    static const QRegularExpression macroName(
        QStringLiteral("^PrintNamesPrintParamsMacro[0-9]{1,10}\\.ZRV$"),
        QRegularExpression::CaseInsensitiveOption);
    if (macroName.match(name).hasMatch())
        return name;
    return std::nullopt;
}

static QString badNameMessage(const QString& name)
{
    return QStringLiteral("\"%1\" is not the name of a print parameter file.").arg(name);
}

tPrintParms::LoadResult tPrintParms::Load(const QString& folder, const QString& name)
{
    const auto title = FileTitleFor(name);
    if (!title)
        return {LoadOutcome::BadName, badNameMessage(name)};
    tPrintParms defaults;
    defaults.SetDefaults();
    const LoadResult loaded = LoadParmsRecord(r_, QDir(folder).filePath(*title),
                                             qel::text::RangesOf<PrintParmsLayout>(), &defaults.r_);
    // Only a load with no message counts as read whole; otherwise the baseline is dropped, so the
    // next Save writes the whole record.
    if (loaded.loaded() && loaded.message.isEmpty())
        shown_.insert_or_assign(title->toUpper(), r_);
    else
        shown_.erase(title->toUpper());
    return loaded;
}

tPrintParms::SaveResult tPrintParms::Save(const SharedFolder& folder, const QString& name)
{
    const auto title = FileTitleFor(name);
    if (!title)
        return {false, badNameMessage(name)};
    // The upper-case key matches FileTitleFor's case-insensitive test, so
    // "printnamesprintparamsmacro3.zrv" and "PrintNamesPrintParamsMacro3.ZRV" share one baseline;
    // none found means a whole write.
    const auto shown = shown_.find(title->toUpper());
    const SaveResult saved = SaveParmsRecord(shown == shown_.end() ? nullptr : &shown->second, r_,
                                             QDir(folder.path).filePath(*title),
                                             qel::text::CaptionedFieldsOf<PrintParmsLayout>(), folder.mayChange);
    // r_ becomes the new baseline after a write or a refusal, and an error keeps the old one.
    if (saved.ok || saved.refused)
        shown_.insert_or_assign(title->toUpper(), r_);
    return saved;
}

std::optional<double> tPrintParms::TabSpaceOfFormat(int format) const
{
    // Formats 1 and 2 share TabSpaceB; 4 through 8, though valid directory formats, have no tab
    // space.
    switch (format) {
    case 0: return TabSpaceA();
    case 1:
    case 2: return TabSpaceB();
    case 3: return TabSpaceC();
    default: return std::nullopt;
    }
}

bool tPrintParms::setTabSpaceOfFormat(int format, double v)
{
    switch (format) {
    case 0: setTabSpaceA(v); return true;
    case 1:
    case 2: setTabSpaceB(v); return true;
    case 3: setTabSpaceC(v); return true;
    default: return false;
    }
}

tPrintParms::LoadResult LoadPrintParms(tPrintParms& parms, const QString& name)
{
    return parms.Load(Program().DataPath, name);
}

tPrintParms::SaveResult SavePrintParms(tPrintParms& parms, const QString& name)
{
    // Saves go through the shared settings folder, whose mayChange flag reaches the record writer.
    return parms.Save(SharedSettingsFolder(), name);
}

} // namespace qel::printing
