#pragma once

// The set-based work of the contribution repair tools. Each change is one statement over the
// stored rows, or a few in one transaction: no cursor is walked, so a filter or link left on a shared table
// neither hides a row nor makes one look orphaned. Counting functions change nothing; the windows
// show their counts before they ask.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace qel::db {
class Connection;
}

namespace qel::contributions {

namespace contribrepairs {

using qel::db::Connection;

// ---- Deposit identifiers

// Every deposit identifier used, in descending text order.
QStringList DepositIds(Connection& connection);
qint64 DepositCount(Connection& connection, const QString& deposit);
// Gives every contribution of `deposit` the identifier `newId`; returns how many changed.
int RenameDeposit(Connection& connection, const QString& deposit, const QString& newId);

// ---- Clearing contributions data

struct ClearChoice {
    bool contributions = false; // ContribRecords and ContribSplits
    bool envelopes = false;     // "Env Num" of every person
    bool pledges = false;       // ContribPledges
    bool addressees = false;    // "Address Statement To" of every person
    bool any() const { return contributions || envelopes || pledges || addressees; }
};

struct ClearCounts {
    qint64 gifts = 0;
    qint64 splits = 0;
    qint64 pledges = 0;
    qint64 envelopes = 0;
    qint64 addressees = 0;
    qint64 total() const { return gifts + splits + pledges + envelopes + addressees; }
};

// Refuses (RightsError) what the group may not change, then counts what is ticked.
ClearCounts CountClear(Connection& connection, const ClearChoice& choice);
// Empties what is ticked in one transaction; the caller holds the tables exclusively.
ClearCounts Clear(Connection& connection, const ClearChoice& choice);

// ---- One year's contributions

// The years that contributions are dated in or pledges are made for, oldest first.
QList<int> ContributionYears(Connection& connection);

struct YearCounts {
    qint64 gifts = 0;
    qint64 splits = 0;
    qint64 pledges = 0;
    qint64 total() const { return gifts + splits + pledges; }
};

YearCounts CountYear(Connection& connection, int year);
// Deletes the contributions dated 1 January to 31 December of `year` with their splits, and the
// pledges of that year.
YearCounts ClearYear(Connection& connection, int year);

// ---- Contributions and splits that do not belong

struct LooseCounts {
    qint64 giftsWithoutSplits = 0;
    qint64 splitsWithoutGift = 0;
    qint64 splitsWithoutAmount = 0; // of a contribution that exists
};

LooseCounts CountLoose(Connection& connection);
// Those of `giftIDs` that still have no split; returns the count.
int RemoveGiftsWithoutSplits(Connection& connection, const QList<qint64>& giftIDs);
// Splits without a contribution, and splits whose amount is empty or zero; returns the count.
int RemoveLooseSplits(Connection& connection);

// ---- Moving one giver's data to another person

struct GivingCounts {
    qint64 gifts = 0;
    qint64 splits = 0;
    qint64 pledges = 0;
    qint64 blankAccountSplits = 0; // splits with an amount but no account: they stop a move
};

// `fromIndiv` nothing: the gifts that name no giver (and the pledges that name no one).
GivingCounts CountGiving(Connection& connection, std::optional<qint32> fromIndiv);

// What happens to the envelope number of the person the data moves from.
enum class EnvelopeMove {
    Keep, // both keep their own (or the old person has none)
    Move, // the new person takes the old person's number, the old person is left without one
};

// A person's envelope number; nothing when empty, -1, 0 or the person is not on file.
std::optional<qint32> EnvelopeNumber(Connection& connection, qint32 indivId);
// The person's "Goes By" and "Last Name" separated by a blank; nothing when not on file.
std::optional<QString> PersonName(Connection& connection, qint32 indivId);

// Gives every contribution of `fromIndiv`, its splits and the person's pledges to `toIndiv` of
// family `toFamily`, in one transaction. Throws ValidationError with the blank-account message,
// before anything changes, when a split has an amount but no account.
void MoveGiving(Connection& connection, std::optional<qint32> fromIndiv, qint32 toIndiv, qint32 toFamily,
                EnvelopeMove envelope);

extern const QString BlankAccountMessage;

// ---- Accounts of splits


qint64 CountEmptySplits(Connection& connection);
int RemoveEmptySplits(Connection& connection);
// The lines of the splits with an amount but no account, in contribution order.
QStringList BlankAccountLines(Connection& connection);

// Every spelling of an account used in splits once ("" for splits without one), in alphabetical
// order without regard to case.
QStringList AccountsUsed(Connection& connection);
qint64 AccountCount(Connection& connection, const QString& account);
// Renames `account`, spelled exactly so, in every split; returns how many changed.
int RenameAccount(Connection& connection, const QString& account, const QString& newName);
// "date    Last Name, Goes By" of each split of `account` in a contribution dated `from` to `to`.
QStringList AccountGiverLines(Connection& connection, const QString& account, const QDate& from, const QDate& to);

// How a list names a person: "Last Name, Goes By", or one not on file as NotOnFileGiverName does
// (without the archive's name).
QString ListedName(const std::optional<qint32>& indivId, const QVariant& lastName, const QVariant& goesBy, bool onFile);

} // namespace contribrepairs

} // namespace qel::contributions
