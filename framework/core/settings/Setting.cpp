/*
 * Gives settings a fallback assignment that carries the value across as text.
 */
#include "framework/core/settings/Setting.h"

#include "framework/core/text/String.h"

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
