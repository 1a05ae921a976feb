// The identity of one host element: its type, its index and GUID in its database, the database
// itself, and the neighbour and owner fields by which the host names it in other records. A small
// value, copied freely.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "platform/gsroot/HostNew.h"

struct ElementHeadRecord;

namespace morvanix {

class Drawing;

// The element type: the host's type id and a variation byte (0 = none, matching any variation).
struct element_id {
	UInt8 typeID = 0;
	UInt8 variation = 0;

	element_id() = default;
	element_id(UInt8 type, UInt8 var = 0) : typeID(type), variation(var) {}
	bool IsEmpty() const { return typeID == 0 && variation == 0; }
	// Equal types, and equal variations when both are set.
	bool Matches(const element_id& other) const
	{
		return typeID == other.typeID && (variation == 0 || other.variation == 0 || variation == other.variation);
	}
	bool operator==(const element_id& other) const { return typeID == other.typeID && variation == other.variation; }
	bool operator!=(const element_id& other) const { return !(*this == other); }
};

// A database as an element link names it; all zero is none. The floor plan (kind 1) is one.
struct DatabaseRef {
	Int32 kind = 0;
	Int16 index = 0;
	Int32 id = 0;

	DatabaseRef() = default;
	DatabaseRef(Int32 databaseKind, Int16 databaseIndex, Int32 databaseId)
		: kind(databaseKind), index(databaseIndex), id(databaseId)
	{
	}
	// From a drawing (none for null).
	static DatabaseRef Of(const Drawing* drawing);
	bool IsNone() const { return kind == 0 && index == 0 && id == 0; }
	bool operator==(const DatabaseRef& other) const
	{
		return kind == other.kind && (kind == 1 || (index == other.index && id == other.id));
	}
	bool operator!=(const DatabaseRef& other) const { return !(*this == other); }
};

class ElementRove : public GS::HostAllocated {
public:
	ElementRove() = default;
	ElementRove(const ElementRove& other) = default;
	// The index, type and variation given, GUID zero, the database of the drawing (none for null).
	ElementRove(Int32 index, element_id type, const Drawing* drawing, UInt32 variation = 0);
	// Type byte, variation word, index and GUID of the head; the database of the drawing.
	ElementRove(const ElementHeadRecord& head, const Drawing* drawing);
	ElementRove& operator=(const ElementRove& other) = default;

	// A new copy (always a plain ElementRove); GS::OutOfMemoryException when it cannot be made.
	virtual ElementRove* Clone() const;
	// The 112-byte head: type, index, GUID (no owner case).
	virtual void GetElemHead(ElementHeadRecord& head) const;
	// After the record operations, which keep their slot order from 0 (GetElemNeig goes above).
	virtual ~ElementRove() = default;

	// The element type. (Resolving an empty type from the neighbour kind comes with the host's
	// neighbour conversion.)
	element_id GetTypeID() const { return type_; }
	// The variation code word (the second word of the element head).
	UInt32 GetVariation() const { return variation_; }
	// The host neighbour kind: set from the type when not yet known.
	UInt32 GetNeigID();
	// The stored index and GUID (resolving the one from the other comes with the drawings' element
	// queries).
	Int32 GetIndex() const { return index_; }
	const GS::Guid& GetGuid() const { return guid_; }
	const DatabaseRef& GetDatabase() const { return database_; }
	const DatabaseRef& GetOwnerDatabase() const { return ownerDatabase_; }
	element_id GetOwnerType() const { return ownerType_; }
	UInt32 GetOwnerIndex() const { return ownerIndex_; }
	const GS::Guid& GetOwnerGuid() const { return ownerGuid_; }
	Int32 GetSubIndex() const { return subIndex_; }
	UInt32 GetNeigData() const { return neigData_; }
	bool IsFromNeig() const { return fromNeig_ != 0; }

	void SetDrawing(const Drawing* drawing) { database_ = DatabaseRef::Of(drawing); }
	void SetSecondDrawing(const Drawing* drawing) { ownerDatabase_ = DatabaseRef::Of(drawing); }

	// The host neighbour kind of an element type (0 for types without one).
	static UInt32 NeigIDOfType(UInt8 typeID);

private:
	UInt8 fromNeig_ = 0;
	element_id type_;
	UInt32 variation_ = 0;
	element_id ownerType_;
	UInt32 neigID_ = 0;
	Int32 index_ = 0;
	GS::Guid guid_;
	UInt32 ownerIndex_ = 0;
	GS::Guid ownerGuid_;
	Int32 subIndex_ = 1;
	UInt32 neigData_ = 0;
	DatabaseRef database_;
	DatabaseRef ownerDatabase_;
};

}  // namespace morvanix
