#pragma once

// Every case of a test program starts as the program's first case did: before each case the
// listener runs every reset the libraries registered for their process state
// (platform/text/ProcessState.h), puts back the default locale, the current folder and the
// environment the program started with, and sets again what the test programs set at their start.
// After each case (its fixture gone) it fails the case that left behind what no reset may take
// back, and says what. After the last case it runs the resets once more, while the application is
// still there: what the last case left open (a table on a set) is closed before Qt's own parts go.

#include <QLocale>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

namespace qel::test {

// What every test program sets at its start, before its first case and again before each: the
// quick password hashes, and a printer installed (the cases of a machine without one take it away).
void SetUpAsTestProgram();

class FreshProcessState : public ::testing::EmptyTestEventListener {
public:
    // Keeps the locale, the current folder and the environment as they are now.
    FreshProcessState();

    void OnTestStart(const ::testing::TestInfo&) override { startCase(); }
    void OnTestEnd(const ::testing::TestInfo&) override;
    void OnTestProgramEnd(const ::testing::UnitTest&) override;

    // What comes before each case.
    void startCase() const;

private:
    void restoreEnvironment() const;

    const QLocale startLocale_;
    const QString startFolder_;
    const QProcessEnvironment startEnvironment_;
};

} // namespace qel::test
