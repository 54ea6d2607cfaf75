// What the test programs and benchmarks precompile: the headers of the program code and of the test
// framework. Not <QTest>: it reads a definition Qt gives each folder of tests a value of its own,
// which a shared precompiled header cannot match.
#pragma once

#include "QelPrecompiled.h"

#include <gtest/gtest.h>
