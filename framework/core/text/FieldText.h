// The text of a fixed-size character field of a host record, which the host need not have
// terminated: read within the field, up to its first zero byte.
#pragma once

#include <cstddef>

#include "framework/core/text/String.h"

namespace morvanix {

inline String FieldText(const char* field, std::size_t size)
{
	std::size_t length = 0;
	while (length < size && field[length] != '\0')
		++length;
	return String(field, static_cast<Int32>(length));
}

}  // namespace morvanix
