/*
 * Storage for the folder settings the header declares; WebVideoEnabled starts false.
 */
#include "core/CoreFolders.h"

namespace qel::core {

LimitedText<255> SystemDir;
LimitedText<255> PicturesFolder;
LimitedText<255> VideoFolder;
LimitedText<255> DataPath;
LimitedText<255> DictionaryPath;
LimitedText<255> CurrentServerConnection;
bool WebVideoEnabled = false;

} // namespace qel::core
