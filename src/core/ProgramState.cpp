/*
 * Keeps the program-wide state in one ProgramState, created on the first call to Program().
 * ResetProgramState replaces it with a default one, and that reset is handed to a ProcessState
 * under the name "Program()". The session reset and the copy of the return address both work on
 * that same object.
 */
#include "core/ProgramState.h"

#include "platform/text/ProcessState.h"
#include "platform/text/ShortDate.h"

namespace qel::core {

ProgramState& Program()
{
    static ProgramState state;
    return state;
}

void ResetProgramState()
{
    Program() = ProgramState{};
}

namespace {
const qel::text::ProcessState programState("Program()", ResetProgramState);
} // namespace

void ResetSessionState(const QDateTime& now)
{
    ProgramState& state = Program();
    state.BackupReminderDue = false;
    state.DataErrorFlag = false;
    state.RecordsAddedCount = 0;
    state.ActiveModule = amMainWindow;
    state.AffiliationChoiceIndex = -1;
    state.SessionID = qel::text::shortDateText(now.date()) + QStringLiteral(" #1");
    state.SessionDate = now;
}

std::array<QString, 4> ReturnAddressTexts()
{
    std::array<QString, 4> lines;
    for (size_t line = 0; line < lines.size(); ++line)
        lines[line] = Program().ReturnAddressLines[line].str();
    return lines;
}

} // namespace qel::core
