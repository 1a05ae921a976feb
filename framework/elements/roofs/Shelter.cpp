/*
 * Implements what both kinds of roof share, over one embedded host record and one roof polygon.
 * Attribute, flag and level methods work directly on the record, mostly through the RecordValues
 * helpers. Outline methods go through RoofPolygon, which reaches the polygon held by the roof
 * memo. Measured quantities come from neither: they are asked of the host through the element's
 * link. The memo methods at the end connect the polygon and its counts in the record to the shared
 * load and store routines.
 */
#include "framework/elements/roofs/Shelter.h"

#include <cstring>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/RecordValues.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Pattern.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace RecordValues;

Shelter::Shelter(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	TakeRecord(source);
}

Shelter::Shelter(const ElementRove& rove) : Element(rove)
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
}

Shelter::Shelter(const Shelter& other) : Element(other), RoofMemo(other), IFCMemo(other), record(other.record) {}

Shelter::~Shelter() = default;

void Shelter::TakeRecord(const ElementRecord& source)
{
	// The qualifier is needed because this member hides the helper of the same name.
	RecordValues::TakeRecord(record, source, ShelterElementRecord::Size);
}

String Shelter::GetID() const
{
	return ReadID(ShelterRecord().id);
}

void Shelter::SetID(const String& id)
{
	WriteID(ShelterRecord().id, id);
}

bool Shelter::IsSideFlagged(Int32 side) const
{
	return AllSideFlags(ShelterRecord().sideOne, ShelterRecord().sideFive, side);
}

bool Shelter::IsSideFlag2(Int32 side) const
{
	return SideFlag(ShelterRecord().sideOne, ShelterRecord().sideFive, side, 1);
}

bool Shelter::IsSideFlag3(Int32 side) const
{
	return SideFlag(ShelterRecord().sideOne, ShelterRecord().sideFive, side, 2);
}

void Shelter::SetSideFlags(bool value, Int32 side)
{
	// Index -1 stands for the whole triple, while the two setters below pass 1 and 2 for its
	// second and third bytes.
	SetSideFlag(ShelterRecord().sideOne, ShelterRecord().sideFive, side, -1, value);
}

void Shelter::SetSideFlag2(bool value, Int32 side)
{
	SetSideFlag(ShelterRecord().sideOne, ShelterRecord().sideFive, side, 1, value);
}

void Shelter::SetSideFlag3(bool value, Int32 side)
{
	SetSideFlag(ShelterRecord().sideOne, ShelterRecord().sideFive, side, 2, value);
}

Pen Shelter::GetPen(Int32 role) const
{
	const auto& fields = ShelterRecord();
	return ElementPattern::GetFourPens(fields.pen, fields.ninthPen, fields.tenthPen, fields.eleventhPen, role);
}

void Shelter::SetPen(const Pen& pen, Int32 role)
{
	auto& fields = ShelterRecord();
	ElementPattern::SetFourPens(fields.pen, fields.ninthPen, fields.tenthPen, fields.eleventhPen, pen, role);
}

LineStyle Shelter::GetLineStyle(Int32 role) const
{
	return MainLineStyle(ShelterRecord(), role);
}

void Shelter::SetLineStyle(const LineStyle& style, Int32 role)
{
	SetMainLineStyle(ShelterRecord(), style, role);
}

Finish Shelter::GetFinish(Int32 role) const
{
	// With false, role 6 has no material here: it reads as index 0, and SetFinish ignores it.
	return SideFinish(ShelterRecord(), role, false);
}

void Shelter::SetFinish(const Finish& finish, Int32 role)
{
	SetSideFinish(ShelterRecord(), finish, role, false);
}

Pattern* Shelter::GetComposite(Int32 role) const
{
	// Role 1 can be read here, but SetComposite does not write through it.
	return role == 0 || role == 1 || role == 3 ? ElementPattern::StructureOf(ShelterRecord().structure) : nullptr;
}

void Shelter::SetComposite(const Pattern& pattern, Int32 role)
{
	// The test uses the link's index because the pattern's own index is negative for a composite.
	// A composite of index 5 passes and is stored as -5.
	if ((role == 0 || role == 3) && pattern.GetRove().GetIndex() >= 1)
		ShelterRecord().structure = static_cast<Int16>(pattern.GetIndex());
}

CadPolygon* Shelter::RoofPolygon() const
{
	// Must name RoofMemo's GetPolygon: Shelter's own returns a copy and calls this method, so it
	// would recurse without end. The cast is there because fetching the polygon may load it.
	return const_cast<Shelter*>(this)->RoofMemo::GetPolygon();
}

CadPoint Shelter::GetReferencePoint() const
{
	return OutlineStart(*this, RoofPolygon());
}

double Shelter::GetBottomLevel(bool absolute) const
{
	// The record keeps the elevation relative to the home storey. With 0.5 stored and the storey
	// at 3.0, the absolute level is 3.5.
	return ToAbsolute(*this, ShelterRecord().elevation, absolute);
}

void Shelter::SetElevation(double level, bool absolute)
{
	// Takes the storey's level off again, so an absolute 3.5 on a storey at 3.0 is stored as 0.5.
	ShelterRecord().elevation = FromAbsolute(*this, level, absolute);
}

CadPolygon* Shelter::GetPolygon() const
{
	// Edits to the copy do not reach the roof; SetFrom moves the held polygon itself.
	return CopyOf(RoofPolygon());
}

Int32 Shelter::GetHoleCount() const
{
	return HoleCount(RoofPolygon());
}

void Shelter::SetFrom(const CadPoint& point)
{
	MoveOutline(*this, RoofPolygon(), point);
}

double Shelter::Quantity(std::size_t at) const
{
	// Passes the link and not the record, so changes made only in this wrapper do not show in the
	// result. Every call is a new request to the host, and 0 can also mean that it failed.
	return AskQuantity(rove, at);
}

// The arguments are byte offsets of doubles in the host's quantity record and do not follow the
// numbers in the names: 90 reads byte 88, but 91 reads byte 80. A wrong offset would still return
// a number, just another quantity.
double Shelter::GetMeasure13() const { return Quantity(8); }
double Shelter::GetMeasure14() const { return Quantity(0); }
double Shelter::GetMeasure15() const { return Quantity(16); }
double Shelter::GetMeasure17() const { return Quantity(40); }
double Shelter::GetMeasure18() const { return Quantity(112); }
double Shelter::GetMeasure22() const { return Quantity(64); }
double Shelter::GetMeasure24() const { return Quantity(72); }
double Shelter::GetQuantity90() const { return Quantity(88); }
double Shelter::GetQuantity91() const { return Quantity(80); }
double Shelter::GetQuantity92() const { return Quantity(96); }
double Shelter::GetQuantity93() const { return Quantity(120); }
double Shelter::GetQuantity94() const { return Quantity(128); }
double Shelter::GetQuantity95() const { return Quantity(136); }
double Shelter::GetQuantity96() const { return Quantity(144); }
double Shelter::GetQuantity97() const { return Quantity(152); }
double Shelter::GetQuantity98() const { return Quantity(160); }
double Shelter::GetQuantity99() const { return Quantity(168); }
double Shelter::GetQuantity100() const { return Quantity(176); }
double Shelter::GetQuantity101() const { return Quantity(184); }

void Shelter::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// The cast picks the RoofMemo base out of the three that Shelter has, and the mask beside it
	// names the bits which that part handles.
	const ElementPattern::Parts parts = {{static_cast<RoofMemo*>(this), RoofMemo::MemoMask}};
	ElementPattern::LoadMemo(*this, mask, store, parts);
	// Nothing to read goes for the roof memo whether or not it was asked for now.
	if (store == nullptr)
		ElementPattern::NoMemo(*this, RoofMemo::MemoMask, parts);
}

void Shelter::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

ElementMemoRecord* Shelter::StoreMemo(UInt32& mask)
{
	// The callback replaces the fixed mask with the parts actually found in the store, as the
	// value and material arrays are optional.
	return ElementPattern::StoreMemo(mask, {{static_cast<RoofMemo*>(this), RoofMemo::MemoMask}},
									 [this](ElementMemoStore& store) { return WrittenParts(store); });
}

PolygonCounts Shelter::GetStoredCounts(MemoStore&)
{
	// The counts come from the record, so the store passed in is not consulted.
	return *RecordCounts(record);
}

PolygonCounts* Shelter::RecordCounts(ElementRecord& target)
{
	// Points into the target itself, so counts written through the result land in that record.
	// This relies on the fields from roofCounts on being laid out as a PolygonCounts.
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<ShelterElementRecord&>(target).roofCounts);
}

}  // namespace morvanix
