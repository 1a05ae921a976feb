/*
 * Builds and copies attribute links. The constructors settle the index first and then call
 * BindOwner, which uses it to decide whether a missing database is replaced by the project's. The
 * owner is a borrowed pointer, and copies share it.
 */
#include "framework/model/attributes/AttributeRove.h"

#include <cstring>

#include "framework/model/elements/ElementRove.h"
#include "platform/api/AttributeRecords.h"
#include "platform/api/HostApi.h"

namespace morvanix {

// The header's name field takes the framework's names, terminator included.
constexpr Int32 AttributeNameBytes = 32;

AttributeRove::AttributeRove(const HostAttributeHeader& header, Specification* owner)
	: index(header.index), type(static_cast<attribute_id>(header.typeID))
{
	BindOwner(owner);
}

AttributeRove::AttributeRove(Int16 index, attribute_id type, Specification* owner) : index(index), type(type)
{
	BindOwner(owner);
}

AttributeRove::AttributeRove(const String& name, attribute_id type, Specification* owner) : type(type)
{
	HostAttributeHeader header;
	FillHeader(header);
	name.CopyTo(header.name, AttributeNameBytes);
	// A failed search leaves the index at 0, so the link is invalid but no error is raised.
	if (HostApi::SearchAttribute(&header) == NoError)
		index = header.index;
	BindOwner(owner);
}

void AttributeRove::BindOwner(Specification* given)
{
	owner = given;
	// A link with index 0 names nothing and stays without a database unless one was given; a given
	// database is kept whatever the index.
	if (owner == nullptr && index != 0)
		owner = GetProjectSpecification();
}

AttributeRove* AttributeRove::Clone() const
{
	return new AttributeRove(*this);
}

AttributeRove& AttributeRove::operator=(const AttributeRove& other)
{
	if (this != &other) {
		index = other.index;
		type = other.type;
		owner = other.owner;
	}
	return *this;
}

void AttributeRove::FillHeader(HostAttributeHeader& header) const
{
	// Clearing first matters to the name search above, which fills in only type, index and name
	// and would otherwise pass stray bytes to the host.
	std::memset(&header, 0, sizeof header);
	header.typeID = type;
	header.index = index;
}

}  // namespace morvanix
