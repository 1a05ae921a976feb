/*
 * Keeps a slab as a local copy of the host's record and reads or changes its attributes there.
 * Measures come from AskQuantity, which gets the rove alone, so changes to the local record do not
 * enter them. The outline sits apart in the PolygonMemo base, which the geometry methods reach
 * through Outline. A changed slab therefore goes out in two pieces: the record from NewHostRecord
 * and the outline from StoreMemo.
 */
#include "framework/elements/roofs/Slab.h"

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/RecordValues.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Pattern.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace RecordValues;

Slab::Slab() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	TakeDefaults(*this, record, SlabElementRecord::Size);
}

Slab::Slab(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	TakeRecord(record, source, SlabElementRecord::Size);
}

// The record is copied by value, so a clone's attributes can change without touching the source.
Slab::Slab(const Slab& other) : Element(other), PolygonMemo(other), IFCMemo(other), record(other.record) {}

Slab::~Slab() = default;

Element* Slab::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Slab>(source, rove, TypeID);
}

bool Slab::Refresh()
{
	return ReloadRecord(*this, record, SlabElementRecord::Size);
}

String Slab::GetID() const
{
	return ReadID(SlabRecord().id);
}

void Slab::SetID(const String& id)
{
	WriteID(SlabRecord().id, id);
}

// The number is a byte position among the host's quantities; counted in 8-byte doubles, 40 is the
// sixth and 104 the fourteenth.
double Slab::GetMeasure17() const { return AskQuantity(rove, 40); }
double Slab::GetMeasure18() const { return AskQuantity(rove, 104); }
double Slab::GetMeasure22() const { return AskQuantity(rove, 64); }
double Slab::GetMeasure24() const { return AskQuantity(rove, 72); }
double Slab::GetQuantity81() const { return AskQuantity(rove, 8); }
double Slab::GetQuantity82() const { return AskQuantity(rove, 0); }
double Slab::GetQuantity83() const { return AskQuantity(rove, 16); }
double Slab::GetQuantity84() const { return AskQuantity(rove, 88); }
double Slab::GetQuantity85() const { return AskQuantity(rove, 80); }
double Slab::GetQuantity86() const { return AskQuantity(rove, 96); }
double Slab::GetPerimeter() const { return AskQuantity(rove, 56); }

bool Slab::HasAllSurfaceFlags(Int32 side) const
{
	return AllSideFlags(SlabRecord().sideOne, SlabRecord().sideFive, side);
}

bool Slab::GetSurfaceFlag2(Int32 side) const
{
	// Positions count from 0, so flag 2 is passed as 1 and flag 3 as 2, here and in the setters.
	return SideFlag(SlabRecord().sideOne, SlabRecord().sideFive, side, 1);
}

bool Slab::GetSurfaceFlag3(Int32 side) const
{
	return SideFlag(SlabRecord().sideOne, SlabRecord().sideFive, side, 2);
}

void Slab::SetSurfaceFlags(bool value, Int32 side)
{
	SetSideFlag(SlabRecord().sideOne, SlabRecord().sideFive, side, -1, value);
}

void Slab::SetSurfaceFlag2(bool value, Int32 side)
{
	SetSideFlag(SlabRecord().sideOne, SlabRecord().sideFive, side, 1, value);
}

void Slab::SetSurfaceFlag3(bool value, Int32 side)
{
	SetSideFlag(SlabRecord().sideOne, SlabRecord().sideFive, side, 2, value);
}

Pen Slab::GetPen(Int32 role) const
{
	const auto& fields = SlabRecord();
	// The order of the four fields has to match the one in SetPen, or a role would read a
	// different pen than it writes.
	return ElementPattern::GetFourPens(fields.pen, fields.secondPen, fields.thirdPen, fields.fourthPen, role);
}

void Slab::SetPen(const Pen& pen, Int32 role)
{
	auto& fields = SlabRecord();
	ElementPattern::SetFourPens(fields.pen, fields.secondPen, fields.thirdPen, fields.fourthPen, pen, role);
}

LineStyle Slab::GetLineStyle(Int32 role) const
{
	return MainLineStyle(SlabRecord(), role);
}

void Slab::SetLineStyle(const LineStyle& style, Int32 role)
{
	SetMainLineStyle(SlabRecord(), style, role);
}

Finish Slab::GetFinish(Int32 role) const
{
	return SideFinish(SlabRecord(), role, true);
}

void Slab::SetFinish(const Finish& finish, Int32 role)
{
	SetSideFinish(SlabRecord(), finish, role, true);
}

Pattern* Slab::GetComposite(Int32 role) const
{
	return role == 0 || role == 1 || role == 3 ? ElementPattern::StructureOf(SlabRecord().structure) : nullptr;
}

void Slab::SetComposite(const Pattern& pattern, Int32 role)
{
	// The test uses the rove's index, the stored number carries the sign: a composite of index 7
	// passes as 7 and is stored as -7.
	if ((role == 0 || role == 3) && pattern.GetRove().GetIndex() > 0)
		SlabRecord().structure = static_cast<Int16>(pattern.GetIndex());
}

CadPolygon* Slab::Outline() const
{
	// The qualified call matters: a plain GetPolygon would pick the slab's own override, which
	// calls Outline again and would recurse without end.
	return const_cast<Slab*>(this)->PolygonMemo::GetPolygon();
}

CadPoint Slab::GetReferencePoint() const
{
	return OutlineStart(*this, Outline());
}

double Slab::GetBottomLevel(bool absolute) const
{
	return ToAbsolute(*this, SlabRecord().bottom, absolute);
}

void Slab::SetElevation(double level, bool absolute)
{
	SlabRecord().bottom = FromAbsolute(*this, level, absolute);
}

CadPolygon* Slab::GetPolygon() const
{
	return CopyOf(Outline());
}

Int32 Slab::GetHoleCount() const
{
	return HoleCount(Outline());
}

void Slab::SetFrom(const CadPoint& point)
{
	MoveOutline(*this, Outline(), point);
}

void Slab::SetPolygon(CadPolygon* polygon)
{
	// Closing acts on the caller's own polygon object before the base gets it. Null skips this
	// step and is passed on as it is.
	if (polygon != nullptr)
		polygon->SetClosed(true);
	PolygonMemo::SetPolygon(polygon);
}

ElementRecord* Slab::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, const_cast<Slab*>(this));
}

void Slab::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// Bit 0x1 stands for the outline here and in StoreMemo; the two must agree.
	ElementPattern::LoadMemo(*this, mask, store, {{static_cast<PolygonMemo*>(this), 0x1}});
}

void Slab::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

ElementMemoRecord* Slab::StoreMemo(UInt32& mask)
{
	return ElementPattern::StoreMemo(mask, {{static_cast<PolygonMemo*>(this), 0x1}}, [](ElementMemoStore& store) {
		// The bit is reported only if the written block has coordinates, so the mask does not name
		// an outline that is not there.
		return store.Get(ElementMemoStore::CoordinatesGet) != nullptr ? 0x1u : 0u;
	});
}

PolygonCounts Slab::GetStoredCounts(MemoStore&)
{
	return *RecordCounts(record);
}

PolygonCounts* Slab::RecordCounts(ElementRecord& target)
{
	// Works on the record passed in, which need not be the slab's own. The cast relies on the
	// counts field being laid out like PolygonCounts.
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<SlabElementRecord&>(target).counts);
}

}  // namespace morvanix
