// The text of a fixed-size character field of a host record, which the host need not have
// terminated: read within the field, up to its first zero byte; a character the field cuts is
// left out.
#pragma once

#include <cstddef>

#include "framework/core/text/String.h"

namespace morvanix {

inline String FieldText(const char* field, std::size_t size)
{
	return String::FromBytes(field, static_cast<Int32>(size));
}

}  // namespace morvanix
