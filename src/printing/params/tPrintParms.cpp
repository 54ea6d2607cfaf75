#include "printing/params/tPrintParms.h"

#include "core/Core.h"

#include <QDir>
#include <QRegularExpression>

#include <stdexcept>

using namespace qel::core;

tPrintParms PrintParms;

tPrintParms::tPrintParms() : r_(RecordSize) {}

int tPrintParms::checked(int i, int count)
{
    if (i < 0 || i >= count)
        throw std::out_of_range("tPrintParms: list index out of range");
    return i;
}

void tPrintParms::SetDefaults()
{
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
    if (name.isEmpty() || name.compare(QLatin1String(DefaultFileName), Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(DefaultFileName);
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
    return LoadParmsRecord(r_, QDir(folder).filePath(*title));
}

tPrintParms::SaveResult tPrintParms::Save(const QString& folder, const QString& name) const
{
    const auto title = FileTitleFor(name);
    if (!title)
        return {false, badNameMessage(name)};
    return SaveParmsRecord(r_, QDir(folder).filePath(*title));
}

std::optional<double> tPrintParms::TabSpaceOfFormat(int format) const
{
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
    return parms.Load(DataPath, name);
}

tPrintParms::SaveResult SavePrintParms(const tPrintParms& parms, const QString& name)
{
    return parms.Save(DataPath, name);
}
