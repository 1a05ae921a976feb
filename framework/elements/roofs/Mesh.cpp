#include "framework/elements/roofs/Mesh.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/RecordValues.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace RecordValues;

Mesh::Mesh(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	TakeRecord(source);
}

Mesh::Mesh(const Mesh& other) : Element(other), PolygonLevelMemo(other), MeshMemo(other), record(other.record) {}

Mesh::~Mesh() = default;

Element* Mesh::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Mesh>(source, rove, TypeID);
}

void Mesh::TakeRecord(const ElementRecord& source)
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	std::memcpy(static_cast<void*>(&record), &source, MeshElementRecord::Size);
}

bool Mesh::Refresh()
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	// A failed read keeps the record as it was rather than the zeros it came back as.
	if (!GetHostElement(*filled, nullptr))
		return false;
	TakeRecord(*filled);
	record.head.memoFlag = 1;
	return true;
}

String Mesh::GetID() const
{
	return ReadID(MeshRecord().id);
}

void Mesh::SetID(const String& id)
{
	WriteID(MeshRecord().id, id);
}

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
	return LineStyleOf(role == 0 || role == 1 ? MeshRecord().lineType : 0);
}

void Mesh::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (role == 0 || role == 1)
		MeshRecord().lineType = static_cast<Int16>(style.GetIndex());
}

Finish Mesh::GetFinish(Int32 role) const
{
	switch (role) {
	case 0:
	case 1:
	case 6:
		return Finish(MeshRecord().materialA);
	case 5:
		return Finish(MeshRecord().materialB);
	case 7:
		return Finish(MeshRecord().materialC);
	default:
		return Finish(static_cast<Int16>(0));
	}
}

void Mesh::SetFinish(const Finish& finish, Int32 role)
{
	const Int16 index = static_cast<Int16>(finish.GetIndex());
	switch (role) {
	case 0:
	case 1:
	case 6:
		MeshRecord().materialA = index;
		break;
	case 5:
		MeshRecord().materialB = index;
		break;
	case 7:
		MeshRecord().materialC = index;
		break;
	default:
		break;
	}
}

Pattern* Mesh::GetComposite(Int32 role) const
{
	if ((role != 0 && role != 1 && role != 3) || MeshRecord().fill == 0)
		return nullptr;
	return new Fill(AttributeRove(MeshRecord().fill, AttributeType::Fill, nullptr));
}

void Mesh::SetComposite(const Pattern& pattern, Int32 role)
{
	const Int16 index = pattern.GetRove().GetIndex();
	if ((role == 0 || role == 3) && index > 0)
		MeshRecord().fill = index;
}

CadPolygon* Mesh::Outline() const
{
	return const_cast<Mesh*>(this)->PolygonLevelMemo::GetPolygon();
}

CadPoint Mesh::GetReferencePoint() const
{
	const CadPolygon* polygon = Outline();
	if (polygon == nullptr || polygon->GetCount() == 0)
		return CadPoint();
	const PolyPoint* first = polygon->GetVertex(0);
	return CadPoint(first->GetX(), first->GetY(), GetBottomLevel(true));
}

double Mesh::GetBottomLevel(bool absolute) const
{
	return ToAbsolute(*this, MeshRecord().bottom, absolute);
}

void Mesh::SetElevation(double level, bool absolute)
{
	MeshRecord().bottom = FromAbsolute(*this, level, absolute);
}

CadPolygon* Mesh::GetPolygon() const
{
	const CadPolygon* polygon = Outline();
	return polygon != nullptr ? new CadPolygon(*polygon) : nullptr;
}

Int32 Mesh::GetHoleCount() const
{
	const CadPolygon* polygon = Outline();
	return polygon != nullptr ? polygon->GetSubPolygonCount() : 0;
}

void Mesh::SetFrom(const CadPoint& point)
{
	if (CadPolygon* polygon = Outline()) {
		const CadPoint reference = GetReferencePoint();
		*polygon += CadPoint(point.GetX() - reference.GetX(), point.GetY() - reference.GetY(), 0.0);
	}
	SetElevation(point.GetZ(), true);
}

ElementRecord* Mesh::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, const_cast<Mesh*>(this));
}

void Mesh::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	if (!Element::creatingFromMemo) {
		if (!PolygonLevelMemo::IsLoaded() || !PolygonLevelMemo::HasData())
			mask |= PolygonLevelMemo::MemoMask;
		if (!MeshMemo::IsLoaded())
			mask |= MeshMemo::MemoMask;
	}
	if (store == nullptr) {
		if (Drawing* drawing = GetDrawing()) {
			std::unique_ptr<ElementMemoRecord> memo(drawing->GetElementMemo(rove, mask));
			if (memo != nullptr) {
				store = new ElementMemoStore;
				*store->GetMemo() = *memo;
			}
		}
	}
	if (store == nullptr) {
		PolygonLevelMemo::SetLoaded(true);
		MeshMemo::SetLoaded(true);
		return;
	}
	if ((mask & PolygonLevelMemo::MemoMask) != 0)
		PolygonLevelMemo::Load(*store);
	if ((mask & MeshMemo::MemoMask) != 0)
		MeshMemo::Load(*store);
}

void Mesh::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	ElementMemoStore* store = nullptr;
	try {
		LoadMemo(mask, store);
	} catch (...) {
		delete store;
		throw;
	}
	temporary = store;
}

ElementMemoRecord* Mesh::StoreMemo(UInt32& mask)
{
	mask = 0;
	std::unique_ptr<ElementMemoRecord> block(new ElementMemoRecord);
	std::memset(static_cast<void*>(block.get()), 0, sizeof *block);
	ElementMemoStore store(block.get());
	if (!PolygonLevelMemo::Store(store) || !MeshMemo::Store(store))
		return nullptr;
	store.SetShared(true);
	if (store.Get(ElementMemoStore::CoordinatesGet) != nullptr)
		mask |= 0x1;
	if (store.Get(ElementMemoStore::VertexDoublesGet) != nullptr)
		mask |= 0x10;
	if (store.Get(MeshMemo::CoordinatesGet) != nullptr)
		mask |= MeshMemo::MemoMask;
	return block.release();
}

PolygonCounts Mesh::GetStoredCounts(MemoStore&)
{
	PolygonCounts counts;
	std::memcpy(static_cast<void*>(&counts), &MeshRecord().counts, sizeof counts);
	return counts;
}

PolygonCounts* Mesh::RecordCounts(ElementRecord& target)
{
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<MeshElementRecord&>(target).counts);
}

}  // namespace morvanix
