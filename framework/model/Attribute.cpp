#include "framework/model/Attribute.h"

#include <cstring>

namespace morvanix {

Attribute::~Attribute() = default;

String Attribute::GetName() const
{
	const HostAttributeHeader* header = GetHeader();
	if (header == nullptr)
		return String();
	// The field need not hold a terminator: copy it out so the text ends where the field does.
	char name[sizeof header->name + 1];
	std::memcpy(name, header->name, sizeof header->name);
	name[sizeof header->name] = 0;
	return String(name);
}

}  // namespace morvanix
