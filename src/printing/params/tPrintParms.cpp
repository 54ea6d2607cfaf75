#include "printing/params/tPrintParms.h"

#include "core/ProgramState.h"
#include "core/users/SharedSettingsRights.h"
#include "core/users/SharedSettingsRights.h"

#include <QDir>
#include <QRegularExpression>

#include <array>
#include <stdexcept>

using namespace qel::core;

namespace qel::printing {

namespace {

using qel::text::FieldRange;

// What the window and its dialogs can store in each value; anything else is damage.
constexpr FieldRange PrintParmsRanges[] = {
    FieldRange::int16(0, 0, 25),  // output form
    FieldRange::int16(2, 0, 2),   // sort order
    FieldRange::int16(4, 0, 3),   // case
    FieldRange::int16(6, 0, 3),   // address priority
    FieldRange::int16(8, 0, 2),   // area codes
    FieldRange::flag(10), FieldRange::flag(11), FieldRange::flag(12), FieldRange::flag(13), FieldRange::flag(14),
    FieldRange::flag(15), FieldRange::flag(16), FieldRange::flag(17), FieldRange::flag(18), FieldRange::flag(19),
    FieldRange::flag(21), FieldRange::flag(22),
    FieldRange::int16(24, 0, 2),  // postcard size
    FieldRange::int16(26, 0, 2),  // postcard feed
    // Merge fields and electronic-directory lists.
    FieldRange::flag(28), FieldRange::flag(29), FieldRange::flag(30), FieldRange::flag(31), FieldRange::flag(32),
    FieldRange::flag(33), FieldRange::flag(34), FieldRange::flag(35), FieldRange::flag(36), FieldRange::flag(37),
    FieldRange::flag(38), FieldRange::flag(39), FieldRange::flag(40), FieldRange::flag(41), FieldRange::flag(42),
    FieldRange::flag(43), FieldRange::flag(44), FieldRange::flag(45),
    FieldRange::byte(46, 0, 2),   // destination
    FieldRange::byte(47, 0, 2),   // label type
    FieldRange::byte(48, 0, 1),   // postcard style
    FieldRange::byte(49, 0, 1),   // envelope feed
    // Full-information choices.
    FieldRange::flag(50), FieldRange::flag(51), FieldRange::flag(52), FieldRange::flag(53), FieldRange::flag(54),
    FieldRange::flag(55), FieldRange::flag(56), FieldRange::flag(57), FieldRange::flag(58), FieldRange::flag(59),
    FieldRange::byte(61, 0, 3),   // visitation report
    FieldRange::byte(62, 0, 2),   // visitation names
    FieldRange::byte(63, 0, 9),   // date field
    FieldRange::byte(64, 0, 3),   // date format
    FieldRange::flag(65),
    FieldRange::byte(66, 0, 1),   // phone set
    FieldRange::flag(67),
    FieldRange::byte(68, 0, 2),   // e-mail names
    FieldRange::int16(102, 0, 72), // font size in points; 0 is none chosen
    FieldRange::byte(159, 0, 3),  // rotary stock
    FieldRange::int16(160, 0, 8), // directory format
    FieldRange::real(168, 0, 8), FieldRange::real(176, 0, 8), FieldRange::real(184, 0, 8), // tab spaces (inches)
    FieldRange::flag(192), FieldRange::flag(193), FieldRange::flag(194), FieldRange::flag(195), FieldRange::flag(196),
    FieldRange::byte(197, 0, 1),  // home phone position
    FieldRange::byte(198, 0, 1),  // dependants
    FieldRange::flag(199), FieldRange::flag(200), FieldRange::flag(201),
    FieldRange::byte(202, 0, 2),  // name choice
    FieldRange::flag(203),
    FieldRange::byte(204, 0, 4),  // couple separator
    FieldRange::byte(205, 0, 3),  // title separator
    FieldRange::int16(206, 0, 5), // blank lines between
    // Margins (inches): none beyond the longest side of the paper.
    FieldRange::real(2008, 0, 11), FieldRange::real(2016, 0, 11), FieldRange::real(2024, 0, 11),
    FieldRange::real(2032, 0, 11),
    FieldRange::byte(2040, 0, 1), // orientation
    FieldRange::int32(2044, 0, 2), // columns; 0 from a record older than the choice
    FieldRange::flag(2048),
    FieldRange::byte(2049, 0, 3), FieldRange::byte(2050, 0, 3), // page numbers
};

// The choices as the window and its dialogs name them.
const QList<qel::text::RecordField>& printParmsFields()
{
    using qel::text::RecordField;
    static const QList<RecordField> captioned = [] {
        QList<RecordField> f{
            RecordField::int16(0, QStringLiteral("Output form")),
            RecordField::int16(2, QStringLiteral("Sort order")),
            RecordField::int16(4, QStringLiteral("Case")),
            RecordField::int16(6, QStringLiteral("Address priority")),
            RecordField::int16(8, QStringLiteral("Area codes")),
            RecordField::flag(10, QStringLiteral("Bulk mail")),
            RecordField::flag(11, QStringLiteral("One label per husband/wife")),
            RecordField::flag(12, QStringLiteral("Postcard return address")),
            RecordField::flag(13, QStringLiteral("Envelope return address")),
            RecordField::flag(14, QStringLiteral("Use Titles")),
            RecordField::flag(15, QStringLiteral("Invert Name")),
            RecordField::flag(16, QStringLiteral("Include Spouse")),
            RecordField::flag(17, QStringLiteral("Include names with no address")),
            RecordField::flag(18, QStringLiteral("Use Label field info if available")),
            RecordField::flag(19, QStringLiteral("Address e-mail if available")),
            RecordField::flag(21, QStringLiteral("Print Today's Date")),
            RecordField::flag(22, QStringLiteral("Print Totals")),
            RecordField::int16(24, QStringLiteral("Postcard stock")),
            RecordField::int16(26, QStringLiteral("Postcard feed")),
            RecordField::byte(46, QStringLiteral("Destination")),
            RecordField::byte(47, QStringLiteral("Label type")),
            RecordField::byte(48, QStringLiteral("Postcard style")),
            RecordField::byte(49, QStringLiteral("Envelope feed")),
            RecordField::byte(61, QStringLiteral("Visitation report")),
            RecordField::byte(62, QStringLiteral("Visitation names")),
            RecordField::byte(63, QStringLiteral("Date to print")),
            RecordField::byte(64, QStringLiteral("Date format")),
            RecordField::flag(65, QStringLiteral("Mask blank dates")),
            RecordField::byte(66, QStringLiteral("Phone set")),
            RecordField::flag(67, QStringLiteral("Include e-mail")),
            RecordField::byte(68, QStringLiteral("E-mail names")),
            RecordField::text(70, 30, QStringLiteral("Font")),
            RecordField::int16(102, QStringLiteral("Font size")),
            RecordField::byte(159, QStringLiteral("Rotary stock")),
            RecordField::int16(160, QStringLiteral("Directory format")),
            RecordField::real(168, QStringLiteral("Tab space (inches) of the first directory format")),
            RecordField::real(176, QStringLiteral("Tab space (inches) of the second and third directory formats")),
            RecordField::real(184, QStringLiteral("Tab space (inches) of the fourth directory format")),
            RecordField::byte(197, QStringLiteral("Home phone position")),
            RecordField::byte(198, QStringLiteral("Dependants")),
            RecordField::flag(199, QStringLiteral("Directory e-mail")),
            RecordField::flag(200, QStringLiteral("Override phone confidentiality")),
            RecordField::flag(201, QStringLiteral("Last name in bold")),
            RecordField::byte(202, QStringLiteral("Name choice")),
            RecordField::flag(203, QStringLiteral("Use suffix")),
            RecordField::byte(204, QStringLiteral("Couples")),
            RecordField::byte(205, QStringLiteral("Titles")),
            RecordField::int16(206, QStringLiteral("Blank lines between")),
            RecordField::real(2008, QStringLiteral("Top margin")),
            RecordField::real(2016, QStringLiteral("Bottom margin")),
            RecordField::real(2024, QStringLiteral("Left margin")),
            RecordField::real(2032, QStringLiteral("Right margin")),
            RecordField::byte(2040, QStringLiteral("Orientation")),
            RecordField::int32(2044, QStringLiteral("Columns")),
            RecordField::flag(2048, QStringLiteral("New page for each letter")),
            RecordField::byte(2049, QStringLiteral("Odd page numbers")),
            RecordField::byte(2050, QStringLiteral("Even page numbers")),
        };
        const std::array<const char*, tPrintParms::MergeFieldCount> merge{
            "Title", "First Name", "Goes By", "Middle Name", "Last Name", "Suffix", "Address",
            "City", "State", "Zip", "Home Phone", "Birth", "Anniversary", "International Address"};
        for (int i = 0; i < tPrintParms::MergeFieldCount; ++i)
            f << RecordField::flag(tPrintParms::mergeFieldOffset(i),
                                   QStringLiteral("Mail-merge field %1").arg(QLatin1String(merge[size_t(i)])));
        const char* const lists[] = {"Offices", "Talents", "Activities", "User 1", "User 2"};
        for (int i = 0; i < tPrintParms::EDirListCount; ++i)
            f << RecordField::flag(41 + i, QStringLiteral("Electronic directory list %1").arg(QLatin1String(lists[i])));
        const char* const fullInfo[] = {"Church Offices", "Talents", "Activities", "User 1 Menu", "User 2 Menu",
                                        "Comments for individuals", "Comments for family", "Individual print",
                                        "Family print", "One individual/family per page"};
        for (int i = 0; i < tPrintParms::FullInfoOptionCount; ++i)
            f << RecordField::flag(50 + i, QStringLiteral("Full information: %1").arg(QLatin1String(fullInfo[i])));
        const char* const phones[] = {"work", "fax", "cell", "pager", "other"};
        for (int i = 0; i < tPrintParms::DirectoryPhoneCount; ++i)
            f << RecordField::flag(192 + i, QStringLiteral("Directory %1 phone").arg(QLatin1String(phones[i])));
        for (int i = 0; i < tPrintParms::MemStatMarkerCount; ++i)
            f << RecordField::text(208 + 6 * i, 5, QStringLiteral("Status marker %1").arg(i + 1));
        return f;
    }();
    return captioned;
}

} // namespace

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
    tPrintParms defaults;
    defaults.SetDefaults();
    const LoadResult loaded = LoadParmsRecord(r_, QDir(folder).filePath(*title), PrintParmsRanges, &defaults.r_);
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
    const auto shown = shown_.find(title->toUpper());
    const SaveResult saved = SaveParmsRecord(shown == shown_.end() ? nullptr : &shown->second, r_,
                                             QDir(folder.path).filePath(*title), printParmsFields(), folder.mayChange);
    if (saved.ok || saved.refused)
        shown_.insert_or_assign(title->toUpper(), r_);
    return saved;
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
    return parms.Load(Program().DataPath, name);
}

tPrintParms::SaveResult SavePrintParms(tPrintParms& parms, const QString& name)
{
    return parms.Save(SharedSettingsFolder(), name);
}

} // namespace qel::printing
