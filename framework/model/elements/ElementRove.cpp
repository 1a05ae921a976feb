/*
 * Builds element links from a drawing, a head record, a neighbour record or a GUID, and fills in
 * missing parts on demand. Constructors and the Assign methods store raw fields; GetTypeID,
 * GetNeigID, GetIndex and GetGuid then look up a missing value and cache it in mutable members, so
 * even const calls can change a link. Index and GUID lookups go through the link's own drawing, or
 * the plan when it has none. The record writers and operator== build on these getters, while
 * operator< compares only what is already stored.
 */
#include "framework/model/elements/ElementRove.h"

#include <cstring>

#include "framework/core/host/Host.h"
#include "framework/core/host/HostQueries.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/EditGenerations.h"
#include "framework/model/elements/GuidOperations.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

// PutGuid and GuidOfBytes copy raw bytes between a GUID and a 16-byte record field, so the two
// sizes must agree.
static_assert(sizeof(GS::Guid) == 16, "a GUID is 16 bytes");

GS::Guid GuidOfBytes(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

void PutGuid(UInt8 (&bytes)[16], const GS::Guid& guid)
{
	std::memcpy(bytes, static_cast<const void*>(&guid), sizeof bytes);
}

}  // namespace

DatabaseRef DatabaseRef::Of(const Drawing* drawing)
{
	if (drawing == nullptr)
		return DatabaseRef();
	const DatabaseId id = drawing->GetDatabaseId();
	DatabaseRef made(drawing->GetDatabaseType(), id.index, id.id);
	// The three-value constructor leaves the session at 0, so it is stamped here; without it
	// IsOfOpenProject would compare against 0.
	made.session = EditGenerations::Session();
	return made;
}

bool DatabaseRef::IsOfOpenProject() const
{
	return IsNone() || session == EditGenerations::Session();
}

ElementRove::ElementRove(Int32 index, element_id type, const Drawing* drawing, UInt32 variation)
	: type_(type), variation_(variation), index_(index), database_(DatabaseRef::Of(drawing))
{
}

ElementRove::ElementRove(const ElementHeadRecord& head, const Drawing* drawing)
	: type_(static_cast<UInt8>(head.typeID)),
	  variation_(head.variation),
	  index_(head.index),
	  guid_(GuidOfBytes(head.guid)),
	  database_(DatabaseRef::Of(drawing))
{
}

ElementRove::ElementRove(const GS::Guid& guid, const Drawing* drawing) : guid_(guid), database_(DatabaseRef::Of(drawing))
{
	if (drawing != nullptr)
		ResolveIndex(drawing);
}

ElementRove::ElementRove(const GS::Guid& guid, Int32 index, element_id type, UInt32 variation, const Drawing* drawing)
	: type_(type), variation_(variation), index_(index), guid_(guid), database_(DatabaseRef::Of(drawing))
{
}

ElementRove::ElementRove(const ElementNeigRecord& neig, const Drawing* drawing)
{
	// The order matters: AssignNeig clears the database, so SetDrawing must come after it.
	// GetTypeID is called only to cache the type, which ResolveIndex then hands to the drawing.
	AssignNeig(neig);
	GetTypeID();
	SetDrawing(drawing);
	if (drawing != nullptr)
		ResolveIndex(drawing);
}

ElementRove* ElementRove::Clone() const
{
	return new ElementRove(*this);
}

void ElementRove::GetElemHead(ElementHeadRecord& head) const
{
	MakeElemHead(head, false);
}

void ElementRove::GetElemNeig(ElementNeigRecord& neig) const
{
	GetNeig(neig, true);
}

void ElementRove::AssignHead(const ElementHeadRecord& head)
{
	// This drops the variation byte inside the type; the separate variation word is taken from the
	// head on the next line.
	type_ = element_id(static_cast<UInt8>(head.typeID));
	variation_ = head.variation;
	index_ = head.index;
	guid_ = GuidOfBytes(head.guid);
	neigID_ = 0;
	neigData_ = 0;
	subIndex_ = 1;
}

void ElementRove::ResetFromHead(const ElementHeadRecord& head)
{
	// The variation word is not taken from the head and keeps its earlier value, and the sub-index
	// ends at 0, where AssignHead sets 1.
	type_ = element_id(static_cast<UInt8>(head.typeID));
	index_ = head.index;
	guid_ = GuidOfBytes(head.guid);
	ownerType_ = element_id();
	fromNeig_ = 0;
	neigID_ = 0;
	ownerIndex_ = 0;
	ClearGuid(ownerGuid_);
	subIndex_ = 0;
	neigData_ = 0;
	database_ = DatabaseRef();
	ownerDatabase_ = DatabaseRef();
}

void ElementRove::AssignNeig(const ElementNeigRecord& neig)
{
	fromNeig_ = 1;
	type_ = element_id();
	ownerType_ = element_id();
	neigID_ = static_cast<UInt32>(neig.neigID);
	guid_ = GuidOfBytes(neig.guid);
	subIndex_ = neig.subIndex;
	neigData_ = neig.neigData;
	index_ = 0;
	ownerIndex_ = 0;
	ClearGuid(ownerGuid_);
	database_ = DatabaseRef();
	ownerDatabase_ = DatabaseRef();
}

void ElementRove::CopyIdentity(const ElementRove& other)
{
	// Type and variation are not copied, so the link keeps its own.
	index_ = other.index_;
	guid_ = other.guid_;
	database_ = other.database_;
}

element_id ElementRove::GetTypeID() const
{
	// If the host call fails the type stays empty, and the next call asks again.
	if (type_.IsEmpty() && neigID_ != 0) {
		Int32 kind = static_cast<Int32>(neigID_);
		Int32 type = 0;
		if (HostApi::Goodies(FourCharCode("NTOE"), &kind, &type) == NoError)
			type_ = element_id(static_cast<UInt8>(type));
	}
	return type_;
}

UInt32 ElementRove::GetNeigID() const
{
	if (neigID_ == 0 && !type_.IsEmpty())
		neigID_ = NeigIDOfType(type_.typeID);
	return neigID_;
}

Drawing* ElementRove::GetResolvingDrawing() const
{
	Drawing* drawing = GetDrawing();
	return drawing != nullptr ? drawing : theHost.GetPlanDatabase();
}

void ElementRove::ResolveIndex(const Drawing* drawing) const
{
	// The locals carry the known type and variation into the lookup, and whatever it leaves in
	// them is stored back with the index.
	element_id type = type_;
	UInt32 variation = variation_;
	index_ = const_cast<Drawing*>(drawing)->GetElementIds(guid_, type, variation);
	type_ = type;
	variation_ = variation;
}

Int32 ElementRove::GetIndex() const
{
	// A lookup that yields 0 is not remembered as a failure; the next call repeats it.
	if (index_ == 0 && IsGuidSet(guid_) && GetProjectInfoFlag()) {
		if (const Drawing* drawing = GetResolvingDrawing())
			ResolveIndex(drawing);
	}
	return index_;
}

const GS::Guid& ElementRove::GetGuid() const
{
	if (index_ != 0 && !IsGuidSet(guid_) && GetProjectInfoFlag()) {
		if (Drawing* drawing = GetResolvingDrawing())
			guid_ = drawing->GetGuidOf(type_, index_);
	}
	return guid_;
}

bool ElementRove::IsValid() const
{
	// Only the type may be looked up here. A link known by GUID alone therefore counts as invalid
	// until GetIndex has found its index.
	if (GetTypeID().IsEmpty())
		return false;
	return index_ != 0;
}

Drawing* ElementRove::GetDrawing() const
{
	return theHost.GetProject()->GetDatabase(database_.kind, database_.index, database_.id);
}

Drawing* ElementRove::GetSecondDrawing() const
{
	return theHost.GetProject()->GetDatabase(ownerDatabase_.kind, ownerDatabase_.index, ownerDatabase_.id);
}

void ElementRove::MakeElemHead(ElementHeadRecord& head, bool owner) const
{
	std::memset(&head, 0, sizeof head);
	if (owner && ownerType_.typeID == ProxyType && GetSecondDrawing() != nullptr) {
		head.typeID = ProxyType;
		head.index = static_cast<Int32>(ownerIndex_);
		PutGuid(head.guid, ownerGuid_);
		return;
	}
	head.typeID = GetTypeID().typeID;
	head.index = GetIndex();
	// The GUID is written as held, without a lookup, so a link known only by its index gives a
	// zero GUID unless GetGuid ran earlier.
	PutGuid(head.guid, guid_);
}

void ElementRove::GetNeig(ElementNeigRecord& neig, bool owner) const
{
	std::memset(&neig, 0, sizeof neig);
	if (owner && ownerType_.typeID == ProxyType && GetSecondDrawing() != nullptr) {
		neig.neigID = static_cast<Int32>(ProxyNeigID);
		PutGuid(neig.guid, ownerGuid_);
	} else {
		neig.neigID = static_cast<Int32>(GetNeigID());
		PutGuid(neig.guid, guid_);
	}
	// Only the low 16 bits survive: a sub-index of 65537 is written as 1.
	neig.subIndex = static_cast<Int16>(subIndex_);
	neig.neigData = neigData_;
}

void ElementRove::GetElemHeadPart(ElementHeadRecord& record) const
{
	// Nothing is cleared or looked up first, so the record's other fields keep their contents.
	record.typeID = type_.typeID;
	record.variation = variation_;
	record.index = index_;
	PutGuid(record.guid, guid_);
}

void ElementRove::SetGuid(const GS::Guid& guid, const Drawing* drawing)
{
	guid_ = guid;
	if (drawing != nullptr)
		SetDrawing(drawing);
	else if (database_.IsNone())
		SetDrawing(theHost.GetPlanDatabase());
}

void ElementRove::MarkAsProxy(const Drawing* drawing)
{
	// This test must precede SetSecondDrawing, which could make the owner drawing known and so
	// skip the owner type and index.
	if (GetSecondDrawing() == nullptr) {
		ownerType_ = element_id(ProxyType);
		ownerIndex_ = 1;
	}
	SetSecondDrawing(drawing);
}

bool ElementRove::operator==(const ElementRove& other) const
{
	// Both GUIDs are resolved, so a link known by its index and one known by its GUID compare
	// alike from either side.
	const bool hasGuid = IsGuidSet(GetGuid());
	const bool otherHasGuid = IsGuidSet(other.GetGuid());
	// Both GUIDs were fetched before this test because || would skip the second lookup. If just
	// one link has a GUID, the other's is zero and they compare unequal.
	if (hasGuid || otherHasGuid)
		return guid_ == other.guid_;
	if (fromNeig_ == 0 || other.fromNeig_ == 0) {
		if (!GetTypeID().Matches(other.GetTypeID()))
			return false;
	} else if (neigID_ != other.neigID_ || subIndex_ != other.subIndex_) {
		return false;
	}
	return ownerType_.Matches(other.ownerType_) && index_ == other.index_ && ownerIndex_ == other.ownerIndex_ &&
		   ownerGuid_ == other.ownerGuid_ && database_ == other.database_ && ownerDatabase_ == other.ownerDatabase_;
}

bool ElementRove::operator<(const ElementRove& other) const
{
	// Variations would make the order intransitive (a zero variation matches any), so they take
	// no part in it.
	if (type_.typeID != other.type_.typeID)
		return type_.typeID < other.type_.typeID;
	// As unsigned, index -1 becomes 4294967295 and sorts after 5. Databases and GUIDs take no
	// part, so links with the same type and index in different databases are equivalent here
	// though operator== can tell them apart; an ordered set would keep only one.
	return static_cast<UInt32>(index_) < static_cast<UInt32>(other.index_);
}

UInt32 ElementRove::NeigIDOfType(UInt8 typeID)
{
	// Neighbour kinds of the element types 0-31; 0 where a type has none.
	static const UInt8 kinds[32] = {0,  1,  5,  6,  10, 12, 13, 14, 15, 17, 21, 27, 28, 29, 31, 32,
									33, 34, 38, 40, 0,  44, 46, 48, 50, 51, 53, 0,  0,  55, 0,  57};
	// Type 29 gives 55, matching ProxyType and ProxyNeigID; type 40 is past the table and gives 0.
	return typeID < 32 ? kinds[typeID] : 0;
}

// Here the first argument is the body number and the second the auxiliary number; the constructor
// taking an element has them the other way round.
Element3DRove::Element3DRove(UInt32 a, UInt32 b) : auxNumber(b), bodyNumber(a)
{
}

Element3DRove::Element3DRove(const ElementRove& element, std::uintptr_t a, UInt32 b)
	: ElementRove(element), auxNumber(a), bodyNumber(b)
{
}

Element3DRove& Element3DRove::operator=(const Element3DRove& other)
{
	// The base part must be assigned explicitly, or the link fields would keep their old values.
	ElementRove::operator=(other);
	bodyNumber = other.bodyNumber;
	return *this;
}

bool Element3DRove::operator==(const Element3DRove& other) const
{
	// The auxiliary number is ignored, so equal links with the same body number match even under
	// different owners. The operator is not virtual: comparing through ElementRove references
	// leaves the body number out too.
	return ElementRove::operator==(other) && bodyNumber == other.bodyNumber;
}

Library* GetProjectLibrary()
{
	return theHost.GetLibrary();
}

Specification* GetProjectSpecification()
{
	return theHost.GetSpecification();
}

}  // namespace morvanix
