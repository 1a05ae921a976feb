// The identity of one host element: its type, its index and GUID in its database, the database
// itself, and the neighbour and owner fields by which the host names it in other records. A small
// value, copied freely; what it lacks (the GUID from the index, the index from the GUID, the type
// from the neighbour kind) it asks of the host the first time it is wanted, and keeps.
#pragma once

#include <cstdint>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "platform/gsroot/HostNew.h"

struct ElementHeadRecord;
struct ElementNeigRecord;

namespace morvanix {

class Drawing;
class Library;
class Specification;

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
// A reference made from a drawing remembers the project session it was made in (EditGenerations):
// after the host opened or closed a project it names no database of the open one. Comparisons
// leave the session out.
struct DatabaseRef {
	Int32 kind = 0;
	Int16 index = 0;
	Int32 id = 0;
	UInt32 session = 0;

	DatabaseRef() = default;
	DatabaseRef(Int32 databaseKind, Int16 databaseIndex, Int32 databaseId)
		: kind(databaseKind), index(databaseIndex), id(databaseId)
	{
	}
	// From a drawing (none for null).
	static DatabaseRef Of(const Drawing* drawing);
	bool IsNone() const { return kind == 0 && index == 0 && id == 0; }
	// Made from a drawing of the open project's session (none counts as of every session).
	bool IsOfOpenProject() const;
	bool operator==(const DatabaseRef& other) const
	{
		return kind == other.kind && (kind == 1 || (index == other.index && id == other.id));
	}
	bool operator!=(const DatabaseRef& other) const { return !(*this == other); }
};

class ElementRove : public GS::HostAllocated {
public:
	// The section element that stands for a model element in a cut-plane drawing, and its
	// neighbour kind.
	static constexpr UInt8 ProxyType = 29;
	static constexpr UInt32 ProxyNeigID = 55;

	ElementRove() = default;
	ElementRove(const ElementRove& other) = default;
	// The index, type and variation given, GUID zero, the database of the drawing (none for null).
	ElementRove(Int32 index, element_id type, const Drawing* drawing, UInt32 variation = 0);
	// Type byte, variation word, index and GUID of the head; the database of the drawing.
	ElementRove(const ElementHeadRecord& head, const Drawing* drawing);
	// The GUID; with a drawing, its database and the index it gives for the GUID.
	ElementRove(const GS::Guid& guid, const Drawing* drawing);
	ElementRove(const GS::Guid& guid, Int32 index, element_id type, UInt32 variation, const Drawing* drawing);
	// From the neighbour record: the type from its kind through the host, GUID, sub-index (16-bit,
	// sign-extended) and data; with a drawing, its database and the index it gives for the GUID.
	ElementRove(const ElementNeigRecord& neig, const Drawing* drawing);
	ElementRove& operator=(const ElementRove& other) = default;

	// A new copy (always a plain ElementRove); GS::OutOfMemoryException when it cannot be made.
	virtual ElementRove* Clone() const;
	// The 112-byte head: type, index, GUID (no owner case).
	virtual void GetElemHead(ElementHeadRecord& head) const;
	// The 32-byte neighbour record, the owner case tried first.
	virtual void GetElemNeig(ElementNeigRecord& neig) const;
	virtual ~ElementRove() = default;

	// Type byte, variation word, index and GUID of the head; variation byte, neighbour kind and
	// data to 0, sub-index to 1; the rest stays.
	void AssignHead(const ElementHeadRecord& head);
	// Type byte, index and GUID of the head; every neighbour and owner field and both databases
	// cleared.
	void ResetFromHead(const ElementHeadRecord& head);
	// Neighbour kind, GUID, sub-index and data of the record; types, indices, owner GUID and both
	// databases cleared (the caller sets the database).
	void AssignNeig(const ElementNeigRecord& neig);
	// Index, GUID and database of the other link.
	void CopyIdentity(const ElementRove& other);

	// The element type; an empty type with a neighbour kind is first asked of the host ('NTOE').
	element_id GetTypeID() const;
	// The variation code word (the second word of the element head).
	UInt32 GetVariation() const { return variation_; }
	// The host neighbour kind: set from the type when not yet known.
	UInt32 GetNeigID() const;
	// The index; unknown (0) with a GUID, while a project is open, it is asked of the link's
	// drawing (else the plan), which also gives type and variation.
	Int32 GetIndex() const;
	// The GUID; zero with an index, while a project is open, it is asked of the link's drawing
	// (else the plan).
	const GS::Guid& GetGuid() const;
	// A type, and an index (not resolved here).
	bool IsValid() const;

	const DatabaseRef& GetDatabase() const { return database_; }
	// Bound to its databases in the open project's session, or to none: a link made under a
	// project closed since names no element of the open one.
	bool IsOfOpenProject() const { return database_.IsOfOpenProject() && ownerDatabase_.IsOfOpenProject(); }
	const DatabaseRef& GetOwnerDatabase() const { return ownerDatabase_; }
	element_id GetOwnerType() const { return ownerType_; }
	UInt32 GetOwnerIndex() const { return ownerIndex_; }
	const GS::Guid& GetOwnerGuid() const { return ownerGuid_; }
	Int32 GetSubIndex() const { return subIndex_; }
	UInt32 GetNeigData() const { return neigData_; }
	bool IsFromNeig() const { return fromNeig_ != 0; }

	// The project's drawing of the link's database (of the owner's); null without one.
	Drawing* GetDrawing() const;
	Drawing* GetSecondDrawing() const;

	// The head record; with owner, a proxied link whose owner drawing exists names its proxy.
	void MakeElemHead(ElementHeadRecord& head, bool owner) const;
	// The neighbour record; with owner, a proxied link whose owner drawing exists names its proxy.
	void GetNeig(ElementNeigRecord& neig, bool owner) const;
	// Writes type byte, variation, index and GUID into the head of a full element record.
	void GetElemHeadPart(ElementHeadRecord& record) const;

	// Stores the GUID; the drawing's database, or without one the plan's when the link has none.
	void SetGuid(const GS::Guid& guid, const Drawing* drawing);
	void SetDrawing(const Drawing* drawing) { database_ = DatabaseRef::Of(drawing); }
	void SetSecondDrawing(const Drawing* drawing) { ownerDatabase_ = DatabaseRef::Of(drawing); }
	// Single fields, for the element and the drawing that change a link in place.
	void SetIndex(Int32 index) { index_ = index; }
	void SetTypeID(element_id type) { type_ = type; }
	void SetVariation(UInt32 variation) { variation_ = variation; }
	void SetNeigID(UInt32 neigID) { neigID_ = neigID; }
	void SetOwnerType(element_id type) { ownerType_ = type; }
	void SetOwnerIndex(UInt32 index) { ownerIndex_ = index; }
	void SetOwnerGuid(const GS::Guid& guid) { ownerGuid_ = guid; }
	void SetSubIndex(Int32 subIndex) { subIndex_ = subIndex; }
	void SetOwnerDatabase(const DatabaseRef& database) { ownerDatabase_ = database; }
	// The link stands for a model element through its proxy in the drawing: owner type 29 and
	// owner index 1 unless the owner drawing is known already; the owner database from the drawing.
	void MarkAsProxy(const Drawing* drawing);

	// Equal GUIDs (both resolved); without GUIDs, matching types (or neighbour kind and
	// sub-index), owner type, and equal indices, owner fields and databases.
	bool operator==(const ElementRove& other) const;
	bool operator!=(const ElementRove& other) const { return !(*this == other); }
	// A strict weak order for sorting: type byte, then index as unsigned; variations are ignored.
	bool operator<(const ElementRove& other) const;
	bool operator>(const ElementRove& other) const { return other < *this; }

	// The host neighbour kind of an element type (0 for types without one).
	static UInt32 NeigIDOfType(UInt8 typeID);

private:
	// The drawing asked for index or GUID: the link's, else the plan.
	Drawing* GetResolvingDrawing() const;
	// The index the drawing gives for the GUID (type and variation with it); 0 when none.
	void ResolveIndex(const Drawing* drawing) const;

	UInt8 fromNeig_ = 0;
	// Resolved on demand, so they may change in a const link.
	mutable element_id type_;
	mutable UInt32 variation_ = 0;
	element_id ownerType_;
	mutable UInt32 neigID_ = 0;
	mutable Int32 index_ = 0;
	mutable GS::Guid guid_;
	UInt32 ownerIndex_ = 0;
	GS::Guid ownerGuid_;
	Int32 subIndex_ = 1;
	UInt32 neigData_ = 0;
	DatabaseRef database_;
	DatabaseRef ownerDatabase_;
};

// The identity of one element of the 3D model: the element's link, the owner that produced it (a
// model proxy, held pointer-wide; 0 for none) and the model element index (0-based; NoModelElement
// for none).
class Element3DRove : public ElementRove {
public:
	static constexpr UInt32 NoModelElement = 2147483647u;

	// An empty link with body number a and auxiliary number b.
	Element3DRove(UInt32 a, UInt32 b);
	// The link with owner a and model element index b.
	Element3DRove(const ElementRove& element, std::uintptr_t a, UInt32 b);
	Element3DRove(const Element3DRove& other) = default;
	~Element3DRove() override = default;
	// The link and the body number; the auxiliary number stays.
	Element3DRove& operator=(const Element3DRove& other);

	bool operator==(const Element3DRove& other) const;
	bool operator!=(const Element3DRove& other) const { return !(*this == other); }

	std::uintptr_t GetAuxNumber() const { return auxNumber; }
	UInt32 GetBodyNumber() const { return bodyNumber; }
	// The element link alone may be replaced (from the GUID a model element carries).
	void SetElement(const ElementRove& element) { ElementRove::operator=(element); }

private:
	std::uintptr_t auxNumber = 0;
	UInt32 bodyNumber = 0;
};

// The project's library and attribute database; null without a project.
Library* GetProjectLibrary();
Specification* GetProjectSpecification();

}  // namespace morvanix
