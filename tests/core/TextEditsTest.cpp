/*
 * Checks three small text routines through one table of function pointers. One doubles only the
 * first ampersand, one drops at most one leading blank, and one removes every apostrophe.
 */
#include "core/TextEdits.h"

#include <gtest/gtest.h>

using namespace qel::core;

TEST(TextEdits, TextCleanUp)
{
    using Routine = QString (*)(const QString&);
    // Each case carries its routine's name, so a failure says which routine and input failed. In
    // Qt labels and menus a doubled ampersand shows as one & rather than marking a shortcut key.
    const struct {
        Routine routine;
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {DoubleFirstAmpersand, "DoubleFirstAmpersand", "Tom & Mary & Sue", "Tom && Mary & Sue"},
        {DoubleFirstAmpersand, "DoubleFirstAmpersand", "&Save", "&&Save"},
        {DoubleFirstAmpersand, "DoubleFirstAmpersand", "No ampersand", "No ampersand"},
        {DropLeadingBlank, "DropLeadingBlank", "  Two blanks", " Two blanks"},
        {DropLeadingBlank, "DropLeadingBlank", " One", "One"},
        {DropLeadingBlank, "DropLeadingBlank", "None ", "None "},
        {DropLeadingBlank, "DropLeadingBlank", "", ""},
        {RemoveApostrophes, "RemoveApostrophes", "O'Neil-D'Arcy", "ONeil-DArcy"},
        {RemoveApostrophes, "RemoveApostrophes", "''", ""},
        {RemoveApostrophes, "RemoveApostrophes", "Smith", "Smith"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.routine(QLatin1String(c.in)), QLatin1String(c.out)) << c.name << "(" << c.in << ")";
}
