#pragma once

// The values a library keeps for the whole run of a program: its <Library>State, a hook a program
// installs, a table it keeps open, a note of what it has told once. Each is registered once, in the
// source that keeps it, with the reset that makes it as a fresh process has it:
//   const qel::text::ProcessState membersState("Members()", [] { Members() = MembersState{}; });
// The programs only register them. A test program runs every reset before each case, so that no
// case leans on what the one before it left, and asks after each case what it left behind.

#include <QString>
#include <QStringList>

#include <optional>

namespace qel::text {

class ProcessState {
public:
    // Sets the value as a fresh process has it; none where nothing but its scope may take it back.
    using Reset = void (*)();
    // What a case may leave that no reset may take back, as something a scope installs and its
    // end removes (a replaced prompt service, a lock held); nothing when nothing is left.
    using LeftBehind = std::optional<QString> (*)();

    ProcessState(const char* name, Reset reset, LeftBehind leftBehind = nullptr);
    Q_DISABLE_COPY_MOVE(ProcessState)
};

// Every registered reset, in the order they were registered.
void resetProcessStates();
// The names of the registered values.
QStringList processStateNames();
// What is left behind, one line each: "<name>: <what>".
QStringList processStatesLeftBehind();

} // namespace qel::text
