#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qel::ui {

// Icon and purpose of a message or confirmation.
enum class MessageKind { Warning, Information, Error, Confirmation };

// Button sets of a confirmation. `Ok` alone is an advice that needs a Help button, which plain
// messages do not have.
enum class Buttons { YesNo, YesNoCancel, YesCancel, OkCancel, Ok };

// What a question stands before. An `Irreversible` one comes before something that cannot be taken
// back (a delete, a clear, a replace, a save of doubtful data): its default button is the one that
// leaves everything as it is (No, else Cancel), so that Enter never does it. The default button of
// an `Ordinary` question is its first.
enum class Stake { Ordinary, Irreversible };

// The button the user pressed; closing the box counts as its escape button (No, Cancel, or Ok for
// an advice).
enum class Answer { Yes, No, Ok, Cancel };

// Every message box and choice a window shows goes through this interface, so that tests can
// answer with a script in place of a user. Texts may separate their lines with "\r" (or "\r\n");
// implementations show them as new lines (see displayText).
class Prompts {
public:
    virtual ~Prompts() = default;

    virtual void warning(const QString& caption, const QString& text) = 0;
    virtual void information(const QString& caption, const QString& text) = 0;
    virtual void error(const QString& caption, const QString& text) = 0;
    // An error that refuses what the user was typing, shown while the keys may still be coming:
    // typing cannot answer it (see RefusalBox). A replacement service may take it as an error.
    virtual void refusal(const QString& caption, const QString& text) { error(caption, text); }
    // A Yes/No question before something that cannot be taken back, asked while the keys may still
    // be coming (on Enter in a list being typed into): typing cannot answer it, as a refusal; No is
    // its default. A replacement service may take it as askIrreversible.
    virtual bool askIrreversibleWhileTyping(const QString& caption, const QString& text)
    {
        return askIrreversible(caption, text);
    }

    // A question with the given buttons. `icon` lets a warning ask a question. A non-zero
    // `helpContext` adds a Help button that opens that help topic and leaves the question open.
    // `stake` decides the default button (see defaultAnswer).
    virtual Answer confirm(const QString& caption, const QString& text, Buttons buttons,
                           MessageKind icon = MessageKind::Confirmation, int helpContext = 0,
                           Stake stake = Stake::Ordinary) = 0;

    // Folder and file choices return nothing when the user cancels.
    // `filters` use the form "Text files (*.txt);;All files (*)".
    virtual std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder) = 0;
    virtual std::optional<QString> chooseOpenFile(const QString& caption, const QString& startFolder,
                                                  const QString& filters) = 0;
    // `start` may be a folder or a proposed file path.
    virtual std::optional<QString> chooseSaveFile(const QString& caption, const QString& start,
                                                  const QString& filters) = 0;

    // One line of text; nothing when the user cancels.
    virtual std::optional<QString> askText(const QString& caption, const QString& label,
                                           const QString& initial = QString()) = 0;

    // Shorthands for the common confirmations.
    bool askYesNo(const QString& caption, const QString& text,
                  MessageKind icon = MessageKind::Confirmation)
    {
        return confirm(caption, text, Buttons::YesNo, icon) == Answer::Yes;
    }
    bool askOkCancel(const QString& caption, const QString& text,
                     MessageKind icon = MessageKind::Confirmation)
    {
        return confirm(caption, text, Buttons::OkCancel, icon) == Answer::Ok;
    }
    // Yes/No before something that cannot be taken back: No is the default button.
    bool askIrreversible(const QString& caption, const QString& text,
                         MessageKind icon = MessageKind::Confirmation)
    {
        return confirm(caption, text, Buttons::YesNo, icon, 0, Stake::Irreversible) == Answer::Yes;
    }
};

// The text as shown: carriage returns (alone or before a line feed) become new lines.
QString displayText(const QString& text);

// What closing a confirmation without pressing a button answers.
Answer escapeAnswer(Buttons buttons);
// What Enter answers: the escape answer of an irreversible question, else the first button.
Answer defaultAnswer(Buttons buttons, Stake stake);
// Whether `answer` is one of the buttons of `buttons`.
bool offers(Buttons buttons, Answer answer);

// What the Help button of a question does with its help context; the program installs its help hook.
void setHelpHandler(std::function<void(int helpContext)> handler);

// The prompt service in use: a replacement installed through PromptsOverride, else the dialogs of Qt.
Prompts& prompts();

// Installs a replacement prompt service for its lifetime (tests, scripted runs); restores the
// previous one when it ends. Overrides nest.
class PromptsOverride {
public:
    explicit PromptsOverride(Prompts& replacement);
    ~PromptsOverride();
    PromptsOverride(const PromptsOverride&) = delete;
    PromptsOverride& operator=(const PromptsOverride&) = delete;

private:
    Prompts* previous_;
};

} // namespace qel::ui
