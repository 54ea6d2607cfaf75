#pragma once

// What "&Begin printing" hands to the statement run: the statements window's choices (types,
// dates, envelope, margins, font, messages, numbering, the picked givers).

#include "contributions/statements/StatementRunChoices.h"

class TStatementsForm;

// The run's choices as the window shows them (the picked givers and the accounts list included).
StatementRunChoices ChoicesOfWindow(const TStatementsForm& window);
