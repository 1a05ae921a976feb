/*
 * Keeps a copy of the leading part of a host wall's record, and loads the outline, gables and wall
 * connections from the host when they are needed. The outline and the connections both come from
 * the host's relation data, whose handles must be freed once after each read; gables come from the
 * element memo. Connections stay cached until the link's GUID changes, the record is read again or
 * the wall is destroyed. Reference line, length and centre line are computed from the record's two
 * points, arc angle and thickness. Joinery is looked up in the wall's drawing on every request.
 */
#include "framework/elements/structure/Wall.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "framework/core/text/FieldText.h"
#include "framework/core/host/Host.h"
#include "framework/core/host/HostQueries.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/openings/Joinery.h"
#include "framework/elements/structure/StructureParts.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Storey.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"

namespace morvanix {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr UInt32 PolygonMemoBit = 1;
constexpr UInt32 WindowsMemoByte = 80;
constexpr UInt32 DoorsMemoByte = 84;

// The counts of the outline last read: one record for every wall, overwritten by each outline load
// right before its polygon part reads them.
PolygonCounts sharedOutlineCounts;

// Frees the relation data's handles (outline and lists) through the host, once.
void FreeRelation(WallRelationRecord& relation)
{
	HostApi::FreeWallRelation(&relation);
	// Cleared so that no freed handle stays behind in the record.
	std::memset(&relation, 0, sizeof relation);
}

// The connections of a list read within its handle: never more entries than the handle holds.
Int32 EntriesWithin(GSHandle list, Int32 count)
{
	if (list == nullptr || count <= 0)
		return 0;
	// The division drops a partial entry at the end. A stated count of 5 with room for 3 entries
	// gives 3.
	const Int32 held = static_cast<Int32>(BMGetHandleSize(list) / static_cast<GSSize>(sizeof(WallConnectionRecord)));
	return count < held ? count : held;
}

}  // namespace

Wall::Wall() : Element(ElementRove(0, element_id(TypeID), nullptr))
{
	ElementRecord defaults;
	GetHostElement(defaults, nullptr);
	TakeRecord(defaults);
	record.head.memoFlag = 1;
}

Wall::Wall(const ElementRecord& source, const ElementRove& rove) : Element(rove)
{
	TakeRecord(source);
}

// The outline is deliberately left out: the copy starts with an empty polygon part. The relation
// list is not copied either, since each wall deletes the Relation objects it holds.
Wall::Wall(const Wall& other) : Element(other), GableMemo(other), PolygonMemo(), IFCMemo(other), record(other.record) {}

Wall::~Wall()
{
	DropRelations();
}

// Deletes the relations and the vector, which are owned through raw pointers. Any pointer obtained
// from GetRelation is dead afterwards. A null list means not read, so the next GetRelations asks
// the host again.
void Wall::DropRelations() const
{
	if (relations == nullptr)
		return;
	for (Relation* relation : *relations)
		delete relation;
	delete relations;
	relations = nullptr;
}

void Wall::SetRove(const ElementRove& link)
{
	// The GUIDs as the links hold them (the record's head may have taken the new one already).
	ElementHeadRecord before{}, after{};
	rove.GetElemHeadPart(before);
	link.GetElemHeadPart(after);
	// Both GUIDs are read before this call because it replaces the link that the first one comes
	// from.
	Element::SetRove(link);
	if (std::memcmp(before.guid, after.guid, sizeof before.guid) != 0)
		DropRelations();
}

bool Wall::Refresh()
{
	ElementRecord fresh;
	if (!GetHostElement(fresh, nullptr))
		return false;
	TakeRecord(fresh);
	record.head.memoFlag = 1;
	// The connections may have changed along with the record, so they are read again on the next
	// request.
	DropRelations();
	return true;
}

double Wall::Quantity(std::size_t offset) const
{
	return structure::HostQuantity(rove, {offset});
}

double Wall::GetMeasure13() const { return Quantity(48); }
double Wall::GetMeasure14() const { return Quantity(56); }
double Wall::GetMeasure15() const { return Quantity(64); }
double Wall::GetMeasure17() const { return Quantity(0); }
double Wall::GetMeasure18() const { return Quantity(224); }
double Wall::GetMeasure19() { return Quantity(152); }
double Wall::GetMeasure20() { return Quantity(160); }
double Wall::GetMeasure22() const { return Quantity(112); }
double Wall::GetMeasure23() const { return Quantity(248); }
double Wall::GetQuantity94() const { return Quantity(232); }
double Wall::GetQuantity95() const { return Quantity(240); }
double Wall::GetQuantity96() const { return Quantity(272); }
double Wall::GetQuantity97() const { return Quantity(280); }
double Wall::GetQuantity98() const { return Quantity(200); }
double Wall::GetQuantity99() const { return Quantity(104); }
double Wall::GetQuantity100() const { return Quantity(144); }
double Wall::GetQuantity101() const { return Quantity(96); }
// The one integer among these quantities: it is read as 32 bits, where the others are doubles.
Int32 Wall::GetQuantity102() const { return structure::HostQuantityInt32(rove, 128); }

Int32 Wall::GetHoleCount() const
{
	// GetPolygon returns a new copy, so it is held here to be deleted on return.
	std::unique_ptr<CadPolygon> outline(GetPolygon());
	return outline != nullptr ? outline->GetSubPolygonCount() : 0;
}

double Wall::GetMeasure24() const
{
	std::unique_ptr<CadPolygon> outline(GetPolygon());
	return ElementPattern::HolePerimeter(outline.get());
}

// The cast is needed to reach the base getter from a const method. The caller owns the returned
// copy and can delete it without touching the outline the wall holds.
CadPolygon* Wall::GetPolygon() const
{
	const CadPolygon* outline = const_cast<Wall*>(this)->PolygonMemo::GetPolygon();
	return outline != nullptr ? new CadPolygon(*outline) : nullptr;
}

// The two parts have different sources: the outline comes from the relation data, the gables from
// the element memo. A request for the outline alone leaves temporary null, so the caller gets no
// store.
void Wall::LoadFrom(UInt32 mask, MemoStore*& temporary)
{
	temporary = nullptr;
	if ((mask & PolygonMemoBit) != 0)
		LoadOutline();
	if ((mask & GableMemo::MemoMask) != 0)
		ElementPattern::LoadThrough(*this, mask, temporary);
}

void Wall::LoadMemo(UInt32 mask, ElementMemoStore*& store)
{
	structure::LoadGables(*this, *this, mask, store);
}

void Wall::TakeHostChange(const ElementRecord& source, ElementMemoStore& store)
{
	// The outline and the connections do not come from the store passed here, so both are marked
	// as unread and fetched again when next used.
	Element::TakeHostChange(source, store);
	DropRelations();
	PolygonMemo::SetLoaded(false);
}

ElementMemoRecord* Wall::StoreMemo(UInt32& mask)
{
	return structure::StoreGables(*this, mask);
}

// The store is ignored: the counts come from the relation data, and LoadOutline puts them in place
// just before it calls PolygonMemo::Load. They are valid only for that load.
PolygonCounts Wall::GetStoredCounts(MemoStore&)
{
	return sharedOutlineCounts;
}

// Borrows the outline handles of the relation data, presents them to PolygonMemo::Load as if they
// were an element memo, then frees them. The answer is false when the wall has no GUID, the
// drawing cannot be made current, the host call fails or the polygon part does not end up loaded.
bool Wall::LoadOutline()
{
	const GS::Guid guid = GetGuid();
	if (guid == GS::Guid())
		return false;
	WallRelationRecord relation;
	std::memset(&relation, 0, sizeof relation);
	// The host reads the relation data of its current database.
	if (!MakeDrawingCurrent() || HostApi::GetWallRelation(guid, TypeID, &relation) != NoError)
		return false;
	// Must precede the load, because the polygon part asks for them through GetStoredCounts while
	// it reads.
	sharedOutlineCounts.coordinateCount = relation.coordinateCount;
	sharedOutlineCounts.contourCount = relation.contourCount;
	sharedOutlineCounts.arcCount = relation.arcCount;
	sharedOutlineCounts.word = static_cast<UInt32>(relation.countWord);
	ElementMemoRecord block;
	// All fields other than the three set below stay null, so the block offers nothing but the
	// outline.
	std::memset(&block, 0, sizeof block);
	block.fields[MemoField(0)] = relation.coordinates;
	block.fields[MemoField(4)] = relation.contourEnds;
	block.fields[MemoField(8)] = relation.arcs;
	bool loaded = false;
	{
		// The inner scope ends the store before the handles it points to are freed.
		ElementMemoStore store(&block);
		// The relation data's free call frees the handles, once.
		store.SetShared(true);
		try {
			PolygonMemo::Load(store);
		} catch (...) {
			FreeRelation(relation);
			throw;
		}
		loaded = PolygonMemo::IsLoaded();
	}
	FreeRelation(relation);
	return loaded;
}

// Reads the connections once and keeps them. The relation data is freed on every path after a
// successful host call, including when an exception passes through.
bool Wall::GetRelations() const
{
	if (relations != nullptr)
		return true;
	Drawing* drawing = rove.GetDrawing();
	if (theHost.GetProject() == nullptr || drawing == nullptr)
		return false;
	WallRelationRecord relation;
	std::memset(&relation, 0, sizeof relation);
	const GS::Guid guid = GetGuid();
	if (!drawing->MakeCurrent() || HostApi::GetWallRelation(guid, TypeID, &relation) != NoError)
		return false;
	std::unique_ptr<std::vector<Relation*>> made(new std::vector<Relation*>);
	// A list whose count runs past its handle keeps the entries it holds, and the answer is false.
	bool whole = true;
	const auto byFlag = [](UInt8 flag) { return flag != 0 ? Relation::Beginning : Relation::End; };
	try {
		for (std::size_t list = 0; list < WallRelationRecord::ListCount; ++list) {
			GSHandle handle = relation.lists[list];
			const Int32 count = EntriesWithin(handle, relation.listCounts[list]);
			// A negative count also lands here: it yields no entries, yet differs from the stated
			// number.
			if (count != relation.listCounts[list] && relation.listCounts[list] != 0)
				whole = false;
			if (count == 0)
				continue;
			const WallConnectionRecord* entries = reinterpret_cast<const WallConnectionRecord*>(*handle);
			// Entries are taken from last to first, so a list of three is appended in the order 2,
			// 1, 0.
			for (Int32 i = count - 1; i >= 0; --i) {
				const WallConnectionRecord& entry = entries[i];
				GS::Guid other;
				std::memcpy(static_cast<void*>(&other), entry.guid, sizeof entry.guid);
				UInt32 thisJoint = Relation::Along;
				UInt32 otherJoint = Relation::Along;
				// The list number tells where this wall is joined, and the entry's flag gives the
				// end that remains open. In list 0 with flag 0, the beginning of this wall meets
				// the end of the other. In list 2 an end of this wall meets the other along its
				// length, and list 3 is the reverse.
				switch (list) {
				case 0: thisJoint = Relation::Beginning; otherJoint = byFlag(entry.flag); break;
				case 1: thisJoint = Relation::End; otherJoint = byFlag(entry.flag); break;
				case 2: thisJoint = byFlag(entry.flag); otherJoint = Relation::Along; break;
				case 3: thisJoint = Relation::Along; otherJoint = byFlag(entry.flag); break;
				default: break;
				}
				made->push_back(new Relation(ElementRove(other, drawing), thisJoint, otherJoint));
			}
		}
	} catch (...) {
		// The smart pointer frees only the vector, so the relations in it are deleted by hand.
		for (Relation* held : *made)
			delete held;
		FreeRelation(relation);
		throw;
	}
	FreeRelation(relation);
	if (made->empty())
		return whole;  // asked again next time
	// From here on the wall owns the list, and DropRelations deletes it.
	relations = made.release();
	return whole;
}

// A failed read counts as 0; a list cut short counts the entries that were kept.
Int32 Wall::GetRelationCount() const
{
	GetRelations();
	if (relations == nullptr)
		return 0;
	return static_cast<Int32>(relations->size());
}

// The wall keeps ownership of the result. With no relations, any index gives null; with three,
// index 3 or -1 throws.
const Wall::Relation* Wall::GetRelation(Int32 index) const
{
	GetRelations();
	if (relations == nullptr)
		return nullptr;
	if (index < 0 || static_cast<std::size_t>(index) >= relations->size())
		throw std::out_of_range("invalid vector<T> subscript");
	return (*relations)[static_cast<std::size_t>(index)];
}

// Searches the plan database, whichever drawing the relation was read from. The caller owns the
// wall; null means that there is no plan, no such element, or an element that is not a wall.
Wall* Wall::Relation::GetWall() const
{
	Drawing* plan = theHost.GetPlanDatabase();
	if (plan == nullptr)
		return nullptr;
	std::unique_ptr<Element> found(plan->FindElement(other));
	Wall* wall = dynamic_cast<Wall*>(found.get());
	// Only a wall is handed over; an element of another type is deleted with the smart pointer.
	if (wall != nullptr)
		found.release();
	return wall;
}

// Appends one link for each GUID in the chosen memo field. Existing entries of the list stay,
// which lets ShiftJoinery gather both kinds in one list. On failure nothing is added.
void Wall::GetJoinery(UInt32 part, UInt32 memoByte, ElemRefList& out) const
{
	Drawing* drawing = rove.GetDrawing();
	if (!GetProjectInfoFlag() || drawing == nullptr)
		return;
	// The smart pointer frees the record itself. It is declared before the store, so the record
	// outlives the store that works on it.
	std::unique_ptr<ElementMemoRecord> memo(drawing->GetElementMemo(rove, part));
	if (memo == nullptr)
		return;
	// The store frees the memo's handles.
	ElementMemoStore store(memo.get());
	GSHandle guids = memo->fields[MemoField(memoByte)];
	if (guids == nullptr)
		return;
	// A GUID takes 16 bytes: a handle of 40 bytes holds 2, and the remaining 8 are ignored.
	const std::size_t count = static_cast<std::size_t>(BMGetHandleSize(guids)) / 16;
	for (std::size_t i = 0; i < count; ++i) {
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), *guids + i * 16, 16);
		out.Append(new ElementRove(guid, drawing));
	}
}

void Wall::GetJoineryA(ElemRefList& out) const
{
	GetJoinery(WindowsMemoPart, WindowsMemoByte, out);
}

void Wall::GetJoineryB(ElemRefList& out) const
{
	GetJoinery(DoorsMemoPart, DoorsMemoByte, out);
}

Int32 Wall::CountJoineryA() const
{
	ElemRefList list(50);
	GetJoineryA(list);
	return static_cast<Int32>(list.GetCount());
}

Int32 Wall::CountJoineryB() const
{
	ElemRefList list(50);
	GetJoineryB(list);
	return static_cast<Int32>(list.GetCount());
}

bool Wall::ShiftJoinery(double delta)
{
	Drawing* drawing = rove.GetDrawing();
	if (drawing == nullptr)
		return false;
	ElemRefList list(50);
	GetJoineryA(list);
	GetJoineryB(list);
	bool done = true;
	for (UInt32 i = 0; i < list.GetCount(); ++i) {
		if (list[i] == nullptr)
			continue;
		std::unique_ptr<Element> element(drawing->FindElement(*list[i]));
		if (element == nullptr) {
			// Every other one is still moved; the answer tells that one was not.
			done = false;
			continue;
		}
		Joinery* joinery = dynamic_cast<Joinery*>(element.get());
		// An element of another type is passed over without affecting the answer.
		if (joinery == nullptr)
			continue;
		joinery->SetPosition(joinery->GetPosition() + delta);
		if (!drawing->StoreElement(*joinery, false))
			done = false;
	}
	return done;
}

Element* Wall::Create(const ElementRecord& source, const ElementRove& rove)
{
	return source.head.typeID == TypeID ? new Wall(source, rove) : nullptr;
}

void Wall::TakeRecord(const ElementRecord& source)
{
	// Clears the tail that the shorter copy does not reach.
	std::memset(&record, 0, sizeof record);
	std::memcpy(&record, &source, WallElementRecord::Size);
}

String Wall::GetID() const
{
	return FieldText(WallRecord().id, sizeof WallRecord().id);
}

void Wall::SetID(const String& id)
{
	id.CopyTo(WallRecord().id, static_cast<Int32>(sizeof WallRecord().id));
}

// With the span flag set, the wall must share more than the tolerance in height with the storey. A
// wall from 0 to 3 only touches a storey that starts at 3, so it is not on it.
bool Wall::IsOnStorey(const Storey& storey, double tolerance) const
{
	if (WallRecord().span == 0)
		return Element::IsOnStorey(storey, tolerance);
	const double bottom = GetBottomLevel(true);
	const double level = storey.GetLevel();
	return bottom + WallRecord().height - level > tolerance && level + storey.GetHeight() - bottom > tolerance;
}

Pen Wall::GetPen(Int32 role) const
{
	const auto& fields = WallRecord();
	return ElementPattern::GetFourPens(fields.pen, fields.secondPen, fields.thirdPen, fields.fourthPen, role);
}

void Wall::SetPen(const Pen& pen, Int32 role)
{
	auto& fields = WallRecord();
	ElementPattern::SetFourPens(fields.pen, fields.secondPen, fields.thirdPen, fields.fourthPen, pen, role);
}

LineStyle Wall::GetLineStyle(Int32 role) const
{
	const Int16 index = (role == 0 || role == 1) ? WallRecord().lineType : 0;
	return LineStyle(AttributeRove(index, AttributeType::LineType, nullptr));
}

void Wall::SetLineStyle(const LineStyle& style, Int32 role)
{
	if (role == 0 || role == 1)
		WallRecord().lineType = static_cast<Int16>(style.GetIndex());
}

// Roles 0, 1 and 4 share one material, and SetFinish groups them the same way. An unknown role
// gives index 0.
Finish Wall::GetFinish(Int32 role) const
{
	const WallElementRecord& wall = WallRecord();
	switch (role) {
	case 0:
	case 1:
	case 4:
		return Finish(wall.materialA);
	case 2:
		return Finish(wall.materialB);
	case 3:
		return Finish(wall.materialC);
	default:
		return Finish(static_cast<Int16>(0));
	}
}

void Wall::SetFinish(const Finish& finish, Int32 role)
{
	const Int16 index = static_cast<Int16>(finish.GetIndex());
	WallElementRecord& wall = WallRecord();
	switch (role) {
	case 0:
	case 1:
	case 4:
		wall.materialA = index;
		break;
	case 2:
		wall.materialB = index;
		break;
	case 3:
		wall.materialC = index;
		break;
	default:
		break;
	}
}

Pattern* Wall::GetComposite(Int32 role) const
{
	return role == 0 || role == 1 || role == 3 ? ElementPattern::StructureOf(WallRecord().structure) : nullptr;
}

void Wall::SetComposite(const Pattern& pattern, Int32 role)
{
	if (role == 0 || role == 3)
		WallRecord().structure = static_cast<Int16>(pattern.GetIndex());
}

CadPoint Wall::GetReferencePoint() const
{
	return CadPoint(WallRecord().begin.x, WallRecord().begin.y, GetBottomLevel(true));
}

// The arc angle travels with the end point, and this is what makes ReferenceEdge an arc or a
// straight line.
PolyPoint Wall::GetEndPoint() const
{
	return PolyPoint(CadPoint(WallRecord().end.x, WallRecord().end.y, GetBottomLevel(true)), WallRecord().arcAngle, 0);
}

double Wall::GetBottomLevel(bool absolute) const
{
	double level = WallRecord().bottom;
	if (absolute) {
		const Storey* storey = GetStorey();  // the plan's
		if (storey != nullptr)
			level += storey->GetLevel();
	}
	return level;
}

// Without a storey, an absolute level is stored as given, matching what GetBottomLevel then
// returns.
void Wall::SetElevation(double level, bool absolute)
{
	if (absolute) {
		const Storey* storey = GetStorey();  // the plan's
		if (storey != nullptr)
			level -= storey->GetLevel();
	}
	WallRecord().bottom = level;
}

void Wall::SetFrom(const CadPoint& point)
{
	WallRecord().begin.x = point.GetX();
	WallRecord().begin.y = point.GetY();
	SetElevation(point.GetZ(), true);
}

void Wall::SetEndPoint(const CadPoint& point)
{
	WallRecord().end.x = point.GetX();
	WallRecord().end.y = point.GetY();
	SetElevation(point.GetZ(), true);
}

PolyEdge Wall::ReferenceEdge() const
{
	return PolyEdge(GetReferencePoint(), GetEndPoint());
}

// Both points write the single bottom level, so the end point's Z is the one that remains. The arc
// angle is taken from the end point, where GetEndPoint also puts it.
void Wall::SetEdge(const PolyEdge& edge)
{
	SetFrom(edge.Start());
	SetEndPoint(edge.End());
	SetArcAngle(edge.End().GetAngle());
}

double Wall::GetLength()
{
	const PolyEdge edge = ReferenceEdge();
	const double chord = edge.GetChordLength2D();
	const double angle = std::fabs(WallRecord().arcAngle);
	// A zero angle would divide by the sine of zero, so a straight wall returns its chord here.
	// For a half circle over a chord of 2, the line below gives 1 / sin(Pi / 2) * Pi, about 3.14.
	if (!edge.IsArc() || angle == 0.0)
		return chord;
	// The arc's length from its chord: radius times the angle turned.
	return chord * 0.5 / std::sin(angle * 0.5) * angle;
}

double Wall::GetArcRadius() const
{
	const double angle = WallRecord().arcAngle;
	if (angle == 0.0)
		return 0.0;
	// Above a half turn the smaller remaining angle is used; it has the same chord and radius. An
	// angle of 1.5 Pi becomes 0.5 Pi, so a chord of 2 gives 1 / sin(Pi / 4), about 1.414.
	double half = angle <= Pi ? angle : 2.0 * Pi - angle;
	half *= 0.5;
	const double chord = GetReferencePoint().Distance(GetEndPoint());
	return chord * 0.5 / std::sin(half);
}

// Code 3 is reported as 1, so GetCentreLine treats the two alike.
Int32 Wall::GetReferenceLineLocation() const
{
	const Int32 code = WallRecord().referenceLine;
	return code == 3 ? 1 : code;
}

// Starts from the reference edge and shifts it sideways according to the line's location. With a
// thickness of 0.3 and an offset of 0.05, code 0 shifts by 0.1 and a code other than 0 or 1 by
// -0.1; code 1 stays in place.
PolyEdge Wall::GetCentreLine() const
{
	PolyEdge edge = ReferenceEdge();
	// Reversal comes before the shift because the side an offset goes to depends on the direction
	// of the edge.
	if (IsCentreReversed())
		edge.Reverse();
	const Int32 code = GetReferenceLineLocation();
	const double thickness = WallRecord().thickness;
	const double offset = WallRecord().referenceOffset;
	if (code == 0)
		edge.Offset(thickness * 0.5 - offset);
	else if (code != 1)
		edge.Offset(thickness * -0.5 + offset);
	return edge;
}

// The direction from the begin point to the end point; for an arc this is the direction of its
// chord.
double Wall::GetAngle() const
{
	return GetReferencePoint().AngleTo(GetEndPoint());
}

// The begin point stays and the end point is placed anew. A straight wall of length 5 from (0, 0),
// set to Pi / 2, ends at (0, 5).
void Wall::SetAngle(double angle)
{
	CadPoint end = GetReferencePoint();
	end.OffsetPolar(GetLength(), angle);
	SetEndPoint(end);
}

void Wall::MoveEnd(const CadPoint& point, double mode)
{
	PolyEdge edge = ReferenceEdge();
	edge.MoveEnd(point, mode);
	// SetEdge takes the level from the edge, so the Z is put back to the wall's own level;
	// otherwise the Z of the given point could raise or lower the wall.
	edge.SetZ(GetBottomLevel(true));
	SetEdge(edge);
}

void Wall::MoveStart(const CadPoint& point)
{
	PolyEdge edge = ReferenceEdge();
	edge.MoveStart(point, false, 1e-5);
	// As in MoveEnd, this keeps the move within the plan and leaves the bottom level unchanged.
	edge.SetZ(GetBottomLevel(true));
	SetEdge(edge);
}

ElementRecord* Wall::NewHostRecord() const
{
	return ElementPattern::NewHostRecord(*this, record, WallElementRecord::Size);
}


}  // namespace morvanix
