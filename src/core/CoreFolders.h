#pragma once

// The folders of the program and of the data-file set in use, part of the program-wide state of
// Core.h: what opens the set's database and finds its files needs no more of it.

#include "platform/text/LimitedText.h"

namespace qel::core {

using qel::text::LimitedText;

// Folders. SystemDir is the folder current at start; the others come from the configuration row
// of the data-file set in use. DataPath ends in a separator; DictionaryPath is DataPath + "QEL2009.ADD".
extern LimitedText<255> SystemDir;
extern LimitedText<255> PicturesFolder;
extern LimitedText<255> VideoFolder;
extern LimitedText<255> DataPath;
extern LimitedText<255> DictionaryPath;
extern LimitedText<255> CurrentServerConnection;  // "Network" or "Local"
extern bool WebVideoEnabled;  // training videos are watched on the web, not from VideoFolder

} // namespace qel::core
