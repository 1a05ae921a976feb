/*
 * Assigns a setting through its text form, so only what GetText gives carries over.
 */
#include "framework/core/Setting.h"

#include "framework/core/String.h"

namespace morvanix {

Setting& Setting::operator=(const Setting& other)
{
	if (&other != this) {
		String text;
		SetFromText(other.GetText(text));
	}
	return *this;
}

}  // namespace morvanix
