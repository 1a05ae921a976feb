#include "framework/elements/roofs/Shelter.h"

#include <cstring>
#include <memory>

#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/roofs/RecordValues.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/drawings/Drawing.h"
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
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	std::memcpy(static_cast<void*>(&record), &source, ShelterElementRecord::Size);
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
	const ShelterElementRecord& roof = ShelterRecord();
	switch (role) {
	case 0:
	case 1:
		return PenOf(roof.pen);
	case 9:
		return PenOf(roof.ninthPen);
	case 10:
		return PenOf(roof.tenthPen);
	case 11:
		return PenOf(roof.eleventhPen);
	default:
		return PenOf(0);
	}
}

void Shelter::SetPen(const Pen& pen, Int32 role)
{
	const Int16 index = static_cast<Int16>(pen.GetIndex());
	ShelterElementRecord& roof = ShelterRecord();
	switch (role) {
	case 0:
		roof.pen = roof.ninthPen = roof.tenthPen = roof.eleventhPen = index;
		break;
	case 1:
		roof.pen = index;
		break;
	case 5:
	case 10:
		roof.tenthPen = index;
		break;
	case 7:
	case 11:
		roof.eleventhPen = index;
		break;
	case 9:
		roof.ninthPen = index;
		break;
	default:
		break;
	}
}

LineStyle Shelter::GetLineStyle(Int32 role) const
{
	return LineStyleOf(role == 0 || role == 1 ? ShelterRecord().lineType : 0);
}

void Shelter::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (role == 0 || role == 1)
		ShelterRecord().lineType = static_cast<Int16>(style.GetIndex());
}

Finish Shelter::GetFinish(Int32 role) const
{
	switch (role) {
	case 0:
	case 1:
		return Finish(ShelterRecord().materialA);
	case 5:
		return Finish(ShelterRecord().materialB);
	case 7:
		return Finish(ShelterRecord().materialC);
	default:
		return Finish(static_cast<Int16>(0));
	}
}

void Shelter::SetFinish(const Finish& finish, Int32 role)
{
	const Int16 index = static_cast<Int16>(finish.GetIndex());
	switch (role) {
	case 0:
	case 1:
		ShelterRecord().materialA = index;
		break;
	case 5:
		ShelterRecord().materialB = index;
		break;
	case 7:
		ShelterRecord().materialC = index;
		break;
	default:
		break;
	}
}

Pattern* Shelter::GetComposite(Int32 role) const
{
	if (role != 0 && role != 1 && role != 3)
		return nullptr;
	const Int16 structure = ShelterRecord().structure;
	if (structure < 0)
		return new Composite(AttributeRove(static_cast<Int16>(-structure), AttributeType::Composite, nullptr));
	if (structure > 0)
		return new Fill(AttributeRove(structure, AttributeType::Fill, nullptr));
	return nullptr;
}

void Shelter::SetComposite(const Pattern& pattern, Int32 role)
{
	if ((role == 0 || role == 3) && pattern.GetRove().GetIndex() >= 1)
		ShelterRecord().structure = static_cast<Int16>(pattern.GetIndex());
}

CadPolygon* Shelter::RoofPolygon() const
{
	return const_cast<Shelter*>(this)->RoofMemo::GetPolygon();
}

CadPoint Shelter::GetReferencePoint() const
{
	const CadPolygon* polygon = RoofPolygon();
	if (polygon == nullptr || polygon->GetCount() == 0)
		return CadPoint();
	const PolyPoint* first = polygon->GetVertex(0);
	return CadPoint(first->GetX(), first->GetY(), GetBottomLevel(true));
}

double Shelter::GetBottomLevel(bool absolute) const
{
	return ToAbsolute(*this, ShelterRecord().elevation, absolute);
}

void Shelter::SetElevation(double level, bool absolute)
{
	ShelterRecord().elevation = FromAbsolute(*this, level, absolute);
}

CadPolygon* Shelter::GetPolygon() const
{
	const CadPolygon* polygon = RoofPolygon();
	return polygon != nullptr ? new CadPolygon(*polygon) : nullptr;
}

Int32 Shelter::GetHoleCount() const
{
	const CadPolygon* polygon = RoofPolygon();
	return polygon != nullptr ? polygon->GetSubPolygonCount() : 0;
}

void Shelter::SetFrom(const CadPoint& point)
{
	if (CadPolygon* polygon = RoofPolygon()) {
		const CadPoint reference = GetReferencePoint();
		*polygon += CadPoint(point.GetX() - reference.GetX(), point.GetY() - reference.GetY(), 0.0);
	}
	SetElevation(point.GetZ(), true);
}

double Shelter::Quantity(std::size_t at) const
{
	return AskQuantity(rove, at);
}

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
	if (!Element::creatingFromMemo && (!RoofMemo::IsLoaded() || !RoofMemo::HasData()))
		mask |= RoofMemo::MemoMask;
	if (store == nullptr) {
		if (Drawing* drawing = GetDrawing()) {
			std::unique_ptr<ElementMemoRecord> memo(drawing->GetElementMemo(rove, mask));
			if (memo != nullptr) {
				store = new ElementMemoStore;
				// The handles move into the store's own block, which frees them.
				*store->GetMemo() = *memo;
			}
		}
	}
	if (store == nullptr) {
		// Not asked for again.
		RoofMemo::SetLoaded(true);
		return;
	}
	if ((mask & RoofMemo::MemoMask) != 0)
		RoofMemo::Load(*store);
}

void Shelter::LoadFrom(UInt32 mask, MemoStore*& temporary)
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

ElementMemoRecord* Shelter::StoreMemo(UInt32& mask)
{
	mask = 0;
	std::unique_ptr<ElementMemoRecord> block(new ElementMemoRecord);
	std::memset(static_cast<void*>(block.get()), 0, sizeof *block);
	ElementMemoStore store(block.get());
	if (!RoofMemo::Store(store))
		return nullptr;
	// The block and its handles go to the caller.
	store.SetShared(true);
	mask = WrittenParts(store);
	return block.release();
}

PolygonCounts Shelter::GetStoredCounts(MemoStore&)
{
	const PolygonCountsRecord& held = ShelterRecord().roofCounts;
	PolygonCounts counts;
	counts.coordinateCount = held.coordinateCount;
	counts.contourCount = held.contourCount;
	counts.arcCount = held.arcCount;
	counts.word = held.word;
	return counts;
}

PolygonCounts* Shelter::RecordCounts(ElementRecord& target)
{
	return reinterpret_cast<PolygonCounts*>(&reinterpret_cast<ShelterElementRecord&>(target).roofCounts);
}

}  // namespace morvanix
