/*
 * Converts RtfText to RTF bytes and back. writeRtf builds the body first and numbers fonts through
 * a FontTable as runs name them. It then writes the header, with the completed font table and any
 * page setup, ahead of the body. readRtf passes bytes under MaxRtfBytes to a Reader that walks
 * them one byte or control word at a time. The Reader keeps a character State that is pushed at
 * each '{' and restored at each '}', gathering runs into the current paragraph and font names into
 * a number-to-name map. Groups it does not use are skipped whole, and damage ends reading with a
 * message instead of a result.
 */
#include "platform/report/RtfCodec.h"

#include "platform/text/Ansi.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <cctype>

#include <vector>

namespace qel::report {

namespace {

// RTF is 7-bit: markup characters are escaped, everything beyond ASCII goes as \u with a '?'
// for readers that do not know it.
void appendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code == u'\t') {
            out += "\\tab ";
        } else if (code >= 0x20 && code < 0x80) {
            out += static_cast<char>(code);
        } else if (code >= 0x80) {
            out += "\\u" + QByteArray::number(static_cast<qint16>(code)) + '?';
        }
    }
}

// Numbers font names in first-use order so that a name asked for again gets the same \f number:
// of("Arial"), of("Times"), of("Arial") give 0, 1, 0.
struct FontTable {
    QStringList names;
    QHash<QString, int> index;

    int of(const QString& name)
    {
        const auto found = index.constFind(name);
        if (found != index.constEnd())
            return found.value();
        names.append(name);
        index.insert(name, static_cast<int>(names.size()) - 1);
        return static_cast<int>(names.size()) - 1;
    }
};

// Each run is its own group, so its font, size and style end at its '}' and need no switching off.
// \fs counts half points: 10.5 pt is written as \fs21. The space before the text ends the last
// control word, so text starting with a letter or digit is not read as part of it.
void appendRun(QByteArray& out, const RtfRun& run, int fontNumber)
{
    out += "{\\f" + QByteArray::number(fontNumber) + "\\fs" + QByteArray::number(qRound(run.pointSize * 2));
    if (run.style.bold)
        out += "\\b";
    if (run.style.italic)
        out += "\\i";
    if (run.style.underline)
        out += "\\ul";
    if (run.style.superscript)
        out += "\\super";
    out += ' ';
    appendEscaped(out, run.text);
    out += '}';
}

// --- Reading -------------------------------------------------------------------------------------

// Groups whose text is no part of the document.
bool skippedDestination(const QByteArray& word)
{
    static const char* const words[] = {"colortbl", "stylesheet", "info",     "pict",      "header",   "footer",
                                        "headerl",  "headerr",    "headerf",  "footerl",   "footerr",  "footerf",
                                        "object",   "listtable",  "listoverridetable",     "rsidtbl",  "xmlnstbl",
                                        "themedata", "colorschememapping",    "latentstyles",         "datastore",
                                        "generator", "filetbl",   "revtbl",   "footnote",  "pgdsctbl", "nonshppict"};
    for (const char* w : words)
        if (word == w)
            return true;
    return false;
}

// An unknown word gives a null QChar, which keyword takes as no special character. Em and en
// spaces become ordinary spaces.
QChar specialCharacter(const QByteArray& word)
{
    static const struct {
        const char* word;
        char16_t character;
    } specials[] = {{"emdash", u'\u2014'},   {"endash", u'\u2013'},    {"lquote", u'\u2018'}, {"rquote", u'\u2019'},
                    {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"bullet", u'\u2022'}, {"emspace", u' '},
                    {"enspace", u' '}};
    for (const auto& s : specials)
        if (word == s.word)
            return QChar(s.character);
    return {};
}

// Limits that no document of ours or of a word processor comes near; a damaged or crafted file
// must not use them to take time or memory without end.
constexpr size_t MaxGroupDepth = 500;
// Counted per paragraph; further \tx words are ignored.
constexpr size_t MaxTabStops = 64;
// \fs values are clamped into this range once halved, so \fs0 reads as 1 pt and \fs100000 as 1638
// pt.
constexpr double MinPointSize = 1;
constexpr double MaxPointSize = 1638; // the largest size word processors offer

// Holds a reference to the bytes, so they must outlive it; read walks them once from pos_.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : in_(bytes) {}

    std::optional<RtfText> read(QString* error)
    {
        if (!looksLikeRtf(in_)) {
            fail(QStringLiteral("The text is not rich text."));
        } else {
            // Every step takes at least one byte, so that reading ends whatever the bytes are.
            while (pos_ < in_.size() && !failed_) {
                const qsizetype before = pos_;
                step();
                if (pos_ <= before)
                    fail(QStringLiteral("The rich text is damaged."));
            }
            if (!failed_ && !stack_.empty())
                fail(QStringLiteral("The rich text is damaged: it ends before all its groups are closed."));
        }
        if (failed_) {
            if (error)
                *error = error_;
            return std::nullopt;
        }
        // Text after the last \par becomes a final paragraph; a document ending in \par adds no
        // empty one.
        if (!current_.runs.empty())
            result_.paragraphs.push_back(current_);
        return result_;
    }

private:
    enum class Destination { Text, FontTable };
    struct State {
        int font = -1;
        double size = 12;
        TextStyle style;
        int skipAfterUnicode = 1;
        Destination destination = Destination::Text;
    };

    // Only records the failure; callers return at once and read's loop stops on failed_.
    void fail(const QString& why)
    {
        failed_ = true;
        error_ = why;
    }

    void step()
    {
        // Always consumes at least this byte; control words and skipped groups may move pos_
        // further.
        const char c = in_.at(pos_++);
        switch (c) {
        case '{':
            if (stack_.size() >= MaxGroupDepth) {
                fail(QStringLiteral("The rich text is damaged: its groups are nested too deeply."));
                return;
            }
            stack_.push_back(state_);
            // Tells the next control word that it opens this group, which is how destinations such
            // as \info and \* groups are recognised.
            groupStart_ = true;
            return;
        case '}':
            if (stack_.empty()) {
                fail(QStringLiteral("The rich text is damaged: a group is closed that was never opened."));
                return;
            }
            // A font-table entry whose name lacks its closing ';' is still taken when its group
            // ends.
            if (state_.destination == Destination::FontTable)
                endFontName();
            state_ = stack_.back();
            stack_.pop_back();
            groupStart_ = false;
            return;
        case '\\':
            control();
            return;
        // Raw line breaks are not text; only \par, \line or a backslash before the break ends a
        // paragraph. They also leave groupStart_ set, so a '{', a newline and then \info is still
        // skipped.
        case '\r':
        case '\n':
            return;
        default:
            groupStart_ = false;
            // Any other byte is one character, decoded on its own through fromAnsi.
            text(QString(QChar(qel::text::fromAnsi(QByteArrayView(&c, 1)).at(0))));
            return;
        }
    }

    void control()
    {
        // A backslash at the very end is ignored; step has already consumed it, so reading still
        // advances.
        if (pos_ >= in_.size())
            return;
        const char c = in_.at(pos_);
        // Cleared here so only the first control word after '{' can name the group's destination;
        // the saved value carries that test.
        const bool atGroupStart = groupStart_;
        groupStart_ = false;
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            switch (c) {
            case '\\': case '{': case '}': text(QString(QLatin1Char(c))); break;
            // \~ is a no-break space, U+00A0; \_ is read as a plain hyphen.
            case '~': text(QString(QChar(0xA0))); break;
            case '_': text(QStringLiteral("-")); break;
            case '\'': {
                // \'hh is one byte in hex, e.g. \'41 gives 0x41, decoded through fromAnsi. Near
                // the end fewer digits may be there and pos_ may pass the end, which ends read's
                // loop; invalid hex adds nothing.
                const QByteArray hex = in_.mid(pos_, 2);
                pos_ += 2;
                bool ok = false;
                const char byte = static_cast<char>(hex.toInt(&ok, 16));
                if (ok)
                    text(qel::text::fromAnsi(QByteArrayView(&byte, 1)));
                break;
            }
            // Every group marked with \* is skipped, but only when \* directly follows its '{'.
            case '*':
                if (atGroupStart)
                    skipGroup();
                break;
            // A backslash before a raw line break counts as \par.
            case '\r': case '\n': paragraphEnd(); break;
            default: break;
            }
            return;
        }
        // A control word is letters, then an optional signed number, then one optional space that
        // belongs to it: in "\fs24 Hi" the word is fs, the parameter 24, and text starts at H.
        QByteArray word;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_.at(pos_))))
            word += in_.at(pos_++);
        std::optional<int> parameter;
        const qsizetype digitsStart = pos_;
        if (pos_ < in_.size() && in_.at(pos_) == '-')
            ++pos_;
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_.at(pos_))))
            ++pos_;
        // A lone '-' with no digits still counts as a parameter, and toInt then gives 0, as it
        // does for digits that overflow int.
        if (pos_ > digitsStart)
            parameter = in_.mid(digitsStart, pos_ - digitsStart).toInt();
        if (pos_ < in_.size() && in_.at(pos_) == ' ')
            ++pos_;
        keyword(word, parameter, atGroupStart);
    }

    void keyword(const QByteArray& word, std::optional<int> parameter, bool atGroupStart)
    {
        // A word with no number means 1, so \b turns bold on and \b0 turns it off.
        const int value = parameter.value_or(1);
        // Destinations are skipped only when the word directly follows '{'; skipGroup then also
        // restores the state that '{' pushed.
        if (atGroupStart && skippedDestination(word)) {
            skipGroup();
        } else if (word == "fonttbl") {
            // The destination lives in State, so the font table ends with the group that set it.
            state_.destination = Destination::FontTable;
        } else if (word == "f") {
            // Inside the font table \fN numbers the entry whose name follows; elsewhere it selects
            // font N for text.
            state_.font = value;
            if (state_.destination == Destination::FontTable)
                tableFont_ = value;
        } else if (word == "deff") {
            defaultFont_ = value;
        } else if (word == "fs") {
            // Half points: \fs24 gives 12 pt, \fs21 gives 10.5 pt.
            state_.size = std::clamp(value / 2.0, MinPointSize, MaxPointSize);
        } else if (word == "b") {
            state_.style.bold = value != 0;
        } else if (word == "i") {
            state_.style.italic = value != 0;
        } else if (word == "ul") {
            state_.style.underline = value != 0;
        } else if (word == "ulnone") {
            state_.style.underline = false;
        } else if (word == "super") {
            state_.style.superscript = true;
        } else if (word == "nosupersub") {
            state_.style.superscript = false;
        } else if (word == "plain") {
            state_.font = -1;
            state_.size = 12;
            state_.style = {};
        } else if (word == "par" || word == "line") {
            // \line also ends a paragraph, since RtfText has no break inside one.
            paragraphEnd();
        } else if (word == "pard") {
            // Tab stops belong to current_ and survive paragraphEnd, so a paragraph keeps the
            // previous one's stops until \pard clears them.
            current_.tabs.clear();
            pendingJustify_ = Justify::Left;
        } else if (word == "tqc") {
            // \tqc and \tqr only set the justification for the next \tx, which uses it and resets
            // it to left.
            pendingJustify_ = Justify::Center;
        } else if (word == "tqr") {
            pendingJustify_ = Justify::Right;
        } else if (word == "tx") {
            if (current_.tabs.size() < MaxTabStops)
                current_.tabs.push_back({value, pendingJustify_});
            pendingJustify_ = Justify::Left;
        } else if (word == "tab") {
            text(QStringLiteral("\t"));
        } else if (word == "page") {
            // If the current paragraph has no runs yet it takes the break mark itself, so no empty
            // paragraph is added.
            if (!current_.runs.empty())
                paragraphEnd();
            current_.pageBreakBefore = true;
        } else if (word == "uc") {
            state_.skipAfterUnicode = value;
        } else if (word == "u") {
            text(QString(QChar(char16_t(value < 0 ? value + 65536 : value))));
            skipFallback();
        } else if (word == "bin") {
            // Binary data of the given length follows; a negative length is damage and skips nothing.
            pos_ += std::clamp<qsizetype>(value, 0, in_.size() - pos_);
        } else if (word == "paperw") {
            // Page settings create result_.page on first use, so a text without any has no page.
            page().width = value;
        } else if (word == "paperh") {
            page().height = value;
        } else if (word == "margl") {
            page().marginLeft = value;
        } else if (word == "margr") {
            page().marginRight = value;
        } else if (word == "margt") {
            page().marginTop = value;
        } else if (word == "margb") {
            page().marginBottom = value;
        } else if (word == "landscape") {
            page().landscape = true;
        } else if (const QChar special = specialCharacter(word); !special.isNull()) {
            text(QString(special));
        }
    }

    // Starts from RtfPage's defaults, so a document setting only \paperw keeps the default height
    // and margins.
    RtfPage& page()
    {
        if (!result_.page)
            result_.page.emplace();
        return *result_.page;
    }

    // The characters a reader that knows \u passes over: plain characters or \'hh escapes.
    void skipFallback()
    {
        for (int i = 0; i < state_.skipAfterUnicode && pos_ < in_.size(); ++i) {
            const char c = in_.at(pos_);
            if (c == '{' || c == '}')
                return;
            if (c == '\\') {
                if (pos_ + 1 < in_.size() && in_.at(pos_ + 1) == '\'')
                    pos_ += 4;
                else
                    return;
            } else {
                ++pos_;
            }
        }
    }

    // Passes over the rest of the group that has just been opened.
    void skipGroup()
    {
        // Runs right after the '{' and its destination word, so depth starts at 1 for that group.
        // The byte after each backslash is passed over so that \{ and \} are not counted.
        int depth = 1;
        while (pos_ < in_.size() && depth > 0) {
            const char c = in_.at(pos_++);
            if (c == '\\')
                ++pos_;
            else if (c == '{')
                ++depth;
            else if (c == '}')
                --depth;
        }
        if (depth > 0) {
            fail(QStringLiteral("The rich text is damaged: it ends before all its groups are closed."));
            return;
        }
        // Restores what the closing '}' would have; stack_ is not empty here because skipGroup
        // runs only just after a '{' pushed.
        state_ = stack_.back();
        stack_.pop_back();
    }

    void text(const QString& characters)
    {
        // Font-table text builds the current entry's name, which ends at its ';'.
        if (state_.destination == Destination::FontTable) {
            fontName_ += characters;
            if (fontName_.endsWith(QLatin1Char(';')))
                endFontName();
            return;
        }
        // Runs carry font names, not numbers: a number with no table entry gives an empty name.
        const int fontNumber = state_.font >= 0 ? state_.font : defaultFont_;
        const QString font = fontNames_.value(fontNumber);
        // Tabs carry no style: they join the run before them, or the run that follows them.
        const bool tab = characters == QLatin1String("\t");
        // A tab always joins the last run, and text joins it when font, size and style match. A
        // run holding only tabs takes on the formatting of the text that follows, so "\tab{\b Hi}"
        // reads as one bold run "\tHi", matching how writeRtf puts tabs between groups.
        if (!current_.runs.empty()) {
            RtfRun& last = current_.runs.back();
            if (tab || (last.font == font && last.pointSize == state_.size && last.style == state_.style)) {
                last.text += characters;
                lastRunOnlyTabs_ = lastRunOnlyTabs_ && tab;
                return;
            }
            if (lastRunOnlyTabs_) {
                last.text += characters;
                last.font = font;
                last.pointSize = state_.size;
                last.style = state_.style;
                lastRunOnlyTabs_ = false;
                return;
            }
        }
        current_.runs.push_back({characters, font, state_.size, state_.style});
        lastRunOnlyTabs_ = tab;
    }

    // Only the first name given for a number counts and empty names are dropped; result_.fonts
    // keeps table order.
    void endFontName()
    {
        QString name = fontName_.trimmed();
        if (name.endsWith(QLatin1Char(';')))
            name.chop(1);
        if (!name.isEmpty() && !fontNames_.contains(tableFont_)) {
            fontNames_.insert(tableFont_, name);
            result_.fonts << name;
        }
        fontName_.clear();
    }

    // An empty current_ is pushed too, which is how \par\par gives an empty line.
    void paragraphEnd()
    {
        result_.paragraphs.push_back(current_);
        current_.runs.clear();
        current_.pageBreakBefore = false;
    }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    bool failed_ = false;
    QString error_;
    bool groupStart_ = false;
    State state_;
    std::vector<State> stack_;
    // Font number to name, filled from the font table.
    QMap<int, QString> fontNames_;
    // Number of the font-table entry whose name is being read.
    int tableFont_ = 0;
    // The \deff font, used by text while no \f is in force.
    int defaultFont_ = 0;
    QString fontName_;
    // Justification for the next \tx.
    Justify pendingJustify_ = Justify::Left;
    RtfParagraph current_;
    bool lastRunOnlyTabs_ = false; // the last run of current_ holds tabs alone
    RtfText result_;
};

} // namespace

QString RtfParagraph::plainText() const
{
    QString text;
    for (const RtfRun& run : runs)
        text += run.text;
    return text;
}

QStringList RtfText::plainLines() const
{
    QStringList lines;
    for (const RtfParagraph& paragraph : paragraphs)
        lines << paragraph.plainText();
    return lines;
}

// Seeding the table with text.fonts numbers them \f0, \f1, ... in that order; fonts first named by
// runs follow, which is why the header waits until the body is built.
QByteArray writeRtf(const RtfText& text)
{
    FontTable fonts;
    for (const QString& name : text.fonts)
        fonts.of(name);
    QByteArray body;
    for (const RtfParagraph& paragraph : text.paragraphs) {
        if (paragraph.pageBreakBefore)
            body += "\\page\n";
        // Only a paragraph with neither runs nor stops is an empty line; one with stops but no
        // runs still writes its stops.
        if (paragraph.runs.empty() && paragraph.tabs.empty()) {
            body += "\\pard\\par\n";
            continue;
        }
        QByteArray stops;
        for (const RtfTabStop& stop : paragraph.tabs) {
            // The justification word goes before its \tx, as the reader expects.
            if (stop.justify == Justify::Center)
                stops += "\\tqc";
            else if (stop.justify == Justify::Right)
                stops += "\\tqr";
            stops += "\\tx" + QByteArray::number(stop.twips);
        }
        // Tabs stand between the runs' groups: they carry no style of their own.
        QByteArray runs;
        for (const RtfRun& run : paragraph.runs) {
            // An empty font name writes \f0, which reads back as the first font's name.
            const int font = run.font.isEmpty() ? 0 : fonts.of(run.font);
            // "\tHi" splits into "" and "Hi" and is written as \tab then the group for Hi. Empty
            // pieces are left out, except for a run with no tab at all, which still gets its
            // group.
            const QStringList pieces = run.text.split(QLatin1Char('\t'));
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    runs += "\\tab ";
                if (!pieces[i].isEmpty() || pieces.size() == 1) {
                    RtfRun piece = run;
                    piece.text = pieces[i];
                    appendRun(runs, piece, font);
                }
            }
        }
        // \pard drops the previous paragraph's stops before these are set; the space ends the last
        // control word ahead of the runs.
        body += "\\pard" + stops + ' ' + runs + "\\par\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    // With no fonts at all a default entry is written so that \deff0 names a font.
    if (fonts.names.isEmpty())
        fonts.of(QStringLiteral("Arial"));
    for (qsizetype i = 0; i < fonts.names.size(); ++i) {
        out += "{\\f" + QByteArray::number(i) + "\\fnil ";
        appendEscaped(out, fonts.names[i]);
        out += ";}";
    }
    out += "}\n";
    if (text.page) {
        const RtfPage& page = *text.page;
        out += "\\paperw" + QByteArray::number(page.width) + "\\paperh" + QByteArray::number(page.height);
        out += "\\margl" + QByteArray::number(page.marginLeft) + "\\margr" + QByteArray::number(page.marginRight)
            + "\\margt" + QByteArray::number(page.marginTop) + "\\margb" + QByteArray::number(page.marginBottom);
        if (page.landscape)
            out += "\\landscape";
        out += '\n';
    }
    out += body;
    out += "}\n";
    return out;
}

bool looksLikeRtf(const QByteArray& bytes)
{
    // Leading whitespace before "{\rtf" is allowed.
    return bytes.trimmed().startsWith("{\\rtf");
}

std::optional<RtfText> readRtf(const QByteArray& bytes, QString* error)
{
    // The size is checked before any parsing starts.
    if (bytes.size() > MaxRtfBytes) {
        if (error)
            *error = QStringLiteral("The rich text is larger than %1 bytes.").arg(MaxRtfBytes);
        return std::nullopt;
    }
    return Reader(bytes).read(error);
}

} // namespace qel::report
