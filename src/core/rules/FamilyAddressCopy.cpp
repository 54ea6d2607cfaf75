#include "core/rules/FamilyAddressCopy.h"

bool TrackedAddressDiffers(const tFamilyAddressCopy& copy, const tFamilyAddressCopy& current)
{
    return !(copy.Address1 == current.Address1 && copy.Address2 == current.Address2
             && copy.City == current.City && copy.State == current.State && copy.Zip == current.Zip
             && copy.HomePhone == current.HomePhone);
}
