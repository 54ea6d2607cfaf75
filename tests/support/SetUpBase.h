#pragma once

// A fixture's SetUp that builds on its base's runs the base's first, and ends there when the base
// skipped the case (no server here, say) or failed fatally: what follows would work on a fixture
// that was never made. Every SetUp that calls its base's does it this way (tests/layers checks it).

#include <gtest/gtest.h>

#define QEL_SET_UP_BASE(Base)                                                                        \
    do {                                                                                             \
        Base::SetUp();                                                                               \
        if (IsSkipped() || HasFatalFailure())                                                        \
            return;                                                                                  \
    } while (false)
