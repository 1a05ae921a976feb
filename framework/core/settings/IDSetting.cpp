/*
 * Copies an identifier through StringSetting's value accessors and clones it as an IDSetting.
 */
#include "framework/core/settings/IDSetting.h"

namespace morvanix {

IDSetting& IDSetting::operator=(const IDSetting& other)
{
	SetValue(other.GetValue());
	return *this;
}

IDSetting* IDSetting::Clone() const
{
	return new IDSetting(*this);
}

}  // namespace morvanix
