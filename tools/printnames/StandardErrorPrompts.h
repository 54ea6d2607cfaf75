#pragma once

#include "platform/ui/Prompts.h"

#include <QTextStream>

#include <optional>

// The prompt service of a command-line run: no box ever waits for a user. Messages go to standard
// error; a question takes its default button (and says so there); a file to save is the one the
// command line named, when it named one; any other file or folder choice and a text question are
// cancelled.
class StandardErrorPrompts final : public qel::ui::Prompts {
public:
    explicit StandardErrorPrompts(QTextStream& err) : err_(err) {}

    // The answer to every choice of a file to save.
    void setSaveFile(const QString& path) { saveFile_ = path; }

    // A warning or an error was shown: the run failed.
    bool failed() const { return failed_; }

    void warning(const QString& caption, const QString& text) override;
    void information(const QString& caption, const QString& text) override;
    void error(const QString& caption, const QString& text) override;
    qel::ui::Answer confirm(const QString& caption, const QString& text, qel::ui::Buttons buttons,
                            qel::ui::MessageKind icon, int helpContext, qel::ui::Stake stake) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder) override;
    std::optional<QString> chooseOpenFile(const QString& caption, const QString& startFolder,
                                          const QString& filters) override;
    std::optional<QString> chooseSaveFile(const QString& caption, const QString& start,
                                          const QString& filters) override;
    std::optional<QString> askText(const QString& caption, const QString& label, const QString& initial) override;

private:
    void write(const char* kind, const QString& text);

    QTextStream& err_;
    std::optional<QString> saveFile_;
    bool failed_ = false;
};
