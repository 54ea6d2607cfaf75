/*
 * Keeps one process-wide list of named values, each with an optional reset and an optional check
 * of what it left behind. Constructing a ProcessState appends to the list, and the free functions
 * walk it in registration order.
 */
#include "platform/text/ProcessState.h"

#include <vector>

namespace qel::text {

namespace {

struct Registered {
    const char* name;
    ProcessState::Reset reset;
    ProcessState::LeftBehind leftBehind;
};

// Filled while the program's static objects are made, in whatever order their sources come.
std::vector<Registered>& registered()
{
    // A function-local static is built on first use, so a ProcessState made during another
    // source's static initialization still finds the list ready.
    static std::vector<Registered> states;
    return states;
}

} // namespace

ProcessState::ProcessState(const char* name, Reset reset, LeftBehind leftBehind)
{
    registered().push_back({name, reset, leftBehind});
}

void resetProcessStates()
{
    for (const Registered& state : registered())
        if (state.reset)
            state.reset();
}

QStringList processStateNames()
{
    QStringList names;
    for (const Registered& state : registered())
        names << QString::fromLatin1(state.name);
    return names;
}

QStringList processStatesLeftBehind()
{
    QStringList lines;
    for (const Registered& state : registered())
        if (state.leftBehind)
            if (const std::optional<QString> left = state.leftBehind())
                lines << QString::fromLatin1(state.name) + QStringLiteral(": ") + *left;
    return lines;
}

} // namespace qel::text
