#include "framework/elements/roofs/Slab.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/RecordValues.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/MemoRecords.h"

namespace morvanix {

using namespace RecordValues;

Slab::Slab(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	TakeRecord(source);
}

Slab::Slab(const Slab& other) : Element(other), PolygonMemo(other), IFCMemo(other), record(other.record) {}

Slab::~Slab() = default;

Element* Slab::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Slab>(source, rove, TypeID);
}

void Slab::TakeRecord(const ElementRecord& source)
{
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	std::memcpy(static_cast<void*>(&record), &source, SlabElementRecord::Size);
}

bool Slab::Refresh()
{
	std::unique_ptr<ElementRecord> filled(new ElementRecord);
	// A failed read keeps the record as it was rather than the zeros it came back as.
	if (!GetHostElement(*filled, nullptr))
		return false;
	TakeRecord(*filled);
	record.head.memoFlag = 1;
	return true;
}

String Slab::GetID() const
{
	return ReadID(SlabRecord().id);
}

void Slab::SetID(const String& id)
{
	WriteID(SlabRecord().id, id);
}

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
	const SlabElementRecord& slab = SlabRecord();
	switch (role) {
	case 0:
	case 1:
		return PenOf(slab.pen);
	case 9:
		return PenOf(slab.secondPen);
	case 10:
		return PenOf(slab.thirdPen);
	case 11:
		return PenOf(slab.fourthPen);
	default:
		return PenOf(0);
	}
}

void Slab::SetPen(const Pen& pen, Int32 role)
{
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	SlabElementRecord& slab = SlabRecord();
	switch (role) {
	case 0:
		slab.pen = slab.secondPen = slab.thirdPen = slab.fourthPen = index;
		break;
	case 1:
		slab.pen = index;
		break;
	case 5:
	case 10:
		slab.thirdPen = index;
		break;
	case 7:
	case 11:
		slab.fourthPen = index;
		break;
	case 9:
		slab.secondPen = index;
		break;
	default:
		break;
	}
}

LineStyle Slab::GetLineStyle(Int32 role) const
{
	return LineStyleOf(role == 0 || role == 1 ? SlabRecord().lineType : 0);
}

void Slab::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (role == 0 || role == 1)
		SlabRecord().lineType = static_cast<Int16>(style.GetIndex());
}

Finish Slab::GetFinish(Int32 role) const
{
	switch (role) {
	case 0:
	case 1:
	case 6:
		return Finish(SlabRecord().materialA);
	case 5:
		return Finish(SlabRecord().materialB);
	case 7:
		return Finish(SlabRecord().materialC);
	default:
		return Finish(static_cast<Int16>(0));
	}
}

void Slab::SetFinish(const Finish& finish, Int32 role)
{
	const Int16 index = static_cast<Int16>(finish.GetIndex());
	switch (role) {
	case 0:
	case 1:
	case 6:
		SlabRecord().materialA = index;
		break;
	case 5:
		SlabRecord().materialB = index;
		break;
	case 7:
		SlabRecord().materialC = index;
		break;
	default:
		break;
	}
}

Pattern* Slab::GetComposite(Int32 role) const
{
	if (role != 0 && role != 1 && role != 3)
		return nullptr;
	const Int16 structure = SlabRecord().structure;
	if (structure < 0)
		return new Composite(AttributeRove(static_cast<Int16>(-structure), AttributeType::Composite, nullptr));
	if (structure > 0)
		return new Fill(AttributeRove(structure, AttributeType::Fill, nullptr));
	return nullptr;
}

void Slab::SetComposite(const Pattern& pattern, Int32 role)
{
	if ((role == 0 || role == 3) && pattern.GetRove().GetIndex() > 0)
		SlabRecord().structure = static_cast<Int16>(pattern.GetIndex());
}

CadPolygon* Slab::Outline() const
{
	return const_cast<Slab*>(this)->PolygonMemo::GetPolygon();
}

CadPoint Slab::GetReferencePoint() const
{
	const CadPolygon* polygon = Outline();
	if (polygon == nullptr || polygon->GetCount() == 0)
		return CadPoint();
	const PolyPoint* first = polygon->GetVertex(0);
	return CadPoint(first->GetX(), first->GetY(), GetBottomLevel(true));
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
	const CadPolygon* polygon = Outline();
	return polygon != nullptr ? new CadPolygon(*polygon) : nullptr;
}

Int32 Slab::GetHoleCount() const
{
	const CadPolygon* polygon = Outline();
	return polygon != nullptr ? polygon->GetSubPolygonCount() : 0;
}

void Slab::SetFrom(const CadPoint& point)
{
	if (CadPolygon* polygon = Outline()) {
		const CadPoint reference = GetReferencePoint();
		*polygon += CadPoint(point.GetX() - reference.GetX(), point.GetY() - reference.GetY(), 0.0);
	}
	SetElevation(point.GetZ(), true);
}

void Slab::SetPolygon(CadPolygon* polygon)
{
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
	ElementPattern::LoadMemo(*this, mask, store, {{static_cast<PolygonMemo*>(this), 0x1}});
}

void Slab::LoadFrom(UInt32 mask, MemoStore*& temporary)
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

ElementMemoRecord* Slab::StoreMemo(UInt32& mask)
{
	mask = 0;
	std::unique_ptr<ElementMemoRecord> block(new ElementMemoRecord);
	std::memset(static_cast<void*>(block.get()), 0, sizeof *block);
	ElementMemoStore store(block.get());
	if (!PolygonMemo::Store(store))
		return nullptr;
	store.SetShared(true);
	if (store.Get(ElementMemoStore::CoordinatesGet) != nullptr)
		mask |= 0x1;
	return block.release();
}

PolygonCounts Slab::GetStoredCounts(MemoStore&)
{
	PolygonCounts counts;
	std::memcpy(static_cast<void*>(&counts), &SlabRecord().counts, sizeof counts);
	return counts;
}

PolygonCounts* Slab::RecordCounts(ElementRecord& target)
{
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<SlabElementRecord&>(target).counts);
}

}  // namespace morvanix
