#pragma once

#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qel::printing {

// One entry of an export: one name's record, or one household's.
struct ExportEntry {
    QString text;         // as written, its line ends included
    QString name;         // whom it is for, as the user knows them
    QStringList address;  // the address values it holds
};

// An entry some of whose letters the file's code page lacks: what was written in plain letters.
struct PlainLetterEntry {
    QString name;
    bool nameChanged = false;   // the name itself
    QStringList addressLines;   // the lines of its address so written, as they were stored
    bool otherValues = false;   // some other value (an office, a comment)
};

// The file an export of the print-names window writes: chosen in the save dialog, written in the
// ANSI code page (Windows-1252) with CR LF line ends into a temporary file that replaces the
// chosen one only once it is complete, so a failed or aborted export leaves the old file as it was.
// A letter the code page lacks is written as its plain letters ("Nguyen" for "Nguyễn"); the
// entries written so are kept, so that the run can name them and say what was changed.
class ExportFile {
public:
    // The save dialog for CSV files ("Save Merge File As..." unless titled otherwise; text files
    // with the suffix "txt"), opened in the workstation's merge folder (the data folder when it
    // has none, the home folder when neither is there). A name without an extension gets the
    // suffix, and replacing a file of that name is asked first, as the dialog asks for the name
    // it was given. Nothing when the user cancels or declines.
    static std::optional<QString> Choose(const QString& title = MergeFileTitle(),
                                         const QString& suffix = QStringLiteral("csv"));
    static QString MergeFileTitle() { return QStringLiteral("Save Merge File As..."); }
    // The folder the dialog opens in.
    static QString StartFolder();
    // The end of each line written: CR LF.
    static inline const QString LineEnd = QStringLiteral("\r\n");

    explicit ExportFile(const QString& path);
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    bool open();
    void writeEntry(const ExportEntry& entry);
    // What names no one: a header line, the notes at the end.
    void write(const QString& text);
    const QList<PlainLetterEntry>& plainLetterEntries() const { return plainLetterEntries_; }
    QString path() const { return file_.fileName(); }
    // Replaces the chosen file with what was written; false when anything failed.
    bool commit();
    // "The file ... could not be written: ..." after a failed open or commit.
    QString failureMessage() const;

private:
    // Writes the text; true when some of its letters were written as plain letters.
    bool writeText(const QString& text);

    QSaveFile file_;
    bool failed_ = false;
    QList<PlainLetterEntry> plainLetterEntries_;
};

class PrintRunContext;

// After a run that began no file (its choice cancelled): the panels show the window at rest again,
// with no count of an earlier run left to claim it.
void ShowNoFileBegun(PrintRunContext& run);

// A file that could not be written: the run ends as failed (no count left behind) and the user is told.
void FailExport(PrintRunContext& run, const ExportFile& file);

// Replaces the chosen file with what was written, so that the run names it at its end (SavedFile),
// and names the entries written in plain letters (PlainLettersMessage), then whom the run noted
// (those it leaves out); a failure ends the run as FailExport does.
void FinishExport(PrintRunContext& run, ExportFile& file);

// What the user is told of the entries of `path` written in plain letters: how many, and each by
// its name with what was changed ("Michał Łukasiewicz as "Michal Lukasiewicz", with the address
// line "ul. Długa" as "ul. Dluga"").
QString PlainLettersMessage(const QString& path, const QList<PlainLetterEntry>& entries);

// What the user is told of the entries (`kind`: "name", "household") of `path` written with an
// address abroad but without its country, so that its lines read as an address at home: each
// ("Hans Müller (Germany)"), then `why`.
QString WithoutCountryMessage(const QString& path, const QString& kind, const QStringList& entries, const QString& why);

// Which names of an export carry no address in the columns chosen, named in a message once the
// file is written: a name without any address, or one whose only address is abroad while the
// column for it is not chosen; and a name written with a block whose country is not home
// (CurrentCountryLine) while no column chosen holds the country, so that its lines alone would pass
// for an address at home. Nothing is noted when no address column is chosen at all.
class UnaddressedNames {
public:
    // `countryColumn`: the country is written; `countryChoice` names the choice that writes it.
    UnaddressedNames(bool domesticColumns, bool abroadColumn, bool countryColumn, const QString& countryChoice)
        : domesticColumns_(domesticColumns), abroadColumn_(abroadColumn), countryColumn_(countryColumn),
          countryChoice_(countryChoice) {}
    // Notes `name` when the address the run built for it (BuildAddressLines) is not written, or
    // written without its country.
    void check(const PrintRunContext& run, const QString& name);
    // The message after a written file; nothing when every name carried its address.
    void tell(const PrintRunContext& run) const;

private:
    bool domesticColumns_, abroadColumn_, countryColumn_;
    QString countryChoice_;
    QStringList names_;
    QStringList withoutCountry_;  // "Hans Müller (Germany)"
};

// The row loop of an export: asks for the file, writes `header` (when not empty), then the entry
// `record` gives for each name that passes the filters, and replaces the file only when the run
// ended and everything was written (FinishExport). With the run's OneEntryPerCouple set, a couple
// gets one record, on which the spouse is joined.
void WriteExport(PrintRunContext& run, const QString& header, const std::function<ExportEntry()>& record,
                 const QString& dialogTitle = ExportFile::MergeFileTitle());

} // namespace qel::printing
