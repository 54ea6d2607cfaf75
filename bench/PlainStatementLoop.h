#pragma once

// What a plain program does for the year-to-date statement (type 3) and pledge statement #4 with
// the summary for givers without a pledge (type 8), written with Qt alone as a careful programmer
// writes it: a few statements over the whole set (the givers of the run's dates in name order with
// their addresses, the first names of every household, every giver's sums per account over the run's
// dates, the pledges), each font measured once, QPdfWriter; then a page per giver with the same
// texts at fixed places. The statement run's time is measured against it.

#include "contributions/statements/PledgeStatements.h"
#include "platform/db/Currency.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <vector>

struct PlainStatementRun {
    int type;  // 3 or 8
    QDate priorStart;
    QDate periodStart;
    QDate periodEnd;
    QDate reportDate;
    QStringList accounts;
    std::array<QString, 4> returnAddress;
};

namespace plain {

using qel::db::Currency;

struct Sums {
    std::vector<Currency> prior;
    std::vector<Currency> current;
};

inline QString money(Currency amount)
{
    return amount.toCurrencyText();
}

// A statement prepared once on `db`; a statement the database refuses ends the run.
inline QSqlQuery prepared(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
    return query;
}

// A set's file opened read-only with Qt's own driver, its names compared as the set's indexes
// compare them (without regard to case), so that the first names of a long list come along an index.
inline QSqlDatabase openSet(const QString& folder)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(QDir(folder).filePath(QStringLiteral("QEL2009.ADD")));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    const auto fold = [](void*, int sizeA, const void* a, int sizeB, const void* b) {
        return QString::fromUtf8(static_cast<const char*>(a), sizeA)
            .compare(QString::fromUtf8(static_cast<const char*>(b), sizeB), Qt::CaseInsensitive);
    };
    sqlite3_create_collation(*static_cast<sqlite3* const*>(db.driver()->handle().data()), "QEL_FOLD", SQLITE_UTF8,
                             nullptr, fold);
    return db;
}

// Runs `query` with `values` bound in order.
inline QSqlQuery& run(QSqlQuery& query, const QVariantList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values[i]);
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
    return query;
}

// The page's two fonts, each measured once.
struct Fonts {
    explicit Fonts(QPaintDevice* device)
        : regular(QStringLiteral("Times New Roman"), 12),
          bold(QStringLiteral("Times New Roman"), 12, QFont::Bold),
          regularMetrics(regular, device),
          boldMetrics(bold, device)
    {
    }
    QFont regular;
    QFont bold;
    QFontMetricsF regularMetrics;
    QFontMetricsF boldMetrics;
};

// Texts at inch positions: left, right-aligned to an edge, or centred on the page.
class Page {
public:
    Page(QPainter& painter, const Fonts& fonts)
        : p_(painter), fonts_(fonts), dpi_(double(painter.device()->logicalDpiX()))
    {
    }
    void setBold(bool bold)
    {
        p_.setFont(bold ? fonts_.bold : fonts_.regular);
        metrics_ = bold ? &fonts_.boldMetrics : &fonts_.regularMetrics;
    }
    void left(double x, double y, const QString& text) { p_.drawText(QPointF(x * dpi_, y * dpi_), text); }
    void right(double x, double y, const QString& text)
    {
        p_.drawText(QPointF(x * dpi_ - metrics_->horizontalAdvance(text), y * dpi_), text);
    }
    void centre(double y, const QString& text)
    {
        p_.drawText(QPointF(4.25 * dpi_ - metrics_->horizontalAdvance(text) / 2, y * dpi_), text);
    }
    void rule(double y, double to) { p_.drawLine(QPointF(0.4 * dpi_, y * dpi_), QPointF(to * dpi_, y * dpi_)); }
    void box(double x, double y, double w, double h) { p_.drawRect(QRectF(x * dpi_, y * dpi_, w * dpi_, h * dpi_)); }

private:
    QPainter& p_;
    const Fonts& fonts_;
    const QFontMetricsF* metrics_ = &fonts_.regularMetrics;
    double dpi_;
};

// Letter pages of a PDF file at 1,200 dots an inch, drawn on with the two fonts.
struct PdfSheet {
    QFile file;
    QPdfWriter writer;
    QPainter painter;
    std::optional<Fonts> fonts;
    std::optional<Page> page;

    explicit PdfSheet(const QString& path) : file(path), writer(&file)
    {
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("the PDF file could not be written");
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF());
        painter.begin(&writer);
        fonts.emplace(&writer);
        page.emplace(painter, *fonts);
        page->setBold(false);
    }
};

// The place of each account on the list, by its case-folded name.
inline QHash<QString, int> accountPlaces(const QStringList& accounts)
{
    QHash<QString, int> places;
    for (int i = int(accounts.size()) - 1; i >= 0; --i)
        places[accounts[i].toCaseFolded()] = i;
    return places;
}

// Every giver's sums per account of the list, by "Indiv ID Num": the splits read in their stored
// order, each with its gift by number, and added up here (the fastest of the plans tried for a
// year of a one-year file: walking the indexes of gifts costs a third more, and the engine's
// grouping of the splits a quarter more than adding them up as they come).
inline QHash<qint32, Sums> readSums(const QSqlDatabase& db, const PlainStatementRun& run)
{
    const QHash<QString, int> places = accountPlaces(run.accounts);
    QSqlQuery rows = prepared(
        db, QStringLiteral("SELECT g.\"Indiv ID Num\", s.\"Account\", g.\"Con Date\" < ?, s.\"Amount\" "
                           "FROM \"ContribSplits\" s NOT INDEXED CROSS JOIN \"ContribRecords\" g "
                           "ON g.\"Con ID Num\" = s.\"Con ID Num\" "
                           "WHERE g.\"Con Date\" >= ? AND g.\"Con Date\" <= ?"));
    plain::run(rows, {run.periodStart, run.priorStart, run.periodEnd});
    QHash<qint32, Sums> sums;
    QHash<QString, int> storedPlaces;  // the place of each account as stored, looked up once
    while (rows.next()) {
        Sums& giver = sums[rows.value(0).toInt()];
        if (giver.prior.empty()) {
            giver.prior.resize(size_t(run.accounts.size()));
            giver.current.resize(size_t(run.accounts.size()));
        }
        const QString account = rows.value(1).toString();
        auto place = storedPlaces.constFind(account);
        if (place == storedPlaces.constEnd())
            place = storedPlaces.insert(account, places.value(account.trimmed().toCaseFolded(), -1));
        if (*place >= 0)
            (rows.value(2).toBool() ? giver.prior : giver.current)[size_t(*place)]
                += Currency::fromRaw(rows.value(3).toLongLong());
    }
    return sums;
}

// A giver's page head as read: the name, envelope, household and the household's address.
struct Giver {
    qint32 id = 0;
    QString first;
    QString last;
    QString envelope;
    qint32 family = 0;
    bool husbandAndWife = false;
    bool hasAddress = false;  // the household is on file
    QString address1;
    QString city;
    QString state;
    QString zip;
};

// The givers of gifts dated `from` to `to` in name order, each with the head of the page; only
// the `first` of them, along the index of names (openSet()), when given.
inline QList<Giver> readGivers(const QSqlDatabase& db, const QDate& from, const QDate& to,
                               std::optional<int> first = std::nullopt)
{
    QSqlQuery rows = prepared(
        db, QStringLiteral("SELECT i.\"Indiv ID Num\", i.\"First Name\", i.\"Last Name\", i.\"Env Num\", "
                           "i.\"Family ID Num\", i.\"Address Statement To\", f.\"resAddress1\", f.\"resCity\", "
                           "f.\"resState\", f.\"resZip\", f.\"Family ID Num\" IS NOT NULL FROM \"Individuals\" i "
                           "LEFT JOIN \"FamilyRecords\" f ON f.\"Family ID Num\" = i.\"Family ID Num\" "
                           "WHERE EXISTS (SELECT 1 FROM \"ContribRecords\" g WHERE g.\"Indiv ID Num\" = i.\"Indiv ID Num\" "
                           "AND g.\"Con Date\" >= ? AND g.\"Con Date\" <= ?) "
                           "ORDER BY ")
                + (first ? QStringLiteral("i.\"Last Name\" COLLATE QEL_FOLD, i.\"First Name\" COLLATE QEL_FOLD, "
                                          "i.\"Indiv ID Num\" LIMIT ?")
                         : QStringLiteral("lower(i.\"Last Name\"), lower(i.\"First Name\"), i.\"Indiv ID Num\"")));
    plain::run(rows, first ? QVariantList{from, to, *first} : QVariantList{from, to});
    QList<Giver> givers;
    while (rows.next())
        givers.append({rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString(),
                       rows.value(3).toString(), rows.value(4).toInt(),
                       rows.value(5).toString() == QLatin1String("Husband/Wife"), rows.value(10).toBool(),
                       rows.value(6).toString(),
                       rows.value(7).toString(), rows.value(8).toString(), rows.value(9).toString()});
    return givers;
}

// The first two first names of every household, in rank order.
inline QHash<qint32, QStringList> readHouseholdFirsts(const QSqlDatabase& db)
{
    QSqlQuery rows = prepared(db, QStringLiteral("SELECT \"Family ID Num\", \"First Name\" FROM \"Individuals\" "
                                                 "ORDER BY \"Family ID Num\", \"Family Rank Order\", \"Indiv ID Num\""));
    plain::run(rows, {});
    QHash<qint32, QStringList> firsts;
    while (rows.next()) {
        QStringList& names = firsts[rows.value(0).toInt()];
        if (names.size() < 2)
            names << rows.value(1).toString();
    }
    return firsts;
}

// Every pledge by giver, in year and account order.
inline QHash<qint32, std::vector<qel::contributions::StatementPledge>> readPledges(const QSqlDatabase& db)
{
    QSqlQuery rows = prepared(db, QStringLiteral("SELECT \"Indiv ID Num\", \"Pledge Year\", \"Pledge Account\", "
                                                 "\"Pledge Amount\", \"Pledge Interval\" FROM \"ContribPledges\" "
                                                 "ORDER BY \"Indiv ID Num\", \"Pledge Year\", "
                                                 "lower(\"Pledge Account\"), \"Pledge ID Num\""));
    plain::run(rows, {});
    QHash<qint32, std::vector<qel::contributions::StatementPledge>> pledges;
    while (rows.next())
        pledges[rows.value(0).toInt()].push_back({rows.value(1).toInt(), rows.value(2).toString().trimmed(),
                                                  Currency::fromRaw(rows.value(3).toLongLong()),
                                                  rows.value(4).toString().trimmed()});
    return pledges;
}

// The head of a page: return address, description box, addressee and address.
inline void drawHead(Page& page, const PlainStatementRun& run, const Giver& giver,
                     const QHash<qint32, QStringList>& householdFirsts)
{
    QString name = giver.first + QLatin1Char(' ') + giver.last;
    if (giver.husbandAndWife)
        name = householdFirsts.value(giver.family).join(QStringLiteral(" & ")) + QLatin1Char(' ') + giver.last;
    page.setBold(true);
    for (int line = 0; line < 4; ++line)
        page.centre(0.677 + 0.192 * line, run.returnAddress[size_t(line)]);
    page.centre(1.45, QStringLiteral("Statement Date : ") + run.reportDate.toString(QStringLiteral("M/d/yyyy")));
    page.centre(1.834, QStringLiteral("Record of donations received from %1 to %2.")
                           .arg(run.priorStart.toString(QStringLiteral("M/d/yyyy")),
                                run.periodEnd.toString(QStringLiteral("M/d/yyyy"))));
    page.box(2.0, 1.7, 4.49, 0.36);
    page.setBold(false);
    page.left(0.4, 2.55, name);
    page.left(0.4, 2.742, QStringLiteral("Envelope# ") + giver.envelope);
    if (giver.hasAddress) {
        page.left(0.4, 2.933, giver.address1);
        page.left(0.4, 3.125, giver.city + QStringLiteral(", ") + giver.state + QStringLiteral("  ") + giver.zip);
    }
}

// A column heading and lines of cells, the first at the left, the others right-aligned at `edges`;
// a double rule and a totals line.
inline void drawLines(Page& page, const QStringList& heading, const QList<QStringList>& lines,
                      const QStringList& totals, const std::vector<double>& edges)
{
    double y = 3.7;
    const auto line = [&](const QStringList& cells) {
        page.left(0.4, y, cells.front());
        for (qsizetype i = 1; i < cells.size(); ++i)
            page.right(edges[size_t(i - 1)], y, cells[i]);
        y += 0.192;
    };
    line(heading);
    page.rule(y, edges.back());
    y += 0.3;
    for (const QStringList& cells : lines)
        line(cells);
    page.rule(y - 0.12, edges.back());
    page.rule(y - 0.09, edges.back());
    page.setBold(true);
    line(totals);
}

// A giver's detail statement of June 2009 (prior period from 1/1/2009): the head, and the gifts of
// June with their splits, as page 1 of a detail run shows them.
inline void drawJuneDetail(Page& page, const QSqlDatabase& db, const Giver& giver,
                           const QHash<qint32, QStringList>& householdFirsts)
{
    QSqlQuery gifts = prepared(
        db, QStringLiteral("SELECT g.\"Con Date\", g.\"Check Number\", s.\"Account\", s.\"Amount\" FROM \"ContribRecords\" g "
                           "LEFT JOIN \"ContribSplits\" s ON s.\"Con ID Num\" = g.\"Con ID Num\" "
                           "WHERE g.\"Indiv ID Num\" = ? AND g.\"Con Date\" >= ? AND g.\"Con Date\" <= ? "
                           "ORDER BY g.\"Con Date\", g.\"Con ID Num\", s.\"Split ID Num\""));
    plain::run(gifts, {giver.id, QDate(2009, 6, 1), QDate(2009, 6, 30)});
    QList<QStringList> lines;
    Currency total;
    while (gifts.next()) {
        const Currency amount = Currency::fromRaw(gifts.value(3).toLongLong());
        total += amount;
        lines << QStringList{gifts.value(0).toDate().toString(QStringLiteral("M/d/yyyy")), gifts.value(1).toString(),
                             gifts.value(2).toString(), money(amount)};
    }
    const PlainStatementRun run{0, QDate(2009, 1, 1), QDate(2009, 6, 1), QDate(2009, 6, 30), QDate(2009, 6, 30), {}, {}};
    drawHead(page, run, giver, householdFirsts);
    drawLines(page, {QStringLiteral("Date"), QStringLiteral("Check"), QStringLiteral("Account"), QStringLiteral("Amount")},
              lines, {QStringLiteral("TOTAL CONTRIBUTED"), money(total)}, {2.0, 3.5, 6.4});
}

} // namespace plain

// The whole run to `pdfPath`; the number of statements.
inline int RunPlainStatements(const QSqlDatabase& db, const PlainStatementRun& run, const QString& pdfPath)
{
    using plain::money;
    using qel::db::Currency;
    const QHash<qint32, std::vector<qel::contributions::StatementPledge>> pledges =
        run.type == 8 ? plain::readPledges(db) : QHash<qint32, std::vector<qel::contributions::StatementPledge>>();
    const QList<plain::Giver> givers = plain::readGivers(db, run.priorStart, run.periodEnd);
    const QHash<qint32, QStringList> householdFirsts = plain::readHouseholdFirsts(db);
    const QHash<qint32, plain::Sums> sums = plain::readSums(db, run);
    const QHash<QString, int> places = plain::accountPlaces(run.accounts);
    plain::PdfSheet sheet(pdfPath);
    plain::Page& page = *sheet.page;
    const plain::Sums none{std::vector<Currency>(size_t(run.accounts.size())),
                           std::vector<Currency>(size_t(run.accounts.size()))};
    int statements = 0;
    for (const plain::Giver& head : givers) {
        const qint32 giver = head.id;
        if (statements++ > 0)
            sheet.writer.newPage();
        plain::drawHead(page, run, head, householdFirsts);
        const plain::Sums& own = sums.contains(giver) ? sums[giver] : none;
        QList<QStringList> lines;
        Currency prior;
        Currency current;
        const auto own_pledges = pledges.constFind(giver);
        if (run.type == 3) {
            for (size_t slot = 0; slot < own.current.size(); ++slot)
                if (const Currency sum = own.prior[slot] + own.current[slot]; sum > Currency()) {
                    lines << QStringList{run.accounts[qsizetype(slot)], money(sum)};
                    current += sum;
                }
            plain::drawLines(page, {QStringLiteral("Account"), QStringLiteral("YTD Total")}, lines,
                             {QStringLiteral("TOTAL CONTRIBUTED"), money(current)}, {5.05});
        } else if (own_pledges != pledges.cend()) {
            Currency pledged;
            for (const qel::contributions::StatementPledge& pledge : *own_pledges) {
                const int slot = places.value(pledge.account.toCaseFolded(), -1);
                if (pledge.year != run.periodStart.year() || slot < 0)
                    continue;
                const Currency given = own.prior[size_t(slot)] + own.current[size_t(slot)];
                const Currency suggested = qel::contributions::SuggestedYTDPMT(pledge, run.reportDate);
                lines << QStringList{pledge.account, money(own.current[size_t(slot)]), money(given),
                                     money(pledge.amount),
                                     money(pledge.amount < given ? Currency() : pledge.amount - given),
                                     money(suggested), money(given - suggested)};
                prior += own.prior[size_t(slot)];
                current += own.current[size_t(slot)];
                pledged += pledge.amount;
            }
            plain::drawLines(page,
                             {QStringLiteral("Pledge Account"), QStringLiteral("Current"), QStringLiteral("Given YTD"),
                              QStringLiteral("Pledged"), QStringLiteral("Remaining"), QStringLiteral("YTD Pmt"),
                              QStringLiteral("Behind")},
                             lines, {QStringLiteral("TOTALS"), money(current), money(prior + current), money(pledged)},
                             {3.6, 4.45, 5.3, 6.15, 7.075, 8.0});
        } else {
            for (size_t slot = 0; slot < own.current.size(); ++slot)
                if (own.prior[slot] > Currency() || own.current[slot] > Currency()) {
                    lines << QStringList{run.accounts[qsizetype(slot)], money(own.prior[slot]),
                                         money(own.current[slot]),
                                         money(own.prior[slot] + own.current[slot])};
                    prior += own.prior[slot];
                    current += own.current[slot];
                }
            plain::drawLines(page,
                             {QStringLiteral("Account"), QStringLiteral("Prior Donations"), QStringLiteral("Current"),
                              QStringLiteral("YTD Total")},
                             lines,
                             {QStringLiteral("TOTAL CONTRIBUTED"), money(prior), money(current),
                              money(prior + current)},
                             {4.75, 6.25, 7.75});
        }
    }
    sheet.painter.end();
    return statements;
}
