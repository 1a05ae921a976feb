// The identity of a host attribute: its type, its index (from 1; 0 names none) and the attribute
// database that holds it. A link built without a database and with an index is bound to the
// current project's.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

struct HostAttributeHeader;

namespace morvanix {

class Specification;

// A host attribute type. The host knows 1 to 17; these are the ones with a wrapper class.
typedef UInt8 attribute_id;

namespace AttributeType {
constexpr attribute_id None = 0;
constexpr attribute_id Pen = 1;
constexpr attribute_id Layer = 2;
constexpr attribute_id LineType = 3;
constexpr attribute_id Fill = 4;
constexpr attribute_id Composite = 5;
constexpr attribute_id Material = 6;
constexpr attribute_id City = 7;
constexpr attribute_id ZoneCategory = 9;
constexpr attribute_id Font = 10;
constexpr attribute_id Last = 17;
}  // namespace AttributeType

class AttributeRove : public GS::HostAllocated {
public:
	AttributeRove() = default;
	// Type and index of the header.
	AttributeRove(const HostAttributeHeader& header, Specification* owner);
	AttributeRove(Int16 index, attribute_id type, Specification* owner);
	// The index the host finds for the name (at most 31 bytes of it are asked for); 0 when none.
	AttributeRove(const String& name, attribute_id type, Specification* owner);
	AttributeRove(const AttributeRove& other) = default;
	virtual ~AttributeRove() = default;

	// A copy on the heap (GS::OutOfMemoryException when it cannot be made).
	virtual AttributeRove* Clone() const;

	AttributeRove& operator=(const AttributeRove& other);
	bool operator==(const AttributeRove& other) const
	{
		return index == other.index && type == other.type && owner == other.owner;
	}
	bool operator!=(const AttributeRove& other) const { return !(*this == other); }

	// A type and an index; the database is not looked at.
	bool IsValid() const { return type != AttributeType::None && index != 0; }
	// Clears the header's 288 bytes, then writes type and index.
	void FillHeader(HostAttributeHeader& header) const;

	Int16 GetIndex() const { return index; }
	attribute_id GetType() const { return type; }
	Specification* GetOwner() const { return owner; }
	void SetType(attribute_id value) { type = value; }
	// Index 0 and no database; the type stays.
	void Clear()
	{
		index = 0;
		owner = nullptr;
	}

private:
	void BindOwner(Specification* given);

	Int16 index = 0;
	Specification* owner = nullptr;  // not owned
	attribute_id type = AttributeType::None;
};

}  // namespace morvanix
