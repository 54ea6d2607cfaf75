#pragma once

// Gathers the headers that core's users read: the program state, the module codes, the fixed lists
// of a person's fields and the small shared routines.

#include "core/CoreDesktop.h"
#include "core/CoreRoutines.h"
#include "core/ModuleCode.h"
#include "core/PersonFieldLists.h"
#include "core/ProgramState.h"
