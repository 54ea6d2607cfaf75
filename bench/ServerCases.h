#pragma once

// The server cases of a benchmark run where QEL_TEST_PG names a database server
// (scripts/with-postgres.sh starts one). Elsewhere they are skipped with a line that says so, and
// the rest of the program runs and passes.

#include "support/TestServer.h"

#include <cstdio>

// True when a server is named; otherwise prints that `cases` are skipped, and why.
inline bool ServerNamed(const char* cases)
{
    if (qel::test::testServer())
        return true;
    std::printf("%s skipped: %s\n", cases, qel::test::NoTestServer.c_str());
    return false;
}
