/*
 * Every prompt becomes one line on the shared error stream, through write, which puts a kind word
 * first and flushes at once so the lines keep their order with other output. Warnings and errors
 * set the failed flag that the tool checks after the run, and a confirmation takes the default
 * answer for its buttons and stake and writes that answer. Folder, open-file and text requests are
 * refused and logged as cancelled; a save-file request returns the path given to setSaveFile, if
 * one was given.
 */
#include "StandardErrorPrompts.h"

using qel::ui::Answer;
using qel::ui::Buttons;

namespace {

// Turns an answer into the word written after "Answered:"; an answer outside the four handled
// cases gives an empty word.
const char* answerText(Answer answer)
{
    switch (answer) {
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Ok: return "OK";
    case Answer::Cancel: return "Cancel";
    }
    return "";
}

} // namespace

void StandardErrorPrompts::write(const char* kind, const QString& text)
{
    err_ << kind << ": " << qel::ui::displayText(text) << "\n";
    err_.flush();
}

void StandardErrorPrompts::warning(const QString&, const QString& text)
{
    // The flag is only ever set, never cleared, so one warning anywhere in the run marks the whole
    // run as failed.
    failed_ = true;
    write("Warning", text);
}

void StandardErrorPrompts::information(const QString&, const QString& text)
{
    write("Note", text);
}

void StandardErrorPrompts::error(const QString&, const QString& text)
{
    failed_ = true;
    write("Error", text);
}

Answer StandardErrorPrompts::confirm(const QString&, const QString& text, Buttons buttons, qel::ui::MessageKind, int,
                                     qel::ui::Stake stake)
{
    // No user is asked: the answer comes from the buttons and the stake alone, so the same prompt
    // always gets the same answer.
    const Answer answer = qel::ui::defaultAnswer(buttons, stake);
    write("Question", text + QStringLiteral("\nAnswered: ") + QLatin1String(answerText(answer)));
    return answer;
}

std::optional<QString> StandardErrorPrompts::chooseFolder(const QString& caption, const QString&)
{
    write("Cancelled", caption);
    return std::nullopt;
}

std::optional<QString> StandardErrorPrompts::chooseOpenFile(const QString& caption, const QString&, const QString&)
{
    write("Cancelled", caption);
    return std::nullopt;
}

std::optional<QString> StandardErrorPrompts::chooseSaveFile(const QString& caption, const QString&, const QString&)
{
    // With a path set, that path is returned and nothing is written; without one, the request is
    // logged as cancelled and an empty optional is returned.
    if (!saveFile_)
        write("Cancelled", caption);
    return saveFile_;
}

std::optional<QString> StandardErrorPrompts::askText(const QString& caption, const QString&, const QString&)
{
    write("Cancelled", caption);
    return std::nullopt;
}
