#pragma once

// A test on every engine, each over a fresh households-and-people set (see PeopleFixture.h).

#include "support/Backends.h"
#include "PeopleFixture.h"

namespace qel::test {

class PeopleBackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        std::string reason;
        if (!db_.open(GetParam(), reason))
            GTEST_SKIP() << reason;
        seedPeople(db_.connection());
    }
    db::Connection& c() { return db_.connection(); }
    BackendDatabase db_;
};

} // namespace qel::test
