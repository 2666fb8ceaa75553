// The VST2 library's product: Tundrax itself.
#include "Tundrax.h"

IPlugVST* MakePlug(const IPlugInstanceInfo& instanceInfo) { return new Tundrax(instanceInfo); }
