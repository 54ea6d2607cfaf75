#pragma once

// A realistic made-up congregation written into an empty data-file set: families with members,
// addresses, phones and dates, offices, talents, attendance, pastoral visits, gifts with splits over
// accounts and pledges, people removed into the archive, logged address changes, the children's
// schools and the classes of Christian learning. The same seed
// always gives the same data; each later addition draws from a stream of its own, so adding it left
// every earlier row of a seed as it was.

#include <QSqlDatabase>
#include <QString>

#include <cstdint>

struct SampleCounts {
    int families = 0;
    int individuals = 0;
    int offices = 0;
    int talents = 0;
    int attendance = 0;
    int visits = 0;
    int gifts = 0;
    int splits = 0;
    int pledges = 0;
    int archived = 0;        // people removed into the archive
    int addressChanges = 0;  // rows of the address-change log
    int prospects = 0;       // prospect rows of the interest file's people
    int schoolRows = 0;      // children's school rows (ChildRegistry)
    int learning = 0;        // Christian learning rows
};

struct SampleOptions {
    // In place of the half year of monthly gifts: the Sundays of the twelve months up to the fixed
    // date, each giver weekly or monthly, split over the accounts, which also become the accounts
    // list. The people are the same with it or without it.
    bool yearOfGifts = false;
};

// Writes everything in one transaction with prepared statements; on failure nothing is written
// and `error` says why. Installs the case-folding collation on `db` (the set's indexes need it).
bool WriteSampleCongregation(QSqlDatabase& db, int families, std::uint32_t seed, SampleCounts& counts,
                             QString& error, const SampleOptions& options = {});
