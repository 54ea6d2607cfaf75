// The zip code rule and the zip scan: trimmed codes written without asking, every code still not
// acceptable offered to the editor, "Abort" ending the scan after its household only when it was
// the household's last answer, and each household written by its key.
#include "MaintenanceSet.h"

#include "maintenance/postal/TCassZipCheckForm.h"
#include "maintenance/postal/TZipEditForm.h"
#include "maintenance/postal/ZipScan.h"
#include "platform/ui/ModalShow.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using qel::maintenance::IsAcceptableZip;
using qel::maintenance::TCassZipCheckForm;
using qel::maintenance::TrimmedZip;
using qel::maintenance::TZipEditForm;
using qel::maintenance::ZipAnswer;
using qel::maintenance::ZipScan;

namespace {

// Codes are trimmed first, then only empty, 5-character or 10-character codes without a blank
// pass. For example, "\t12345\r" becomes 5 characters and passes, "12 45" has 5 but holds a blank,
// and "123456789" has 9.
TEST(ZipRuleTest, AcceptsEmptyFiveAndTenCharactersWithoutABlankAfterTrimming)
{
    const struct {
        const char* zip;
        bool acceptable;
    } cases[] = {
        {" 12345 ", true},  {"12345-6789", true}, {"", true},         {"\t12345\r", true},
        {"1234", false},    {"123456789", false}, {"A1B 2C3", false}, {"12 45", false},
        {"K1A 0B1", false}, {"12345 6789", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptableZip(QString::fromLatin1(c.zip)), c.acceptable) << c.zip;
    // Only the outer whitespace goes; an inner blank stays.
    EXPECT_EQ(TrimmedZip(QStringLiteral(" \t12345 \n")), QStringLiteral("12345"));
    EXPECT_EQ(TrimmedZip(QStringLiteral("12 45")), QStringLiteral("12 45"));
}

class ZipScanTest : public MaintenanceSetTest {
protected:
    // Writes all three zip columns of one household at once.
    void setZips(qint32 familyId, const QString& res, const QString& mail, const QString& alt)
    {
        db.exec(QStringLiteral("UPDATE \"FamilyRecords\" SET \"resZip\" = ?, \"mailZip\" = ?, \"altZip\" = ? "
                               "WHERE \"Family ID Num\" = ?"),
                {res, mail, alt, familyId});
        db.storedRowsChanged(QStringLiteral("FamilyRecords"));
    }
    QStringList zipsOf(qint32 familyId)
    {
        QSqlQuery row = db.exec(QStringLiteral("SELECT \"resZip\", \"mailZip\", \"altZip\" FROM \"FamilyRecords\" "
                                               "WHERE \"Family ID Num\" = ?"),
                                {familyId});
        row.next();
        return {row.value(0).toString(), row.value(1).toString(), row.value(2).toString()};
    }
};

TEST_P(ZipScanTest, TrimsSavesSkipsAndStopsAfterTheHouseholdOfTheLastAbort)
{
    // Anderson's " 12345 " is only trimmed. "1234" and "99" are asked about: Abort, then Continue,
    // so the Abort is not the household's last answer.
    setZips(1, QStringLiteral(" 12345 "), QStringLiteral("1234"), QStringLiteral("99"));
    // Baker: "A1B 2C3" is saved as typed, "12345-6789" passes unasked, and "123456789" is skipped.
    setZips(2, QStringLiteral("A1B 2C3"), QStringLiteral("12345-6789"), QStringLiteral("123456789"));
    // Carter's "12 45" gets the final Abort, so Dixon is never asked about.
    setZips(3, QStringLiteral("12 45"), QString(), QString());
    const qint64 dixon = insert(QStringLiteral("FamilyRecords"), QStringLiteral("Family ID Num"),
                                {{QStringLiteral("Family Name"), QStringLiteral("Dixon")}, {QStringLiteral("resZip"), QStringLiteral("1")}});

    // Anderson: Abort, then Continue on the same household goes on; Baker: a saved code and a
    // skipped one; Carter: Abort as the household's last answer ends the scan before Dixon.
    const QList<ZipAnswer> answers{{ZipAnswer::Button::Abort, {}},
                                   {ZipAnswer::Button::Continue, {}},
                                   {ZipAnswer::Button::Save, QStringLiteral("k1a 0b1")},
                                   {ZipAnswer::Button::Continue, {}},
                                   {ZipAnswer::Button::Abort, {}}};
    QStringList shown;
    // Answers are taken by the count of codes shown. Past the list, each code gets Continue.
    const auto outcome = ZipScan(db, [&](const QString& name, const QString& zip) {
        shown << name + QLatin1Char(':') + zip;
        return answers.value(shown.size() - 1, ZipAnswer{ZipAnswer::Button::Continue, {}});
    });
    EXPECT_EQ(shown, (QStringList{"Anderson:1234", "Anderson:99", "Baker:A1B 2C3", "Baker:123456789", "Carter:12 45"}));
    EXPECT_TRUE(outcome.aborted);
    // Two households written: Anderson for the trim and Baker for the saved code.
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(zipsOf(1), (QStringList{"12345", "1234", "99"})) << "trimmed without asking; skipped codes kept";
    EXPECT_EQ(zipsOf(2), (QStringList{"K1A 0B1", "12345-6789", "123456789"}));
    EXPECT_EQ(zipsOf(qint32(dixon)), (QStringList{"1", "", ""}));
    // The scan must leave the shared family table in its key order.
    EXPECT_EQ(family().indexName().toUpper(), QStringLiteral("FAMILY ID NUM ORDER")) << "the shared table keeps its order";

    // Continue on every code writes nothing more.
    const auto again = ZipScan(db, [](const QString&, const QString&) { return ZipAnswer{}; });
    EXPECT_EQ(again.written, 0);
    EXPECT_FALSE(again.aborted);
    EXPECT_EQ(again.households, 4);

    db.exec(QStringLiteral("DELETE FROM \"FamilyRecords\""));
    int asked = 0;
    // With no households the editor is never called.
    EXPECT_EQ(ZipScan(db, [&](const QString&, const QString&) { return ++asked, ZipAnswer{}; }).households, 0);
    EXPECT_EQ(asked, 0);
}

TEST_P(ZipScanTest, TheInspectWindowTakesATypedCodeInCapitalsAndCloses)
{
    setZips(2, QStringLiteral("A1B"), QString(), QString());
    TCassZipCheckForm form(db);
    int shown = 0;
    qel::ui::ModalShowOverride user([&](QDialog& dialog) {
        auto* edit = qobject_cast<TZipEditForm*>(&dialog);
        EXPECT_NE(edit, nullptr);
        ++shown;
        EXPECT_EQ(edit->NameEdit->text(), QStringLiteral("Baker"));
        EXPECT_EQ(edit->ZipEdit->text(), QStringLiteral("A1B"));
        edit->ZipEdit->clear();
        // Typing goes through the edit's own input handling, which turns letters to capitals and
        // stops at ten characters: "K1A 0B1 EX".
        QTest::keyClicks(edit->ZipEdit, QStringLiteral("k1a 0b1 extra"));
        EXPECT_EQ(edit->ZipEdit->text(), QStringLiteral("K1A 0B1 EX")) << "capitals, ten at most";
        edit->ZipEdit->setText(QStringLiteral("K1A 0B1"));
        // Save closes the dialog, so its result is what the modal show returns.
        edit->SaveButton->click();
        return dialog.result();
    });
    form.BeginScanButtonClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(zipsOf(2).front(), QStringLiteral("K1A 0B1"));
    // The bar stands at its maximum once the scan has finished.
    EXPECT_EQ(form.ProgBar->value(), form.ProgBar->maximum());
}

} // namespace

QEL_ON_EVERY_BACKEND(ZipScanTest);
