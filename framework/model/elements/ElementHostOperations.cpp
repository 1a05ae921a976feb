// The element's conversations with the host about itself: add-on data, identity after host
// changes, the host record, links, transformations, 3D form and drawing primitives.
#include <cmath>
#include <cstring>
#include <memory>

#include "framework/core/host/PlatformSign.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/memory/Memory.h"
#include "framework/core/text/String.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/transforms/TransformList.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/library/gdl/Primitive.h"
#include "framework/library/gdl/PrimitiveList.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/Element.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/memos/PolygonConstructor.h"
#include "platform/api/AttributeRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/PrimitiveRecords.h"
#include "platform/gsroot/UniString.h"

namespace morvanix {

namespace {

// The host's answer to a primitive that arrives while nothing collects.
constexpr GSErrCode NotCollecting = static_cast<GSErrCode>(0x81060388u);

// The host's decompose callback carries no context: the one collection under way lives here.
struct Collecting {
	PrimitiveList* list = nullptr;
	bool keepObjects = false;
	bool inObject = false;
	bool inHatch = false;
	bool hatchHasRecord = false;
	PrimitiveHatchRecord hatch{};
};
Collecting collecting;

// Resets the collecting state however GetPrimitives leaves.
class CollectingScope {
public:
	CollectingScope(PrimitiveList& list, bool keepObjects)
	{
		collecting = Collecting();
		collecting.list = &list;
		collecting.keepObjects = keepObjects;
	}
	~CollectingScope() { collecting = Collecting(); }
	CollectingScope(const CollectingScope&) = delete;
	CollectingScope& operator=(const CollectingScope&) = delete;
};

void Keep(Primitive* primitive)
{
	boost::shared_ptr<Primitive> held(primitive);
	if (!collecting.inObject || collecting.keepObjects)
		collecting.list->Append(held, collecting.inObject, collecting.inHatch);
}

// The polygon of a kind 7 primitive from the host's handles; null with fewer than two vertices.
CadPolygon* ReadPolygon(const PrimitivePolygonRecord& record, const PrimitiveExtraRecord& extra)
{
	ElementMemoRecord block{};
	ElementMemoStore store(&block);
	// The handles stay the host's.
	store.SetShared(true);
	*store.Address(ElementMemoStore::CoordinatesAddress) = extra.coordinates;
	*store.Address(ElementMemoStore::ContourEndsAddress) = extra.contourEnds;
	*store.Address(ElementMemoStore::ArcsAddress) = extra.arcs;
	PolygonCounts counts;
	counts.coordinateCount = record.coordinateCount;
	counts.contourCount = record.contourCount;
	counts.arcCount = record.arcCount;
	PolygonConstructor reader(counts);
	reader.Load(store);
	CadPolygon* polygon = reader.GetPolygon();
	if (polygon == nullptr || polygon->GetCount() < 2)
		return nullptr;
	return new CadPolygon(*polygon);
}

void CollectPolygon(const PrimitivePolygonRecord& record, const PrimitiveExtraRecord& extra)
{
	std::unique_ptr<CadPolygon> polygon(ReadPolygon(record, extra));
	if (polygon == nullptr)
		return;
	const Int32 count = polygon->GetCount();
	if (polygon->IsClosed() && collecting.inHatch && collecting.hatchHasRecord) {
		PrimitiveHatch* hatch = collecting.hatch.distortion != 0
									? new PrimitiveDistortedHatch(record, collecting.hatch, count, true, false)
									: new PrimitiveHatch(record, collecting.hatch, count, true, false);
		static_cast<CadPolygon&>(*hatch) = *polygon;
		Keep(hatch);
	} else if (count == 2) {
		Keep(new PrimitiveLine(CadPoint(*polygon->GetVertex(0)), CadPoint(*polygon->GetVertex(1)),
							   record.head.headerWord, record.head.pen, record.head.lineType, true, false));
	} else {
		PrimitivePolygon* made = new PrimitivePolygon(record, count, 0, true, false);
		static_cast<CadPolygon&>(*made) = *polygon;
		Keep(made);
	}
}

GSErrCode Collect(const PrimitiveHeadRecord* record, const PrimitiveExtraRecord* extra)
{
	if (collecting.list == nullptr)
		return NotCollecting;
	if (record == nullptr)
		return NoError;
	static const PrimitiveExtraRecord none{};
	const PrimitiveExtraRecord& more = extra != nullptr ? *extra : none;
	switch (record->kind) {
		case PrimitiveKindPoint:
			Keep(new PrimitivePoint(*reinterpret_cast<const PrimitivePointRecord*>(record), 1, false));
			break;
		case PrimitiveKindLine:
			Keep(new PrimitiveLine(*reinterpret_cast<const PrimitiveLineRecord*>(record), true, false));
			break;
		case PrimitiveKindArc:
			Keep(new PrimitiveArc(*reinterpret_cast<const PrimitiveArcRecord*>(record), true, false));
			break;
		case PrimitiveKindText: {
			const String text = more.unicodeText != nullptr ? String(GS::UniString(more.unicodeText))
															: String(more.text != nullptr ? more.text : "");
			Keep(new PrimitiveText(*reinterpret_cast<const PrimitiveTextRecord*>(record), text, 1, false));
			break;
		}
		case PrimitiveKindPolyline: {
			const auto& polyline = *reinterpret_cast<const PrimitivePolylineRecord*>(record);
			std::unique_ptr<PrimitivePolygon> made(new PrimitivePolygon(polyline, polyline.pointCount, true, false));
			for (Int32 i = 0; more.points != nullptr && i < polyline.pointCount; ++i)
				made->Append(new PolyPoint(CadPoint(more.points[i]), 0.0, i + 1));
			Keep(made.release());
			break;
		}
		case PrimitiveKindTriangle: {
			const auto& triangle = *reinterpret_cast<const PrimitiveTriangleRecord*>(record);
			std::unique_ptr<PrimitivePolygon> made(new PrimitivePolygon(triangle, true, false));
			for (Int32 i = 0; i < 3; ++i)
				made->Append(new PolyPoint(CadPoint(triangle.coords[i]), 0.0, i + 1));
			Keep(made.release());
			break;
		}
		case PrimitiveKindPolygon:
			CollectPolygon(*reinterpret_cast<const PrimitivePolygonRecord*>(record), more);
			break;
		case PrimitiveKindHatchBegin:
			collecting.inHatch = true;
			collecting.hatchHasRecord = more.hatch != nullptr;
			if (more.hatch != nullptr)
				collecting.hatch = *more.hatch;
			break;
		case PrimitiveKindHatchEnd:
			collecting.inHatch = false;
			collecting.hatchHasRecord = false;
			break;
		case PrimitiveKindObjectBegin:
			collecting.inObject = true;
			break;
		case PrimitiveKindObjectEnd:
			collecting.inObject = false;
			break;
		default:
			break;
	}
	return NoError;
}

}  // namespace

bool Element::ReportResult(GSErrCode error) const
{
	lastError_ = error;
	return error == NoError;
}

bool Element::MakeDrawingCurrent() const
{
	// A new element's link names no database: nothing to switch (and no project to make for it).
	if (rove.GetDatabase().IsNone())
		return true;
	Drawing* drawing = GetDrawing();
	return drawing == nullptr || drawing->MakeCurrent();
}

// Add-on data

MemoryBlock* Element::GetUserData()
{
	ElementUserDataRecord record;
	std::memset(&record, 0, sizeof record);
	ElementHeadRecord head;
	rove.MakeElemHead(head, false);
	// An element without a block answers NoError with an empty record; a gone one the host's error.
	ReportResult(MakeDrawingCurrent() ? HostApi::GetElementUserData(&head, &record, 0) : Drawing::NotCurrentError);
	MemoryBlock* block = nullptr;
	try {
		block = new MemoryBlock;
	} catch (...) {
		// The host's handle is ours from the call on: it must not outlive a failed wrapper.
		if (record.dataHandle != nullptr)
			BMKillHandle(&record.dataHandle);
		throw;
	}
	block->Attach(record.dataHandle);
	return block;
}

bool Element::SetUserData(const MemoryBlock& block, bool, bool mark, UInt32 flags)
{
	if (block.GetHandle() == nullptr || *block.GetHandle() == nullptr || block.Size() == 0)
		return ReportResult(EmptyDataError);
	ElementUserDataRecord record;
	std::memset(&record, 0, sizeof record);
	record.dataVersion = 1;
	record.platformSign = static_cast<Int16>(GetPlatformSign());
	record.flags = flags;
	record.dataHandle = block.GetHandle();
	ElementHeadRecord head;
	rove.MakeElemHead(head, false);
	// The host keeps the block on the element its current database holds under the head.
	if (!MakeDrawingCurrent())
		return ReportResult(Drawing::NotCurrentError);
	const GSErrCode error = HostApi::SetElementUserData(&head, &record);
	if (error == NoError) {
		// The host may have renumbered the element.
		GetHostRecord().head.index = head.index;
		ElementRove renumbered(rove);
		renumbered.SetIndex(head.index);
		SetRove(renumbered);
	}
	// Observed under its index after the host's answer, so a renumbered element is the one watched.
	// A block set on an element left unobserved is no success of what was asked: the observation's
	// failure is the answer then.
	if (mark && !SetObserved(true) && error == NoError)
		return false;
	return ReportResult(error);
}

bool Element::RemoveUserData()
{
	ElementUserDataRecord record;
	std::memset(&record, 0, sizeof record);
	ElementHeadRecord head;
	rove.MakeElemHead(head, false);
	if (!MakeDrawingCurrent())
		return ReportResult(Drawing::NotCurrentError);
	const GSErrCode error = HostApi::SetElementUserData(&head, &record);
	// Only the index comes back: a link made from the bare head would lose the element's variation
	// and, for a proxy, its owner, and a walk over a cut-plane drawing would go on in the plan.
	GetHostRecord().head.index = head.index;
	ElementRove renumbered(rove);
	renumbered.SetIndex(head.index);
	SetRove(renumbered);
	return ReportResult(error);
}

bool Element::SetObserved(bool on)
{
	ElementHeadRecord head;
	rove.MakeElemHead(head, false);
	if (!MakeDrawingCurrent())
		return ReportResult(Drawing::NotCurrentError);
	return ReportResult(on ? HostApi::ObserveElement(&head, 0) : HostApi::StopObservingElement(&head));
}

// Identity

void Element::SetRove(const ElementRove& other)
{
	const element_id own = rove.GetTypeID();
	// The GUIDs as the links hold them (the record's head may have taken the new one already).
	ElementHeadRecord before{}, after{};
	rove.GetElemHeadPart(before);
	other.GetElemHeadPart(after);
	rove = other;
	rove.SetTypeID(own);
	other.GetElemHeadPart(GetHostRecord().head);
	// A 3D form is its element's: a wrapper that came to name another (stored as new, replaced by
	// the host) reads the new one's when asked.
	if (std::memcmp(before.guid, after.guid, sizeof before.guid) != 0)
		element3D.reset();
}

void Element::ResetRove()
{
	rove.SetIndex(0);
	rove.SetGuid(GS::Guid(), nullptr);
	rove.SetDrawing(nullptr);
	rove.SetOwnerIndex(0);
	rove.SetOwnerGuid(GS::Guid());
	rove.SetSubIndex(0);
}

// Host record

bool Element::GetHostElement(ElementRecord& record, ElementMemoRecord* memo)
{
	std::memset(&record, 0, sizeof record);
	ElementMemoRecord local;
	ElementMemoRecord* target = memo != nullptr ? memo : &local;
	std::memset(target, 0, sizeof *target);
	rove.GetElemHeadPart(record.head);
	record.head.variation = rove.GetVariation();
	const GSErrCode error = MakeDrawingCurrent() ? HostApi::GetElementWithMemo(&record, target) : Drawing::NotCurrentError;
	// The local memo's handles go whatever the answer: a failing host may have filled some.
	if (target == &local)
		HostApi::DisposeElementMemo(&local);
	return ReportResult(error);
}

bool Element::SelectTool() const
{
	ToolBoxItemRecord record;
	std::memset(&record, 0, sizeof record);
	record.typeID = rove.GetTypeID().typeID;
	record.variation = static_cast<Int32>(rove.GetVariation());
	return ReportResult(HostApi::Interface(FourCharCode("SETD"), &record, nullptr));
}

// Links

bool Element::RoveTo(const Element& other) const
{
	return ReportResult(HostApi::LinkElements(GetGuid(), other.GetGuid(), 0));
}

bool Element::UnlinkFrom(const Element& other) const
{
	return ReportResult(HostApi::UnlinkElements(GetGuid(), other.GetGuid()));
}

void Element::GetLinkedElements(ElemRefList& list) const
{
	if (Drawing* drawing = GetDrawing())
		drawing->GetLinkedElements(rove, list);
}

// Transformations

void Element::AddTransform(Transformation* transformation)
{
	if (transforms == nullptr) {
		try {
			transforms = new TransformList;
		} catch (...) {
			delete transformation;
			throw;
		}
	}
	transforms->Append(transformation);
}

Transformation* Element::RemoveTransform()
{
	if (transforms == nullptr)
		return nullptr;
	Transformation* first = transforms->Detach(transforms->begin());
	if (transforms->IsEmpty())
		ClearTransforms();
	return first;
}

void Element::ClearTransforms()
{
	delete transforms;
	transforms = nullptr;
}

// 3D

Cube* Element::GetBounds3D()
{
	if (boost::shared_ptr<Element3D> form = GetElement3D()) {
		if (Cube* box = form->GetBounds())
			return box;
	}
	ElementHeadRecord head;
	rove.MakeElemHead(head, false);
	HostBox3D box;
	std::memset(&box, 0, sizeof box);
	if (!MakeDrawingCurrent() || HostApi::Database(FourCharCode("CABO"), &head, &box) != NoError)
		return nullptr;
	Cube* cube = new Cube(box);
	const double level = GetBottomLevel(true);
	const CadPoint min = cube->Min();
	const CadPoint max = cube->Max();
	cube->SetMin(CadPoint(min.GetX(), min.GetY(), level));
	cube->SetMax(CadPoint(max.GetX(), max.GetY(), level));
	return cube;
}

boost::shared_ptr<Element3D> Element::GetElement3D()
{
	if (element3D == nullptr) {
		MakeDrawingCurrent();
		if (Element3D* loaded = LoadElement3D())
			element3D.reset(loaded);
	}
	return element3D;
}

Element3D* Element::LoadElement3D()
{
	if (!rove.IsValid())
		return nullptr;
	std::unique_ptr<Element3D> form(new Element3D(rove, GetDrawing()));
	return form->IsEmpty() ? nullptr : form.release();
}

void Element::ReleaseElement3D()
{
	element3D.reset();
}

namespace {

// The contour in the coordinates of the axis plane the face leans to most (axis 0 dropped: (y, z),
// 1: (z, x), 2: (x, y)). On a plane that is no edge-on view of the face this is an affine map, so
// the flat contour crosses itself exactly where the face's does.
CadPolygon* LaidFlat(const CadPolygon& contour, Int32 dropped)
{
	std::unique_ptr<CadPolygon> flat(new CadPolygon(contour.GetCount(), 0, true));
	for (Int32 i = 0; i < contour.GetCount(); ++i) {
		const PolyPoint& v = *contour.GetVertex(i);
		const CadPoint point = dropped == 0	  ? CadPoint(v.GetY(), v.GetZ(), 0.0)
							   : dropped == 1 ? CadPoint(v.GetZ(), v.GetX(), 0.0)
											  : CadPoint(v.GetX(), v.GetY(), 0.0);
		flat->Append(new PolyPoint(point, 0.0, i + 1));
	}
	flat->SetLastVertexId(contour.GetCount());
	return flat.release();
}

// Whether the face polygon passes the validity test with its self-crossing check, taken in the
// face's own plane: tested in plan, every wall side would be an edge-on line.
bool IsSoundFace(const CadPolygon& face)
{
	// Newell's normal of the outline names the axis the plane is least steep to.
	double nx = 0.0, ny = 0.0, nz = 0.0;
	for (Int32 i = 0; i < face.GetCount(); ++i) {
		const PolyPoint& a = *face.GetVertex(i);
		const PolyPoint& b = *face.GetVertex(i + 1);
		nx += (a.GetY() - b.GetY()) * (a.GetZ() + b.GetZ());
		ny += (a.GetZ() - b.GetZ()) * (a.GetX() + b.GetX());
		nz += (a.GetX() - b.GetX()) * (a.GetY() + b.GetY());
	}
	nx = std::fabs(nx);
	ny = std::fabs(ny);
	nz = std::fabs(nz);
	const Int32 dropped = nz >= nx && nz >= ny ? 2 : (nx >= ny ? 0 : 1);
	std::unique_ptr<CadPolygon> flat(LaidFlat(face, dropped));
	for (Int32 j = 0; j < face.GetSubPolygonCount(); ++j) {
		if (const CadPolygon* hole = face.GetSubPolygon(j))
			flat->AddSubPolygon(LaidFlat(*hole, dropped));
	}
	return flat->IsValid(true);
}

}  // namespace

double Element::GetSurfaceArea()
{
	boost::shared_ptr<Element3D> form = GetElement3D();
	if (form == nullptr)
		return 0.0;
	// Each face is measured in its own plane: a plan area would make walls' sides vanish. A face
	// that crosses itself has no area to count.
	double area = 0.0;
	for (Int32 body = 0; body < form->GetBodyCount(); ++body) {
		for (Int32 face = 0; face < form->GetFaceCount(body); ++face) {
			CadPolygon polygon(0, 0, true);
			form->GetFacePolygon(body, face, polygon);
			if (IsSoundFace(polygon))
				area += form->GetFaceArea(body, face);
		}
	}
	return area;
}

// Drawing primitives

bool Element::GetPrimitives(PrimitiveList& list, bool keepObjects)
{
	ElementHeadRecord head;
	rove.GetElemHead(head);
	if (!MakeDrawingCurrent())
		return ReportResult(Drawing::NotCurrentError);
	CollectingScope scope(list, keepObjects);
	return ReportResult(HostApi::DecomposeElement(&head, &Collect));
}

// Editability

bool Element::IsEditable() const
{
	if (IsLocked())
		return false;
	const Layer layer = GetLayer();
	return !layer.IsLocked() && !layer.IsHidden() && layer.IsInWorkspace();
}

}  // namespace morvanix
