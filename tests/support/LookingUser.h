#pragma once

// A user who looks through windows and answers every question no, cancel or with no file, and
// whose messages are kept to be read: for tests that open windows and click their buttons without
// a script.

#include "platform/ui/Prompts.h"

#include <QStringList>

namespace qel::test {

class LookingUser final : public qel::ui::Prompts {
public:
    LookingUser() = default;
    LookingUser(const LookingUser&) = delete;
    LookingUser& operator=(const LookingUser&) = delete;

    // The text of every message and question since the last clear, in order.
    const QStringList& texts() const { return texts_; }
    void clear() { texts_.clear(); }

    void warning(const QString&, const QString& text) override { texts_ << text; }
    void information(const QString&, const QString& text) override { texts_ << text; }
    void error(const QString&, const QString& text) override { texts_ << text; }
    qel::ui::Answer confirm(const QString&, const QString& text, qel::ui::Buttons buttons, qel::ui::MessageKind, int,
                            qel::ui::Stake) override
    {
        texts_ << text;
        return qel::ui::escapeAnswer(buttons);
    }
    std::optional<QString> chooseFolder(const QString& caption, const QString&) override { return nothing(caption); }
    std::optional<QString> chooseOpenFile(const QString& caption, const QString&, const QString&) override
    {
        return nothing(caption);
    }
    std::optional<QString> chooseSaveFile(const QString& caption, const QString&, const QString&) override
    {
        return nothing(caption);
    }
    std::optional<QString> askText(const QString& caption, const QString&, const QString&) override
    {
        return nothing(caption);
    }

private:
    std::optional<QString> nothing(const QString& caption)
    {
        texts_ << caption;
        return std::nullopt;
    }

    QStringList texts_;
    qel::ui::PromptsOverride override_{*this};
};

} // namespace qel::test
