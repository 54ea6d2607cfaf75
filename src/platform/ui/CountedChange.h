#pragma once

// The pattern of the tools that change many rows at once: count, ask with the count, change in
// one transaction, tell what was done.

#include <QString>
#include <QStringList>

#include <functional>

namespace qel::ui {

// "1 contribution", "1,204 contributions": a count as the questions and reports word it.
QString countOf(qint64 count, const QString& one, const QString& many);

// "a", "a and b", "a, b and c".
QString listing(const QStringList& parts);

// Asks `question` (Yes or No; Enter answers No, as the change cannot be undone) and, on Yes, runs
// `change`, showing a dataset error under `caption`. True when the change ran through.
bool confirmAndRun(const QString& caption, const QString& question, const std::function<void()>& change);

} // namespace qel::ui
