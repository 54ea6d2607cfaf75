#pragma once

#include "platform/ui/Prompts.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace qel::test {

// A prompt service for tests. It installs itself for its lifetime, records every prompt shown and
// answers confirmations and choices from a script, in order:
//
//     ScriptedPrompts prompts;
//     prompts.thenAnswer(qel::ui::Answer::Yes, "Are you sure?");
//     prompts.thenChooseFolder("/tmp/data");
//     window.doSomething();
//     EXPECT_EQ(prompts.lastText(), "Done.");
//
// Messages (warning, information, error, refusal) need no script: they are recorded only. A confirmation or
// choice with no scripted answer, or with a scripted answer of another kind or text, fails the test
// and gets the cancelling answer. Scripted answers left unused fail the test when it ends.
//
// The test server's login is a superuser, which a login to a set there warns of: that warning is
// kept apart, in superuserWarnings(), so that every other test sees the prompts a set reached through
// a login of its own gives.
class ScriptedPrompts final : public qel::ui::Prompts {
public:
    enum class Kind { Warning, Information, Error, Confirmation, Folder, OpenFile, SaveFile, Text };

    // One prompt as it was shown.
    struct Shown {
        Kind kind;
        QString caption;
        QString text;          // as passed, with "\r" line breaks kept; label of a text question
        QString start;         // start folder or file of a choice; initial text of a text question
        QString filters;       // filters of a file choice
        qel::ui::Buttons buttons = qel::ui::Buttons::OkCancel;  // of a confirmation
        qel::ui::MessageKind icon = qel::ui::MessageKind::Confirmation;
        int helpContext = 0;   // of a confirmation with a Help button
        qel::ui::Stake stake = qel::ui::Stake::Ordinary;  // of a confirmation
        bool refusal = false;  // an error shown in the refusal box, which typing cannot answer
        bool whileTyping = false;  // a question shown in that box (askIrreversibleWhileTyping)
    };

    ScriptedPrompts();
    ~ScriptedPrompts() override;

    // Script the next answers. `textContains`, when given, must occur in the prompt's text.
    ScriptedPrompts& thenAnswer(qel::ui::Answer answer, const QString& textContains = QString());
    ScriptedPrompts& thenChooseFolder(std::optional<QString> folder);
    ScriptedPrompts& thenChooseOpenFile(std::optional<QString> file);
    ScriptedPrompts& thenChooseSaveFile(std::optional<QString> file);
    ScriptedPrompts& thenEnterText(std::optional<QString> text);

    const std::vector<Shown>& shown() const { return shown_; }
    const std::vector<Shown>& superuserWarnings() const { return superuserWarnings_; }
    std::vector<Shown> shown(Kind kind) const;
    int count(Kind kind) const;
    // Text of the last prompt shown (empty if none), with "\r" line breaks kept.
    QString lastText() const;
    bool pending() const { return !script_.empty(); }
    void clear();

    void warning(const QString& caption, const QString& text) override;
    void information(const QString& caption, const QString& text) override;
    void error(const QString& caption, const QString& text) override;
    // Recorded as an error that is a refusal.
    void refusal(const QString& caption, const QString& text) override;
    qel::ui::Answer confirm(const QString& caption, const QString& text, qel::ui::Buttons buttons,
                            qel::ui::MessageKind icon, int helpContext, qel::ui::Stake stake) override;
    // Answered from the script as an irreversible Yes/No confirmation, recorded as asked while typing.
    bool askIrreversibleWhileTyping(const QString& caption, const QString& text) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder) override;
    std::optional<QString> chooseOpenFile(const QString& caption, const QString& startFolder,
                                          const QString& filters) override;
    std::optional<QString> chooseSaveFile(const QString& caption, const QString& start,
                                          const QString& filters) override;
    std::optional<QString> askText(const QString& caption, const QString& label,
                                   const QString& initial) override;

private:
    struct Scripted {
        Kind kind;
        qel::ui::Answer answer = qel::ui::Answer::Cancel;
        std::optional<QString> value;
        QString textContains;
    };

    // The scripted answer for `shown`, or nothing (and a test failure) when none fits.
    std::optional<Scripted> take(const Shown& shown);

    std::vector<Shown> shown_;
    std::vector<Shown> superuserWarnings_;
    std::deque<Scripted> script_;
    qel::ui::PromptsOverride override_;
};

const char* kindName(ScriptedPrompts::Kind kind);

} // namespace qel::test
