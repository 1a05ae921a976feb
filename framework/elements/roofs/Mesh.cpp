/*
 * Wraps a mesh by keeping a copy of its host record and two memo parts, one for the outline with
 * its levels and one for the level lines and points. Settings such as pens, finishes and the
 * bottom level are read and written through MeshRecord(), a typed view of the same bytes, while
 * the measures are asked for through the element link. LoadMemo and StoreMemo pair both parts with
 * their mask bits and leave the shared work to ElementPattern. Geometry calls go through
 * Outline(), which gets the polygon from the first part.
 */
#include "framework/elements/roofs/Mesh.h"

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/RecordValues.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace RecordValues;

// The link carries the type but a null drawing, as there is no placed element to point to yet.
Mesh::Mesh() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	TakeDefaults(*this, record, MeshElementRecord::Size);
}

Mesh::Mesh(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	TakeRecord(record, source, MeshElementRecord::Size);
}

// The level lines and points are copied deeply by MeshMemo, so editing them in one mesh leaves the
// other as it was.
Mesh::Mesh(const Mesh& other) : Element(other), PolygonLevelMemo(other), MeshMemo(other), record(other.record) {}

Mesh::~Mesh() = default;

Element* Mesh::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Mesh>(source, rove, TypeID);
}

bool Mesh::Refresh()
{
	return ReloadRecord(*this, record, MeshElementRecord::Size);
}

String Mesh::GetID() const
{
	return ReadID(MeshRecord().id);
}

void Mesh::SetID(const String& id)
{
	WriteID(MeshRecord().id, id);
}

// The measures pass the link and not the record, so edits made only to this object's record have
// no part in the answer.
double Mesh::GetMeasure13() const { return AskQuantity(rove, 8); }
double Mesh::GetMeasure14() const { return AskQuantity(rove, 0); }
double Mesh::GetMeasure15() const { return AskQuantity(rove, 16); }
double Mesh::GetMeasure17() const { return AskQuantity(rove, 24); }
double Mesh::GetMeasure22() const { return AskQuantity(rove, 40); }
double Mesh::GetMeasure24() const { return AskQuantity(rove, 48); }

bool Mesh::HasAllSurfaceFlags(Int32 side) const
{
	return AllSideFlags(MeshRecord().sideOne, MeshRecord().sideFive, side);
}

bool Mesh::GetSurfaceFlag2(Int32 side) const
{
	return SideFlag(MeshRecord().sideOne, MeshRecord().sideFive, side, 1);
}

bool Mesh::GetSurfaceFlag3(Int32 side) const
{
	return SideFlag(MeshRecord().sideOne, MeshRecord().sideFive, side, 2);
}

void Mesh::SetSurfaceFlags(bool value, Int32 side)
{
	SetSideFlag(MeshRecord().sideOne, MeshRecord().sideFive, side, -1, value);
}

void Mesh::SetSurfaceFlag2(bool value, Int32 side)
{
	SetSideFlag(MeshRecord().sideOne, MeshRecord().sideFive, side, 1, value);
}

void Mesh::SetSurfaceFlag3(bool value, Int32 side)
{
	SetSideFlag(MeshRecord().sideOne, MeshRecord().sideFive, side, 2, value);
}

Pen Mesh::GetPen(Int32 role) const
{
	// Role 0 gives the first pen alone, although SetPen with role 0 writes all five. Reading role
	// 0 and setting it back therefore makes pens that differed the same.
	const MeshElementRecord& mesh = MeshRecord();
	switch (role) {
	case 0:
	case 1:
		return PenOf(mesh.pen);
	case 2:
		return PenOf(mesh.secondPen);
	case 9:
		return PenOf(mesh.thirdPen);
	case 10:
		return PenOf(mesh.fourthPen);
	case 11:
		return PenOf(mesh.fifthPen);
	default:
		return PenOf(0);
	}
}

void Mesh::SetPen(const Pen& pen, Int32 role)
{
	// The index is cut to 16 bits before it is stored.
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	MeshElementRecord& mesh = MeshRecord();
	switch (role) {
	case 0:
		mesh.pen = mesh.secondPen = mesh.thirdPen = mesh.fourthPen = mesh.fifthPen = index;
		break;
	case 1:
		mesh.pen = index;
		break;
	case 2:
		mesh.secondPen = index;
		break;
	case 9:
		mesh.thirdPen = index;
		break;
	// Role 5 lands on the same pen as role 10, and role 7 below on the same pen as role 11. A role
	// without a case changes nothing.
	case 5:
	case 10:
		mesh.fourthPen = index;
		break;
	case 7:
	case 11:
		mesh.fifthPen = index;
		break;
	default:
		break;
	}
}

LineStyle Mesh::GetLineStyle(Int32 role) const
{
	return MainLineStyle(MeshRecord(), role);
}

void Mesh::SetLineStyle(const LineStyle& style, Int32 role)
{
	SetMainLineStyle(MeshRecord(), style, role);
}

Finish Mesh::GetFinish(Int32 role) const
{
	return SideFinish(MeshRecord(), role, true);
}

void Mesh::SetFinish(const Finish& finish, Int32 role)
{
	SetSideFinish(MeshRecord(), finish, role, true);
}

Pattern* Mesh::GetComposite(Int32 role) const
{
	return role == 0 || role == 1 || role == 3 ? ElementPattern::FillOf(MeshRecord().fill) : nullptr;
}

void Mesh::SetComposite(const Pattern& pattern, Int32 role)
{
	Int16 fill = 0;
	// The pattern must yield a fill number and that number must be above 0. Otherwise the record
	// keeps the fill it had, and the caller is not told.
	if ((role == 0 || role == 3) && ElementPattern::FillNumber(pattern, fill) && fill > 0)
		MeshRecord().fill = fill;
}

CadPolygon* Mesh::Outline() const
{
	// The call has to name PolygonLevelMemo: a plain GetPolygon() would find Mesh::GetPolygon,
	// which calls Outline() again without end. The const is cast away for the memo part's sake,
	// and the polygon is still the part's, not the caller's.
	return const_cast<Mesh*>(this)->PolygonLevelMemo::GetPolygon();
}

CadPoint Mesh::GetReferencePoint() const
{
	return OutlineStart(*this, Outline());
}

double Mesh::GetBottomLevel(bool absolute) const
{
	// Use the same flag here and in SetElevation when a level is read, changed and written back,
	// since each converts according to it.
	return ToAbsolute(*this, MeshRecord().bottom, absolute);
}

void Mesh::SetElevation(double level, bool absolute)
{
	MeshRecord().bottom = FromAbsolute(*this, level, absolute);
}

CadPolygon* Mesh::GetPolygon() const
{
	return CopyOf(Outline());
}

Int32 Mesh::GetHoleCount() const
{
	return HoleCount(Outline());
}

void Mesh::SetFrom(const CadPoint& point)
{
	MoveOutline(*this, Outline(), point);
}

ElementRecord* Mesh::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, const_cast<Mesh*>(this));
}

void Mesh::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	// The casts choose the base that is meant, tying each mask bit to the right part inside the
	// mesh. StoreMemo builds the same list, so a new part has to be added in both places.
	const ElementPattern::Parts parts = {{static_cast<PolygonLevelMemo*>(this), PolygonLevelMemo::MemoMask},
										  {static_cast<MeshMemo*>(this), MeshMemo::MemoMask}};
	ElementPattern::LoadMemo(*this, mask, store, parts);
	// Nothing to read goes for both parts, whichever were asked for.
	if (store == nullptr)
		ElementPattern::NoMemo(*this, PolygonLevelMemo::MemoMask | MeshMemo::MemoMask, parts);
}

void Mesh::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementPattern::LoadThrough(*this, mask, temporary);
}

ElementMemoRecord* Mesh::StoreMemo(UInt32& mask)
{
	const ElementPattern::Parts parts = {{static_cast<PolygonLevelMemo*>(this), PolygonLevelMemo::MemoMask},
										  {static_cast<MeshMemo*>(this), MeshMemo::MemoMask}};
	// The mask is worked out from the handles the store holds after writing, not from what was
	// asked for. Coordinates alone give 0x1, vertex levels with them 0x11, and level lines on top
	// 0x31. A part that left no handle is thus not reported as written.
	return ElementPattern::StoreMemo(mask, parts, [](ElementMemoStore& store) {
		UInt32 written = 0;
		if (store.Get(ElementMemoStore::CoordinatesGet) != nullptr)
			written |= 0x1;
		if (store.Get(ElementMemoStore::VertexDoublesGet) != nullptr)
			written |= 0x10;
		if (store.Get(MeshMemo::CoordinatesGet) != nullptr)
			written |= MeshMemo::MemoMask;
		return written;
	});
}

PolygonCounts Mesh::GetStoredCounts(MemoStore&)
{
	// The counts come from the mesh's own record, so the store is not looked at.
	return *RecordCounts(record);
}

PolygonCounts* Mesh::RecordCounts(ElementRecord& target)
{
	// Points into the record passed in, which need not be the mesh's own, so writing through the
	// result changes that record. The cast relies on the counts field having the layout of
	// PolygonCounts, and both must change together.
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<MeshElementRecord&>(target).counts);
}

}  // namespace morvanix
