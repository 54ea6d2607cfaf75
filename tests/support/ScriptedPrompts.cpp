/*
 * Implements the prompt service for tests. Messages are only appended to a record. Confirmations
 * and choices go through take(), which records them and takes the front of a first-in, first-out
 * script only when its kind and text fit. The PromptsOverride member is built from the object
 * itself, so the service is installed for as long as the object lives. The destructor reports
 * every answer left in the script.
 */
#include "ScriptedPrompts.h"

#include "TestServer.h"
#include "core/login/SuperuserLoginWarning.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qel::test {

using qel::ui::Answer;
using qel::ui::Buttons;
using qel::ui::MessageKind;

const char* kindName(ScriptedPrompts::Kind kind)
{
    switch (kind) {
    case ScriptedPrompts::Kind::Warning: return "warning";
    case ScriptedPrompts::Kind::Information: return "information";
    case ScriptedPrompts::Kind::Error: return "error";
    case ScriptedPrompts::Kind::Confirmation: return "confirmation";
    case ScriptedPrompts::Kind::Folder: return "folder choice";
    case ScriptedPrompts::Kind::OpenFile: return "file-open choice";
    case ScriptedPrompts::Kind::SaveFile: return "file-save choice";
    case ScriptedPrompts::Kind::Text: return "text question";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

ScriptedPrompts::ScriptedPrompts() : override_(*this) {}

ScriptedPrompts::~ScriptedPrompts()
{
    // Each unused entry is its own failure. clear() empties the script and so avoids them.
    for (const Scripted& left : script_)
        ADD_FAILURE() << "Scripted " << kindName(left.kind) << " was never asked for"
                      << (left.textContains.isEmpty()
                              ? std::string()
                              : " (text containing \"" + left.textContains.toStdString() + "\")");
}

ScriptedPrompts& ScriptedPrompts::thenAnswer(Answer answer, const QString& textContains)
{
    script_.push_back({Kind::Confirmation, answer, std::nullopt, textContains});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::thenChooseFolder(std::optional<QString> folder)
{
    // A choice carries an unused Cancel answer. Its value is what the choice returns, so nullopt
    // scripts the same result as a failed match.
    script_.push_back({Kind::Folder, Answer::Cancel, std::move(folder), QString()});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::thenChooseOpenFile(std::optional<QString> file)
{
    script_.push_back({Kind::OpenFile, Answer::Cancel, std::move(file), QString()});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::thenChooseSaveFile(std::optional<QString> file)
{
    script_.push_back({Kind::SaveFile, Answer::Cancel, std::move(file), QString()});
    return *this;
}

ScriptedPrompts& ScriptedPrompts::thenEnterText(std::optional<QString> text)
{
    script_.push_back({Kind::Text, Answer::Cancel, std::move(text), QString()});
    return *this;
}

std::vector<ScriptedPrompts::Shown> ScriptedPrompts::shown(Kind kind) const
{
    std::vector<Shown> found;
    std::copy_if(shown_.begin(), shown_.end(), std::back_inserter(found),
                 [kind](const Shown& s) { return s.kind == kind; });
    return found;
}

int ScriptedPrompts::count(Kind kind) const
{
    return static_cast<int>(std::count_if(shown_.begin(), shown_.end(),
                                          [kind](const Shown& s) { return s.kind == kind; }));
}

QString ScriptedPrompts::lastText() const
{
    // Messages count here too, not only scripted prompts.
    return shown_.empty() ? QString() : shown_.back().text;
}

void ScriptedPrompts::clear()
{
    // superuserWarnings_ is emptied too, so what follows starts from nothing.
    shown_.clear();
    superuserWarnings_.clear();
    script_.clear();
}

std::optional<ScriptedPrompts::Scripted> ScriptedPrompts::take(const Shown& shown)
{
    // The prompt is recorded before any check, so one that fails the test still shows in shown()
    // and lastText().
    shown_.push_back(shown);
    const std::string what = std::string(kindName(shown.kind)) + " \"" + shown.caption.toStdString()
                             + "\": \"" + qel::ui::displayText(shown.text).toStdString() + "\"";
    if (script_.empty()) {
        ADD_FAILURE() << "Unexpected " << what << " (no scripted answer left)";
        return std::nullopt;
    }
    Scripted next = script_.front();
    // A mismatch leaves the entry at the front. Later prompts are judged against it too, and it is
    // reported again when the object ends.
    if (next.kind != shown.kind) {
        ADD_FAILURE() << "Unexpected " << what << " (the script expected a " << kindName(next.kind)
                      << ")";
        return std::nullopt;
    }
    // An empty textContains accepts any text.
    if (!next.textContains.isEmpty() && !shown.text.contains(next.textContains)) {
        ADD_FAILURE() << "Unexpected " << what << " (the script expected a text containing \""
                      << next.textContains.toStdString() << "\")";
        return std::nullopt;
    }
    script_.pop_front();
    return next;
}

void ScriptedPrompts::warning(const QString& caption, const QString& text)
{
    // Only a warning exactly equal to the one for the test server's login is set apart. Warnings
    // never use the script.
    std::vector<Shown>& into = text == qel::core::SuperuserLoginWarning(TestServerLogin) ? superuserWarnings_ : shown_;
    into.push_back({Kind::Warning, caption, text, {}, {}, Buttons::OkCancel, MessageKind::Warning});
}

void ScriptedPrompts::information(const QString& caption, const QString& text)
{
    shown_.push_back(
        {Kind::Information, caption, text, {}, {}, Buttons::OkCancel, MessageKind::Information});
}

void ScriptedPrompts::error(const QString& caption, const QString& text)
{
    shown_.push_back({Kind::Error, caption, text, {}, {}, Buttons::OkCancel, MessageKind::Error});
}

void ScriptedPrompts::refusal(const QString& caption, const QString& text)
{
    error(caption, text);
    // Relies on error() having just appended to shown_.
    shown_.back().refusal = true;
}

Answer ScriptedPrompts::confirm(const QString& caption, const QString& text, Buttons buttons,
                                MessageKind icon, int helpContext, qel::ui::Stake stake)
{
    const auto next = take({Kind::Confirmation, caption, text, {}, {}, buttons, icon, helpContext, stake});
    // A prompt with no fitting entry, or whose scripted answer is not one of its buttons, gets the
    // escape answer of its buttons. For example, a scripted Yes for OkCancel buttons fails and
    // returns that escape answer.
    const Answer escape = qel::ui::escapeAnswer(buttons);
    if (!next)
        return escape;
    if (!qel::ui::offers(buttons, next->answer)) {
        ADD_FAILURE() << "Scripted answer is not a button of the confirmation \""
                      << qel::ui::displayText(text).toStdString() << "\"";
        return escape;
    }
    return next->answer;
}

bool ScriptedPrompts::askIrreversibleWhileTyping(const QString& caption, const QString& text)
{
    const Answer answer = confirm(caption, text, Buttons::YesNo, MessageKind::Confirmation, 0, qel::ui::Stake::Irreversible);
    // confirm() always records through take(), so the last entry in shown_ is this question.
    shown_.back().whileTyping = true;
    return answer == Answer::Yes;
}

std::optional<QString> ScriptedPrompts::chooseFolder(const QString& caption, const QString& startFolder)
{
    const auto next = take({Kind::Folder, caption, {}, startFolder, {}});
    return next ? next->value : std::nullopt;
}

std::optional<QString> ScriptedPrompts::chooseOpenFile(const QString& caption,
                                                       const QString& startFolder,
                                                       const QString& filters)
{
    const auto next = take({Kind::OpenFile, caption, {}, startFolder, filters});
    return next ? next->value : std::nullopt;
}

std::optional<QString> ScriptedPrompts::chooseSaveFile(const QString& caption, const QString& start,
                                                       const QString& filters)
{
    const auto next = take({Kind::SaveFile, caption, {}, start, filters});
    return next ? next->value : std::nullopt;
}

std::optional<QString> ScriptedPrompts::askText(const QString& caption, const QString& label,
                                                const QString& initial)
{
    // The label is kept as the text and the initial text as the start, so lastText() gives the
    // label.
    const auto next = take({Kind::Text, caption, label, initial, {}});
    return next ? next->value : std::nullopt;
}

} // namespace qel::test
