// The RTF reader takes postcard message files from a shared folder: whatever their bytes, it ends
// soon, in memory bounded by its input, and reads no more than it was given.

#include "platform/report/RtfCodec.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace qel::report;

namespace {

// What a reader's output may hold for `input`: never more characters than bytes read (each
// character of text takes at least one byte), never more tab stops in a paragraph than allowed.
void expectBounded(const QByteArray& input, const std::optional<RtfText>& read)
{
    if (!read)
        return;
    qsizetype characters = 0;
    for (const RtfParagraph& paragraph : read->paragraphs) {
        characters += paragraph.plainText().size();
        EXPECT_LE(paragraph.tabs.size(), 64u);
        for (const RtfRun& run : paragraph.runs) {
            EXPECT_GE(run.pointSize, 1);
            EXPECT_LE(run.pointSize, 1638);
        }
    }
    EXPECT_LE(characters, input.size());
    EXPECT_LE(qsizetype(read->paragraphs.size()), input.size());
}

QByteArray repeated(const QByteArray& piece, qsizetype bytes)
{
    QByteArray out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes)
        out += piece;
    return out;
}

QByteArray manyFonts(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "{\\f" + QByteArray::number(i) + " F" + QByteArray::number(i) + ";}";
    return out;
}

TEST(RtfFuzzTest, CraftedInputsEndAtOnce)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool read; // gives a text rather than a reason
    };
    const Case cases[] = {
        {"negative binary length", "{\\rtf1 \\bin-7 }", true},
        {"binary beyond the end", "{\\rtf1 \\bin2000000000 }", false},
        {"escape cut off", "{\\rtf1 \\'", false},
        {"unicode cut off", "{\\rtf1 \\u", false},
        {"fallback count beyond the end", "{\\rtf1 \\uc2000000000\\u65 abc}", true},
        {"backslash at the end", "{\\rtf1 \\", false},
        {"huge font size", "{\\rtf1 \\fs2000000000 big\\fs-40 small}", true},
        {"nested without end", "{\\rtf1 " + repeated("{", 100000), false},
        {"nested and closed", "{\\rtf1 " + repeated("{", 2000) + repeated("}", 2001), false},
        {"skipped group cut off", "{\\rtf1 {\\*\\unknown {{{", false},
        {"more than a reader reads", "{\\rtf1 " + repeated("\\par ", MaxRtfBytes), false},
        // Each shape would be quadratic in a careless reader: tab stops copied into every
        // paragraph, a run of tabs scanned again for every style change, a font table searched
        // for every font.
        {"tab stops and paragraphs", "{\\rtf1 " + repeated("\\tx1", 1600000) + repeated("\\par ", 2000000) + "}", true},
        {"tabs then changing styles", "{\\rtf1 " + repeated("\\tab ", 2500000) + repeated("{\\b x}{\\i y}", 600000) + "}", true},
        {"many fonts", "{\\rtf1 {\\fonttbl" + manyFonts(200000) + "}x}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<RtfText> read = readRtf(c.bytes, &error);
        EXPECT_EQ(bool(read), c.read) << error.toStdString();
        expectBounded(c.bytes, read);
        if (!read) {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

// Mutations of real documents, from a fixed seed so that a failure repeats.
TEST(RtfFuzzTest, MutatedDocumentsAreReadOrRefusedNeverHung)
{
    RtfText sample;
    sample.fonts = {QStringLiteral("Arial"), QStringLiteral("Times New Roman")};
    RtfParagraph paragraph;
    paragraph.tabs = {{1440, Justify::Left}, {5040, Justify::Right}};
    paragraph.runs = {RtfRun{QStringLiteral("\tDear {friends} \u00e9\u20ac"), QStringLiteral("Arial"), 11, {true, false, true, false}},
                      RtfRun{QStringLiteral("come"), QStringLiteral("Times New Roman"), 14.5, {false, true, false, true}}};
    sample.paragraphs = {paragraph, RtfParagraph{}, paragraph};
    sample.page = RtfPage{};
    const QList<QByteArray> seeds = {
        writeRtf(sample),
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Calibri;}{\\f1 Times{\\*\\panose 0202};}}"
        "{\\colortbl ;\\red255;}{\\*\\generator x;}\\uc1\\pard\\f0\\fs22 Caf\\'e9 \\b bold\\b0 {\\i it} "
        "\\u8364?5\\par{\\header {\\f1 head}}\\f1 two\\line three\\tab x\\page four{\\pict\\bin4 {}{}\\par}",
    };
    const QList<QByteArray> pieces = {"{", "}", "\\", "\\'", "\\'9", "\\bin-7 ", "\\bin3 ", "\\u-1", "\\u65536?",
                                      "\\uc-5", "\\*", "\\fonttbl", "\\f-2 ", "\\fs0", "\\tx-99", "\\par", "\\page",
                                      "\\tab", ";", " ", "\\pard", "\\deff99", "\xff", "\0"};

    QRandomGenerator random(4005);
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = seeds.at(round % seeds.size());
        const int mutations = 1 + int(random.bounded(8));
        for (int m = 0; m < mutations; ++m) {
            const qsizetype at = random.bounded(bytes.size() + 1);
            switch (random.bounded(5)) {
            case 0: // a byte changed
                if (at < bytes.size())
                    bytes[at] = char(random.bounded(256));
                break;
            case 1: // a piece of markup put in
                bytes.insert(at, pieces.at(random.bounded(pieces.size())));
                break;
            case 2: // cut off
                bytes.truncate(qMax<qsizetype>(at, 6));
                break;
            case 3: // a slice removed
                bytes.remove(at, random.bounded(20));
                break;
            default: // a slice repeated
                bytes.insert(at, bytes.mid(at, random.bounded(40)).repeated(1 + random.bounded(4)));
                break;
            }
        }
        QString error;
        const std::optional<RtfText> read = readRtf(bytes, &error);
        expectBounded(bytes, read);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "round " << round << ": " << bytes.toHex().toStdString();
            return;
        }
    }
}

} // namespace
