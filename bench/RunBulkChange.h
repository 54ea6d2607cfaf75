#pragma once

// Runs a Utilities window's change as the user would, answering its question Yes.

#include "maintenance/frame/BulkChange.h"
#include "support/ScriptedPrompts.h"

#include <cstdio>

inline void RunBulkChange(qel::maintenance::BulkChange& change)
{
    qel::test::ScriptedPrompts prompts;
    prompts.thenAnswer(qel::ui::Answer::Yes);
    if (change.run(QStringLiteral("Bench"), [](qint64 count) { return qel::ui::countOf(count, QStringLiteral("row"), QStringLiteral("rows")); })
        != qel::maintenance::BulkChange::Outcome::Done)
        std::fprintf(stderr, "the change was not made\n");
}
