#include "SetSettings.h"

void LoadSetSettings()
{
}
