/*
 * These functions print the places printouts on a ReportCanvas: a filled-in reservation form for
 * one stored reservation, a blank request form, a list of the reservations that match a place,
 * group and date range, and a list of every place with its terms and blackout times. Each printout
 * begins with frame, which sets the font, the margins and the four tab stops that every tabbed
 * label and value line relies on. The two forms reserve the bottom of the page and end with
 * footer, which prints at FooterTop. Each queried record is wrapped in a StoredRow, which reads
 * fields by name as trimmed text, flags, money, dates or times. Notes flow across pages, and
 * several places force a new page when fewer than a set number of lines remain.
 */
#include "modules/places/PlacesPrintouts.h"

#include "modules/places/PlacesRules.h"
#include "core/settings/tChurchInfo.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/Select.h"
#include "platform/report/MemoBuffer.h"
#include "platform/report/ReportCanvas.h"
#include "platform/text/ShortDate.h"
#include "members/envelopes/HouseholdAddress.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qel::modules {

using report::ReportCanvas;
using report::TabStop;

namespace {

// These blanks are printed where a date is to be written in by hand, for example a key pickup date
// that was never stored.
const QString Blanks = QStringLiteral("____ / ____ / ____");
constexpr double Centre = 4.25;

// One stored row read by field name, in the forms the printouts show.
class StoredRow {
public:
    // The record is copied out of the query when the row is built, so the row stays readable after
    // the query moves on. PrintListOfPlaces relies on this when it keeps rows in a vector.
    explicit StoredRow(const QSqlQuery& query) : record_(query.record()) {}
    QString text(const char* field) const
    {
        const QVariant value = record_.value(QString::fromLatin1(field));
        // A null field reads as an empty string. Any other value is trimmed, so a field holding
        // only spaces also reads as empty.
        return value.isNull() ? QString() : value.toString().trimmed();
    }
    // A null or zero field gives false, and any other whole number gives true.
    bool flag(const char* field) const { return record_.value(QString::fromLatin1(field)).toInt() != 0; }
    QVariant value(const char* field) const { return record_.value(QString::fromLatin1(field)); }
    bool isEmpty(const char* field) const { return value(field).isNull(); }
    QString money(const char* field) const
    {
        const QVariant raw = record_.value(QString::fromLatin1(field));
        // A null amount gives empty text, which callers such as orNone treat as "not set". A
        // stored zero is still formatted as currency, so it does not count as empty.
        return raw.isNull() ? QString() : db::Currency::fromRaw(raw.toLongLong()).toCurrencyText();
    }
    // The text must be an ISO date such as 2024-03-05. Empty or other text gives an invalid QDate,
    // which callers test with isValid.
    QDate date(const char* field) const { return QDate::fromString(text(field), Qt::ISODate); }
    QTime time(const char* field) const { return QTime::fromString(text(field), QStringLiteral("HH:mm:ss")); }
    QString times() const { return StartAndEndTimes(time("Start Time"), time("End Time")); }

private:
    QSqlRecord record_;
};

// The forms keep the room of the church footer free below their text.
constexpr double FooterTop = 9.75;
constexpr double PageHeight = 11.0;

void frame(ReportCanvas& canvas, double firstWidth, bool footer)
{
    canvas.setFont(QStringLiteral("Times New Roman"), 16);
    canvas.setBold(true);
    // The second margin is 1.25 (11 − 9.75) when the page carries a footer and 0.5 when it does
    // not. The other three margins are always 0.65.
    canvas.setMargins(0.65, footer ? PageHeight - FooterTop : 0.5, 0.65, 0.65);
    canvas.clearTabs();
    // The first tab stop sits at 0.65 and takes the caller's width (1.65 or 1.75). The three stops
    // that follow it have widths 3.25, 1.25 and 2.75.
    canvas.addTab(TabStop::at(0.65, firstWidth));
    for (const double width : {3.25, 1.25, 2.75})
        canvas.addTab(TabStop::following(width));
    canvas.home();
}

// A label in bold and its value in normal weight, on one line.
void labelled(ReportCanvas& canvas, const QString& label, const QString& value)
{
    canvas.setBold(true);
    canvas.print(label);
    canvas.setBold(false);
    canvas.println(value);
}

void heading(ReportCanvas& canvas, const core::tChurchInfo& church, const QString& title)
{
    canvas.setBold(true);
    // printCenter does not move down a line, so each centred line here is followed by newLine. The
    // font drops to 12 only after the bold 16-point heading has been printed.
    canvas.printCenter(Centre, church.ChurchName());
    canvas.newLine();
    canvas.printCenter(Centre, title);
    canvas.newLine();
    canvas.newLine();
    canvas.setFontSize(12);
}

// The church's address and contact lines, centred, in normal weight.
void churchLines(ReportCanvas& canvas, const core::tChurchInfo& church)
{
    canvas.setBold(false);
    canvas.printCenter(Centre, ChurchAddressLine(church));
    canvas.newLine();
    canvas.printCenter(Centre, ChurchContactLine(church));
    canvas.newLine();
}

void footer(ReportCanvas& canvas, const core::tChurchInfo& church)
{
    canvas.setFontSize(10);
    // The footer always starts at FooterTop on the current page, whatever the text above it has
    // reached. The margin set in frame keeps that space clear.
    canvas.setLineTop(FooterTop);
    canvas.setBold(false);
    // A centred row of 77 underscores separates the footer from the body of the form.
    canvas.printCenter(Centre, QString(77, QLatin1Char('_')));
    canvas.newLine();
    canvas.setBold(true);
    canvas.printCenter(Centre, church.ChurchName());
    canvas.newLine();
    churchLines(canvas, church);
}

// A note printed whole: as many lines as the page holds, the rest on the next pages.
void notes(ReportCanvas& canvas, const QString& text, double left)
{
    // A note that is empty or only whitespace prints nothing, not even the "Notes:" label.
    if (text.trimmed().isEmpty())
        return;
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tNotes:"));
    canvas.setBold(false);
    report::MemoBuffer memo(text, left, 7.5);
    // Each pass prints as many memo lines as the page still holds and starts a new page when none
    // remain. For example, 30 memo lines with 12 left on the page print 12 lines, then 18 on the
    // next page. The max(1, ...) ensures at least one line is printed on each pass.
    while (canvas.memoLinesLeft(memo) > 0) {
        if (canvas.linesLeft() <= 0)
            canvas.newPage();
        canvas.printMemo(memo, std::max(1, canvas.linesLeft()));
    }
    canvas.newLine();
}

// Place, group, activity and time of a reservation: the head of the form and of each listed one.
void reservationLines(ReportCanvas& canvas, const StoredRow& res)
{
    // Place and capacity share one line, and the capacity follows after a tab.
    labelled(canvas, QStringLiteral("\tPlace Reserved:\t"), res.text("Place") + QStringLiteral("\tCapacity: ") + res.text("Capacity"));
    labelled(canvas, QStringLiteral("\tGroup Name:\t"), res.text("Group Name"));
    labelled(canvas, QStringLiteral("\tActivity: \t"), res.text("Activity"));
    labelled(canvas, QStringLiteral("\tActivity Date/Time:\t"), text::shortDateText(res.date("Date")) + QStringLiteral(", ") + res.times());
}

QString orNone(const QString& value, const char* none)
{
    // Empty text is replaced by the given wording. For example, a null Rate gives "(no rental fee
    // required)".
    return value.isEmpty() ? QString::fromLatin1(none) : value;
}

} // namespace

void PrintFinishedForm(ReportCanvas& canvas, db::Connection& connection, const core::tChurchInfo& church,
                       qint32 reservationId)
{
    db::Select select(connection, QStringLiteral("PlacesReservations"));
    select.allColumns(QStringLiteral("PlacesReservations"))
        .where(db::Filter::where(QStringLiteral("Places Res ID Num"), db::Op::Equal, reservationId));
    QSqlQuery rows = select.exec();
    // If no reservation has this ID, nothing is printed and the function simply returns.
    if (!rows.next())
        return;
    const StoredRow res(rows);
    frame(canvas, 1.65, true);
    heading(canvas, church, QStringLiteral("Room Reservation Form"));
    // The attendant flag picks between two sets of lines. With an attendant, the attendant's name
    // and phone are printed. Without one, the key deposit, key pickup date and key return line are
    // printed.
    const bool attendant = res.flag("Attendant Required");
    reservationLines(canvas, res);
    canvas.newLine();
    labelled(canvas, QStringLiteral("\tReservation Contact:\t"), res.text("Contact Name"));
    labelled(canvas, QStringLiteral("\tAddress:\t"), res.text("Contact Address"));
    // The city line and each of phone and e-mail are printed only when they have text. The two
    // tabs place them under the address value.
    if (const QString city = qel::members::CityStateZip(res.text("Contact City"), res.text("Contact State"),
                                                        res.text("Contact Zip"));
        !city.isEmpty())
        canvas.println(QStringLiteral("\t\t") + city);
    for (const char* field : {"Contact Phone", "Contact E-Mail"})
        if (!res.text(field).isEmpty())
            canvas.println(QStringLiteral("\t\t") + res.text(field));
    canvas.newLine();
    if (attendant) {
        labelled(canvas, QStringLiteral("\tRequired Attendant:\t"),
                 res.text("Attendant") + QStringLiteral(", ") + res.text("Attendant Phone"));
        canvas.newLine();
    }
    labelled(canvas, QStringLiteral("\tRental Rate:\t"), orNone(res.money("Rate"), "(no rental fee required)"));
    labelled(canvas, QStringLiteral("\tOvertime Charges:\t"), orNone(res.text("Overtime Charges"), "(no overtime fees required)"));
    labelled(canvas, QStringLiteral("\tDeposit required:\t"), orNone(res.money("Cleaning Deposit"), "(no cleaning deposit required)"));
    if (!attendant)
        labelled(canvas, QStringLiteral("\tKey Deposit:\t"), orNone(res.money("Key Deposit"), "(no key deposit required)"));
    canvas.newLine();
    canvas.setBold(true);
    canvas.println(QStringLiteral("\tTotal Received:\t$___________"));
    canvas.newLine();
    if (!attendant) {
        const QDate picked = res.date("Date Key Picked Up");
        // An invalid or missing pickup date prints blanks, so the date can be filled in by hand.
        labelled(canvas, QStringLiteral("\tKey pickup date:\t"), picked.isValid() ? text::shortDateText(picked) : Blanks);
        canvas.newLine();
    }
    notes(canvas, res.text("Notes"), 1.25);
    // The signature block and the return lines stay together.
    if (canvas.linesLeft() < 13)
        canvas.newPage();
    // Up to twelve lines follow: two blank lines, the seven signature lines, and up to three key
    // and deposit lines. The check for 13 lines above keeps them all on one page.
    canvas.newLine();
    canvas.newLine();
    canvas.setBold(false);
    for (const char* line : {"\t_________________________________________________________ Date ____ / ____ / ____",
                             "\tSignature of Renter", "",
                             "\tBy signing above and dating this form, you agree to the terms, restrictions,",
                             "\tand fees declared for the use of the space you are reserving.", "", ""})
        canvas.println(QString::fromLatin1(line));
    canvas.setBold(true);
    if (!attendant) {
        canvas.println(QStringLiteral("\tDate key returned:\t") + Blanks);
        canvas.newLine();
    }
    // The deposit return line appears only when a cleaning deposit is stored, even if that deposit
    // is zero.
    if (!res.money("Cleaning Deposit").isEmpty())
        canvas.println(QStringLiteral("\tDeposits returned:\t") + Blanks);
    footer(canvas, church);
}

void PrintRequestForm(ReportCanvas& canvas, const core::tChurchInfo& church)
{
    frame(canvas, 1.75, true);
    heading(canvas, church, QStringLiteral("Room Reservation Request Form"));
    canvas.setBold(true);
    // Most blanks are 43 underscores long. The phone and e-mail line uses a longer blank of 56.
    const QString line = QString(43, QLatin1Char('_'));
    for (const QString& text :
         {QStringLiteral("\tRoom/Place Desired:\t") + line,
          QStringLiteral("\tActivity Date/Time:\t____ / ____ / ____   from  _________  to _________"),
          QStringLiteral("\tGroup Name:\t") + line, QStringLiteral("\tActivity:\t") + line,
          QStringLiteral("\tNumber of persons:\t") + line, QStringLiteral("\tContact name:\t") + line,
          QStringLiteral("\tAddress:\t") + line, QStringLiteral("\tCity, State, Zip:\t") + line,
          QStringLiteral("\tPhone and e-mail:\t") + QString(56, QLatin1Char('_'))}) {
        canvas.println(text);
        canvas.newLine();
    }
    canvas.newLine();
    canvas.println(QStringLiteral("\tPlease list any equipment, facility, or personnel needs associated with your request:"));
    for (int i = 0; i < 3; ++i) {
        canvas.println(QStringLiteral("\t") + QString(83, QLatin1Char('_')));
        canvas.newLine();
    }
    canvas.newLine();
    labelled(canvas, QStringLiteral("\tNOTE: "),
             QStringLiteral("Reservations are subject to verification that your proposed activity is appropriate"));
    canvas.println(QStringLiteral("\tfor the space you want to reserve. The space shall not be considered reserved until you"));
    canvas.println(QStringLiteral("\treceive confirmation of your request."));
    footer(canvas, church);
}

bool PrintListOfReservations(ReportCanvas& canvas, db::Connection& connection, const core::tChurchInfo& church,
                             const QString& place, const QString& group, const QDate& from, const QDate& to)
{
    db::Select select(connection, QStringLiteral("PlacesReservations"));
    // Rows come in date order; on the same day they are grouped by place, and the reservation ID
    // breaks any remaining tie.
    select.allColumns(QStringLiteral("PlacesReservations"))
        .where(ReservationPrintFilter(place, group, from, to))
        .orderBy(QStringLiteral("Date"))
        .orderBy(QStringLiteral("Place"))
        .orderBy(QStringLiteral("Places Res ID Num"));
    QSqlQuery rows = select.exec();
    // When nothing matches, false is returned before anything is printed, so the caller can tell
    // that the list is empty. The do-while loop below starts with the row this check has already
    // fetched.
    if (!rows.next())
        return false;
    frame(canvas, 1.65, false);
    canvas.printCenter(Centre, church.ChurchName() + QStringLiteral(" Reservations List"));
    canvas.newLine();
    canvas.setFontSize(12);
    canvas.newLine();
    canvas.newLine();
    labelled(canvas, QStringLiteral("\tList Criteria: \t"), ReservationCriteriaText(place, group, from, to));
    canvas.newLine();
    do {
        const StoredRow res(rows);
        // An entry starts on a new page when 6 or fewer lines are left on the current one.
        if (canvas.linesLeft() <= 6)
            canvas.newPage();
        reservationLines(canvas, res);
        if (!res.isEmpty("Rate"))
            labelled(canvas, QStringLiteral("\tRental Rate:\t"), res.money("Rate"));
        // The attendant text is "No" when the flag is off. When it is on, it is "Yes, " followed
        // by the attendant's name, or just "Yes" when no name is stored.
        QString attendant = QStringLiteral("No");
        if (res.flag("Attendant Required"))
            attendant = res.text("Attendant").isEmpty() ? QStringLiteral("Yes") : QStringLiteral("Yes, ") + res.text("Attendant");
        labelled(canvas, QStringLiteral("\tAttendant required:\t"), attendant);
        // The contact line, carrying name, phone and e-mail, appears only when a contact name is
        // stored.
        if (!res.text("Contact Name").isEmpty())
            labelled(canvas, QStringLiteral("\tContact Name/Info:\t"),
                     res.text("Contact Name") + QStringLiteral("   ") + res.text("Contact Phone") + QStringLiteral("   ")
                         + res.text("Contact E-Mail"));
        canvas.newLine();
        canvas.newLine();
    } while (rows.next());
    return true;
}

void PrintListOfPlaces(ReportCanvas& canvas, db::Connection& connection, const core::tChurchInfo& church)
{
    frame(canvas, 1.75, false);
    canvas.printCenter(Centre, church.ChurchName());
    canvas.newLine();
    canvas.setFontSize(14);
    canvas.printCenter(Centre, QStringLiteral("Places Available for Reservations"));
    canvas.setFontSize(10);
    // No newLine comes between the title and these 59 underscores, so they print on the title's
    // line in the smaller 10-point font.
    canvas.printCenter(Centre, QString(59, QLatin1Char('_')));
    canvas.newLine();
    churchLines(canvas, church);
    canvas.setFontSize(12);
    for (int i = 0; i < 4; ++i)
        canvas.newLine();

    // Read whole first: each place asks for its blackouts on the same connection.
    std::vector<StoredRow> rows;
    db::Select placesInfo(connection, QStringLiteral("PlacesInfo"));
    QSqlQuery places = placesInfo.allColumns(QStringLiteral("PlacesInfo"))
                           .orderBy(QStringLiteral("Place"))
                           .orderBy(QStringLiteral("Places ID Num"))
                           .exec();
    // Each place row keeps its own copy of the record, so the whole result can be held while later
    // queries run.
    while (places.next())
        rows.emplace_back(places);
    for (const StoredRow& place : rows) {
        // A place starts on the page that holds its terms.
        if (canvas.linesLeft() < 10)
            canvas.newPage();
        canvas.setBold(true);
        canvas.println(QStringLiteral("\tPlace Name:\t") + place.text("Place"));
        labelled(canvas, QStringLiteral("\tCapacity:\t"), place.text("Capacity"));
        if (place.flag("Attendant Required")) {
            labelled(canvas, QStringLiteral("\tAccess:\t"), QStringLiteral("Attendant Required"));
        } else {
            labelled(canvas, QStringLiteral("\tAccess:\t"), QStringLiteral("Key checkout permitted"));
            // The key deposit appears only for places that allow key checkout, that is, places
            // without a required attendant.
            labelled(canvas, QStringLiteral("\tKey deposit:\t"), place.money("Key Deposit"));
        }
        labelled(canvas, QStringLiteral("\tCleaning deposit:\t"), place.money("Cleaning Deposit"));
        // An office-approved place shows only that restriction. Otherwise the Availability line is
        // printed even when empty, followed by member and community rates if those uses are
        // allowed.
        if (place.flag("Office Approved Use")) {
            labelled(canvas, QStringLiteral("\tAvailability:\t"), QStringLiteral("Office approved use only"));
        } else {
            labelled(canvas, QStringLiteral("\tAvailability:\t"),
                     place.flag("Church Activity Use") ? QStringLiteral("Church activity/ministry use") : QString());
            if (place.flag("Member Use"))
                canvas.println(QStringLiteral("\t\tMember use @ ") + place.money("Member Use Rate") + QStringLiteral(" per ")
                               + place.text("Member Use Rate Per"));
            if (place.flag("Community Use"))
                canvas.println(QStringLiteral("\t\tCommunity use @ ") + place.money("Community Use Rate")
                               + QStringLiteral(" per ") + place.text("Community Use Rate Per"));
        }
        if (!place.text("Overtime Charges").isEmpty())
            labelled(canvas, QStringLiteral("\tOvertime charges:\t"), place.text("Overtime Charges"));
        db::Select blackoutsOf(connection, QStringLiteral("PlacesBlackouts"));
        QSqlQuery blackouts =
            blackoutsOf.column(QStringLiteral("Day"))
                .column(QStringLiteral("Time Start"))
                .column(QStringLiteral("Time End"))
                .where(db::Filter::where(QStringLiteral("Places ID Num"), db::Op::Equal, place.value("Places ID Num")))
                .orderBy(QStringLiteral("Day"))
                .orderBy(QStringLiteral("Time Start"))
                .orderBy(QStringLiteral("Blackouts ID Num"))
                .exec();
        bool first = true;
        while (blackouts.next()) {
            const StoredRow blackout(blackouts);
            // Each blackout line is the day's name followed by the start and end times. The first
            // line carries the "Blackout Times" label, and later lines are indented under its
            // value column.
            const QString line = DayOfWeekName(blackout.value("Day").toString()) + QStringLiteral(", ")
                               + StartAndEndTimes(blackout.time("Time Start"), blackout.time("Time End"));
            if (first)
                labelled(canvas, QStringLiteral("\tBlackout Times:\t"), line);
            else
                canvas.println(QStringLiteral("\t\t") + line);
            first = false;
        }
        notes(canvas, place.text("Notes"), 2.4);
        // Three blank lines separate one place from the next.
        for (int i = 0; i < 3; ++i)
            canvas.newLine();
    }
}

} // namespace qel::modules
