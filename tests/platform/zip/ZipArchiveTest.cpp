/*
 * Tests FileMask matching and ZipArchive's add, list and extract on real files in temporary
 * folders. It calls libzip and zlib directly where a test needs archives or sizes ZipArchive would
 * not produce. The helpers write an archive with arbitrary entry names, build compressible ledger
 * text, compute a raw deflate size, read an entry's stored compressed size, and patch the declared
 * uncompressed size in a one-entry archive's headers. Extraction tests cover names that escape the
 * target, the declared-size cutoff, total-size limits, the expansion cap derived from archive size
 * and symbolic links. The last test checks the deflate level and how write progress is reported.
 */
#include "platform/zip/FileMask.h"
#include "platform/zip/ZipArchive.h"

#include "support/TempFolder.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

using qel::zip::ZipArchive;

namespace {

// An archive whose entries carry exactly the given names, written without this layer so that it
// can hold names this layer would never write.
void writeRawArchive(const QString& path, const QStringList& names)
{
    // On failure, libzip stores its error code in code. ZIP_TRUNCATE discards any archive already
    // at path.
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const auto& n : names) {
        // Static so the buffer outlives every source: with a freep of 0 libzip does not own the
        // data and reads it only at zip_close. The minus 1 drops the terminating null, so each
        // entry holds the 7 bytes "payload".
        static const char payload[] = "payload";
        zip_source_t* src = zip_source_buffer(za, payload, sizeof payload - 1, 0);
        // Names go in exactly as given and are flagged as UTF-8, including "..", absolute and
        // backslash forms.
        ASSERT_GE(zip_file_add(za, n.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    // Nothing reaches disk until zip_close succeeds.
    ASSERT_EQ(zip_close(za), 0);
}

// Lines of a made-up ledger in scrambled order: data that deflate's levels pack to different sizes.
QByteArray ledgerLines()
{
    const char* const names[] = {"Anderson", "Baker", "Carter", "Dawson", "Ellis", "Fischer", "Garcia", "Hughes"};
    QByteArray data;
    quint32 seed = 7;
    // 20000 lines from a 32-bit linear congruential generator with the fixed seed 7, so the data
    // is the same on every run. Unsigned arithmetic wraps it modulo 2^32. A line looks like
    // "Baker;1234;2009-7;Tithe\r\n", with the name, amount and month taken from different bit
    // ranges of the seed.
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        data += QByteArray(names[(seed >> 16) % 8]) + ';' + QByteArray::number((seed >> 8) % 5000) + ";2009-"
                + QByteArray::number(1 + (seed >> 4) % 12) + ";Tithe\r\n";
    }
    return data;
}

// The size of `data` deflated raw at `level`, as the zip library deflates an entry.
qint64 deflatedSize(const QByteArray& data, int level)
{
    z_stream stream{};
    // A negative window size selects raw deflate, with no zlib header or trailer, the form a zip
    // entry stores.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return -1;
    // deflateBound gives enough room for a single Z_FINISH call to finish the stream. If it does
    // not finish, the result is -1.
    std::vector<Bytef> out(deflateBound(&stream, uLong(data.size())));
    // zlib's next_in is not const, but deflate only reads the input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int done = deflate(&stream, Z_FINISH);
    const qint64 size = done == Z_STREAM_END ? qint64(stream.total_out) : -1;
    deflateEnd(&stream);
    return size;
}

qint64 compressedSizeOf(const QString& archive, const char* entry)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code);
    if (!za)
        return -1;
    zip_stat_t st;
    zip_stat_init(&st);
    // Returns -1 unless the entry exists and is stored deflated, so an entry stored uncompressed
    // never matches a deflate size.
    const qint64 size = zip_stat(za, entry, 0, &st) == 0 && st.comp_method == ZIP_CM_DEFLATE ? qint64(st.comp_size) : -1;
    // Closes the read-only archive without writing anything.
    zip_discard(za);
    return size;
}

} // namespace

TEST(FileMaskTest, MatchesAsTheOriginalPlatformDid)
{
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    // The cases show that matching ignores case ("EDIR" against "eDir"), that ".*" also accepts a
    // name with no dot, that the whole name must match ("*.ZRV" rejects ".ZRVX"), and that "?"
    // stands for exactly one character.
    const Case cases[] = {
        {"eDirFamilies.ADT", "eDir*.*", true},
        {"edirsetup.adi", "EDIR*.*", true},
        {"eDirData", "eDir*.*", true},     // ".*" also matches a name without extension
        {"FamilyRecords.ADT", "eDir*.*", false},
        {"QEL2009.ADD", "QEL20*.*", true},
        {"QELPreferences.ZRV", "*.ZRV", true},
        {"QELPreferences.ZRVX", "*.ZRV", false},
        {"Learning.adt", "Learning*.*", true},
        {"a.b", "?.b", true},
        {"ab.b", "?.b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qel::zip::matchesMask(QString::fromLatin1(c.name), QString::fromLatin1(c.mask)), c.matches)
            << c.name << " against " << c.mask;
}

TEST(ZipArchiveTest, AddsByMaskListsAndExtractsChosenEntries)
{
    qel::test::TempFolder src, dst;
    ASSERT_TRUE(qel::test::writeFile(src.file("FamilyRecords.ADT"), "families"));
    ASSERT_TRUE(qel::test::writeFile(src.file("Individuals.ADT"), QByteArray(100000, 'x')));
    ASSERT_TRUE(qel::test::writeFile(src.file("QELPreferences.ZRV"), "prefs"));
    ASSERT_TRUE(qel::test::writeFile(src.file("notes.txt"), "not wanted"));
    QDir(src.path()).mkdir(QStringLiteral("sub.ADT")); // folders are never added
    const QString archive = src.file("backup.zip");

    QStringList progress;
    qel::zip::ZipCallbacks cb;
    cb.itemProgress = [&](const QString& name, int pos, int count) {
        progress << QStringLiteral("%1 %2/%3").arg(name).arg(pos).arg(count);
    };
    // Neither notes.txt, nor the sub.ADT folder, nor the archive being written is added, so three
    // items are done. Progress gives each name with its position out of the total, in name order.
    auto added = ZipArchive::addFiles(archive, src.path(), {QStringLiteral("*.ADT"), QStringLiteral("*.ZRV"),
                                                           QStringLiteral("*.zip")}, ZipArchive::Mode::Replace, cb);
    ASSERT_TRUE(added.ok()) << added.error.toStdString();
    EXPECT_EQ(added.itemsDone, 3);
    EXPECT_EQ(progress, (QStringList{"FamilyRecords.ADT 1/3", "Individuals.ADT 2/3", "QELPreferences.ZRV 3/3"}));

    QStringList names;
    for (const auto& e : ZipArchive::list(archive))
        names << e.name;
    EXPECT_EQ(names, (QStringList{"FamilyRecords.ADT", "Individuals.ADT", "QELPreferences.ZRV"}));

    // Existing files are replaced; entries outside the masks stay in the archive.
    ASSERT_TRUE(qel::test::writeFile(dst.file("FamilyRecords.ADT"), "old"));
    // The lower-case mask "*.adt" still matches the two .ADT entries, the .ZRV entry stays in the
    // archive, and the old FamilyRecords.ADT is overwritten.
    auto extracted = ZipArchive::extract(archive, dst.path(), {QStringLiteral("*.adt")});
    ASSERT_TRUE(extracted.ok());
    EXPECT_EQ(extracted.itemsDone, 2);
    EXPECT_EQ(qel::test::readFile(dst.file("FamilyRecords.ADT")), QByteArray("families"));
    EXPECT_EQ(qel::test::readFile(dst.file("Individuals.ADT")), QByteArray(100000, 'x'));
    EXPECT_FALSE(QFile::exists(dst.file("QELPreferences.ZRV")));

    // Adding to an existing archive keeps its entries.
    ASSERT_TRUE(qel::test::writeFile(src.file("extra.ZRV"), "more"));
    // Mode::Add keeps the three existing entries, so adding extra.ZRV makes four.
    ASSERT_TRUE(ZipArchive::addFiles(archive, src.path(), {QStringLiteral("extra.*")}, ZipArchive::Mode::Add).ok());
    EXPECT_EQ(ZipArchive::list(archive).size(), 4);
}

TEST(ZipArchiveTest, RefusesEntriesThatLeaveTheTargetFolder)
{
    qel::test::TempFolder work;
    const QString target = work.file("target");
    const QString archive = work.file("hostile.zip");
    // Five names escape the target: a parent step, an absolute path, a nested climb past the root,
    // a backslash parent step and a drive letter. Only "sub/kept.txt" is harmless.
    writeRawArchive(archive, {"../x", "/tmp/qel-abs-x", "a/../../y", "..\\z", "C:\\w", "sub/kept.txt"});

    QStringList refused;
    qel::zip::ZipCallbacks cb;
    cb.itemFailure = [&](const QString& name, const QString&) { refused << name; };
    auto result = ZipArchive::extract(archive, target, {QStringLiteral("*")}, cb);

    // Refused entries are counted and reported through itemFailure, while the extraction as a
    // whole still succeeds.
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.itemsFailed, 5);
    EXPECT_EQ(refused, (QStringList{"../x", "/tmp/qel-abs-x", "a/../../y", "..\\z", "C:\\w"}));
    EXPECT_FALSE(QFile::exists(work.file("x")));
    EXPECT_FALSE(QFile::exists(work.file("y")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/qel-abs-x")));
    // A harmless folder part is dropped: the file lands in the target by its base name.
    EXPECT_EQ(result.itemsDone, 1);
    // The harmless entry lands in the target itself rather than in a sub folder.
    EXPECT_EQ(qel::test::readFile(target + QStringLiteral("/kept.txt")), QByteArray("payload"));
}

TEST(ZipArchiveTest, ReportsAnArchiveThatCannotBeRead)
{
    qel::test::TempFolder work;
    ASSERT_TRUE(qel::test::writeFile(work.file("broken.zip"), "this is not a zip archive"));
    // A missing file and a file that is not a zip both give an empty list with an error message
    // and a failed extract.
    for (const char* name : {"missing.zip", "broken.zip"}) {
        const QString path = work.file(QString::fromLatin1(name));
        QString error;
        EXPECT_TRUE(ZipArchive::list(path, &error).isEmpty());
        EXPECT_FALSE(error.isEmpty()) << name;
        EXPECT_FALSE(ZipArchive::extract(path, work.file("out")).ok()) << name;
    }
}

namespace {

// Sets the uncompressed size the local and central headers of the archive's only entry declare.
void declareSize(const QString& path, quint32 size)
{
    // Relies on the zip format: a local header starts with the PK\3\4 signature and holds the
    // uncompressed size at offset 22. The central directory header, signature PK\1\2, holds it at
    // offset 24. Both are 4-byte little-endian. Only the first central header is patched, so this
    // is meant for one-entry archives. The compressed size and CRC are left unchanged.
    QByteArray bytes = qel::test::readFile(path);
    const auto put = [&bytes, size](qsizetype at) {
        // Writes size least significant byte first. For 1000 (0x3E8) the bytes are E8 03 00 00.
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((size >> (8 * i)) & 0xFF);
    };
    ASSERT_TRUE(bytes.startsWith("PK\x03\x04"));
    put(22);
    const qsizetype central = bytes.indexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    put(central + 24);
    ASSERT_TRUE(qel::test::writeFile(path, bytes));
}

} // namespace

TEST(ZipArchiveTest, ExtractionStopsAtTheDeclaredSizeAndMustFitTheRoomAllowed)
{
    qel::test::TempFolder src, work;
    ASSERT_TRUE(qel::test::writeFile(src.file("big.ini"), QByteArray(1 << 20, '\0')));
    ASSERT_TRUE(qel::test::writeFile(src.file("small.ini"), "small"));
    const QString archive = work.file("a.zip");

    // An entry that inflates to far more than its headers say is cut off and fails; nothing lands.
    ASSERT_TRUE(ZipArchive::addFiles(archive, src.path(), {QStringLiteral("big.ini")}).ok());
    // big.ini is 1 MiB of zeros but now claims 1000 bytes. Inflating stops past the declared size,
    // the reason mentions "declared", and no file, hidden or not, is left in out1.
    declareSize(archive, 1000);
    QStringList failed;
    qel::zip::ZipCallbacks callbacks;
    callbacks.itemFailure = [&](const QString& name, const QString& reason) { failed << name + ": " + reason; };
    const auto lying = ZipArchive::extract(archive, work.file("out1"), {QStringLiteral("*")}, callbacks);
    EXPECT_EQ(lying.itemsFailed, 1);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(failed.first().contains(QStringLiteral("declared"))) << failed.first().toStdString();
    EXPECT_TRUE(QDir(work.file("out1")).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // Entries that together exceed the room allowed are refused before anything is written.
    ASSERT_TRUE(ZipArchive::addFiles(archive, src.path(), {QStringLiteral("*.ini")}).ok());
    qel::zip::ExtractLimits small;
    small.maxTotalBytes = 4096;
    // 4096 bytes is far below the total, so the whole extraction fails before anything is written
    // to out2.
    const auto tooBig = ZipArchive::extract(archive, work.file("out2"), {QStringLiteral("*")}, {}, small);
    EXPECT_FALSE(tooBig.ok());
    EXPECT_TRUE(QDir(work.file("out2")).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // Left out by the caller's rule, the big entry no longer counts.
    small.skip = [](const QString& name) { return name == QLatin1String("big.ini"); };
    const auto fits = ZipArchive::extract(archive, work.file("out3"), {QStringLiteral("*")}, {}, small);
    EXPECT_TRUE(fits.ok());
    EXPECT_EQ(QDir(work.file("out3")).entryList(QDir::Files), QStringList{"small.ini"});
}

TEST(ZipArchiveTest, AnArchiveDeclaringFarMoreThanItCouldHoldIsRefusedBeforeWriting)
{
    struct Cap {
        qint64 archive;
        qint64 cap;
    };
    // The cap is MinExtractAllowance plus the archive's size times MaxExpansionRatio, limited to
    // MaxExtractBytes. A size of 0 gives just the allowance, 1 GiB already reaches the ceiling,
    // and INT64_MAX also returns the ceiling.
    const Cap caps[] = {
        {0, qel::zip::MinExtractAllowance},
        {4 << 20, qel::zip::MinExtractAllowance + (4LL << 20) * qel::zip::MaxExpansionRatio},
        {1LL << 30, qel::zip::MaxExtractBytes},
        {INT64_MAX, qel::zip::MaxExtractBytes},
    };
    for (const Cap& c : caps)
        EXPECT_EQ(ZipArchive::expansionCapOf(c.archive), c.cap) << c.archive;

    // A megabyte of zeros shrinks to a kilobyte; declared as two gigabytes it would pass the
    // free-space check of most disks.
    qel::test::TempFolder src, work;
    ASSERT_TRUE(qel::test::writeFile(src.file("QEL2009.ADD"), QByteArray(1 << 20, '\0')));
    const QString archive = work.file("bomb.zip");
    ASSERT_TRUE(ZipArchive::addFiles(archive, src.path(), {QStringLiteral("*")}).ok());
    // The archive is about a kilobyte, but its entry now claims 2,000,000,000 bytes, above the cap
    // for that size. The error message quotes the declared number.
    declareSize(archive, 2000000000u);
    const auto refused = ZipArchive::extract(archive, work.file("out"));
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.error.contains(QStringLiteral("2000000000"))) << refused.error.toStdString();
    EXPECT_TRUE(QDir(work.file("out")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// First, a link at the restored file's place pointing outside the data folder is replaced by a
// regular file, and its target keeps "untouched". Then a link among the source files is left out
// of the backup with an itemFailure, while the regular QELPreferences.ZRV is still added.
TEST(ZipArchiveTest, ALinkInTheFoldersPlaceIsReplacedNeverWrittenThroughOrArchived)
{
    qel::test::TempFolder src, work, outside;
    ASSERT_TRUE(qel::test::writeFile(src.file("QELPreferences.ZRV"), "restored"));
    const QString archive = work.file("backup.zip");
    ASSERT_TRUE(ZipArchive::addFiles(archive, src.path(), {QStringLiteral("*.ZRV")}).ok());

    const QString target = outside.file("elsewhere");
    ASSERT_TRUE(qel::test::writeFile(target, "untouched"));
    const QString data = work.file("data");
    ASSERT_TRUE(QDir().mkpath(data));
    ASSERT_TRUE(QFile::link(target, QDir(data).filePath("QELPreferences.ZRV")));
    ASSERT_TRUE(ZipArchive::extract(archive, data).ok());
    EXPECT_EQ(qel::test::readFile(target), QByteArray("untouched"));
    EXPECT_FALSE(QFileInfo(QDir(data).filePath("QELPreferences.ZRV")).isSymLink());
    EXPECT_EQ(qel::test::readFile(QDir(data).filePath("QELPreferences.ZRV")), QByteArray("restored"));

    // A backup of a folder holding a link leaves the link's target out and says so.
    ASSERT_TRUE(QFile::link(target, src.file("Secret.ZRV")));
    QStringList failed;
    qel::zip::ZipCallbacks callbacks;
    callbacks.itemFailure = [&](const QString& name, const QString&) { failed << name; };
    const auto added = ZipArchive::addFiles(archive, src.path(), {QStringLiteral("*.ZRV")}, ZipArchive::Mode::Replace, callbacks);
    EXPECT_EQ(failed, QStringList{"Secret.ZRV"});
    EXPECT_EQ(added.itemsDone, 1);
}

TEST(ZipArchiveTest, WritesAtTheUsualDeflateLevelAndReportsTheShareWritten)
{
    qel::test::TempFolder src;
    const QByteArray data = ledgerLines();
    ASSERT_TRUE(qel::test::writeFile(src.file("Dates.AGR"), "3/1/2009"));
    ASSERT_TRUE(qel::test::writeFile(src.file("QEL2009.ADD"), data));
    ASSERT_TRUE(qel::test::writeFile(src.file("QELPreferences.ZRV"), "prefs"));
    // Without this check, an equal compressed size could not show which level was used.
    ASSERT_NE(deflatedSize(data, 6), deflatedSize(data, 9)) << "the data must tell the levels apart";

    std::vector<double> shares;
    qel::zip::ZipCallbacks cb;
    cb.writeProgress = [&](double done) { shares.push_back(done); };
    const QString archive = src.file("backup.zip");
    ASSERT_TRUE(ZipArchive::addFiles(archive, src.path(), {QStringLiteral("*")}, ZipArchive::Mode::Replace, cb).ok());

    // Level 6, not the library's own default of 9, which takes many times as long on a large set.
    EXPECT_EQ(compressedSizeOf(archive, "QEL2009.ADD"), deflatedSize(data, qel::zip::DeflateLevel));
    EXPECT_EQ(qel::zip::DeflateLevel, 6);
    // Progress shares must rise monotonically from at least 0 to exactly 1.0, with at least three
    // reports.
    ASSERT_GE(shares.size(), 3u) << "the share is reported along the way, not only at the end";
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GE(shares.front(), 0.0);
    EXPECT_DOUBLE_EQ(shares.back(), 1.0);
    // The share follows the bytes: the database, not the small files around it, fills the bar.
    EXPECT_GE(std::count_if(shares.begin(), shares.end(), [](double d) { return d > 0.05 && d < 0.3; }), 10);
}
