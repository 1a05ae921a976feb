/*
 * Supplies the behaviour a wrapper inherits unless it overrides it: neutral answers (zero, empty,
 * null, no effect) for queries and setters, and working accessors for the record head. The head
 * accessors go through GetHostRecord, so they touch the copy embedded in the wrapper, and the host
 * learns of a change when the wrapper is stored. Measures are derived on demand: height, width and
 * depth from GetBounds3D, perimeter and area from GetPolygon, so overriding those two is enough to
 * change them. Group lookups do reach the host and need the element's database to be current.
 */
#include "framework/model/elements/Element.h"

#include <cstring>

#include "framework/core/host/Host.h"
#include "framework/core/host/HostQueries.h"
#include "framework/elements/drafting/Group.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/transforms/TransformList.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/GuidOperations.h"
#include "framework/model/drawings/Plan.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/drawings/Storey.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

GS::Guid GuidOfBytes(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	// The array is passed by reference, so sizeof gives its full 16 bytes; with a pointer
	// parameter it would give only the pointer's size.
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

void SetBytes(UInt8 (&bytes)[16], const GS::Guid& guid)
{
	std::memcpy(bytes, static_cast<const void*>(&guid), sizeof bytes);
}

}  // namespace

bool Element::creatingFromMemo = false;

// A wrapper built from a link takes the present project session, while the copy constructor keeps
// the original's, so copying an outdated wrapper does not make it look current.
Element::Element(const ElementRove& rove) : rove(rove), editStamp(EditGenerations::Now())
{
}

Element::Element(const Element& other) : rove(other.rove), element3D(other.element3D), editStamp(other.editStamp)
{
	// The destructor deletes the list, so each wrapper needs its own; a shared pointer here would
	// be freed twice. The 3D form is reference-counted and can be shared.
	if (other.transforms != nullptr)
		transforms = new TransformList(*other.transforms);
}

Element::~Element()
{
	delete transforms;
}

bool Element::Exists() const
{
	return IsGuidSet(rove.GetGuid()) && rove.IsValid();
}

GS::Guid Element::GetGuid() const
{
	return rove.GetGuid();
}

Drawing* Element::GetDrawing() const
{
	return rove.GetDrawing();
}

element_id Element::GetTypeID() const
{
	return rove.GetTypeID();
}

UInt32 Element::GetVariation() const
{
	return rove.GetVariation();
}

ElementRove& Element::GetRove()
{
	return rove;
}

ElementRove Element::GetOwnerRove() const
{
	return ElementRove();
}

String Element::GetID() const
{
	return String();
}

bool Element::IsOnStorey(const Storey& storey, double) const
{
	// Only the index is compared, and the tolerance is ignored.
	return GetHostRecord().head.storey == storey.GetIndex();
}

bool Element::IsUnflagged() const
{
	return true;
}

double Element::GetMeasure13() const
{
	return 0.0;
}

double Element::GetMeasure14() const
{
	return 0.0;
}

double Element::GetMeasure15() const
{
	return 0.0;
}

double Element::GetMeasure17() const
{
	return 0.0;
}

double Element::GetMeasure18() const
{
	// The call is virtual, so a wrapper that overrides only GetMeasure17 changes this measure as
	// well.
	return GetMeasure17();
}

double Element::GetMeasure19()
{
	return GetHeight();
}

double Element::GetMeasure20()
{
	return GetHeight();
}

Int32 Element::GetHoleCount() const
{
	return 0;
}

double Element::GetMeasure22() const
{
	return 0.0;
}

double Element::GetMeasure23() const
{
	return 0.0;
}

double Element::GetMeasure24() const
{
	return 0.0;
}

void Element::SetVariation(UInt32 variation)
{
	// Only the link takes the value here; GetHostElement copies it from the link into the head
	// before it asks the host.
	rove.SetVariation(variation);
}

bool Element::ChangeDefaults()
{
	return ReportResult(NoDefaultsError);
}

CadPoint Element::GetReferencePoint() const
{
	return CadPoint(0.0, 0.0, 0.0);
}

double Element::GetBottomLevel(bool) const
{
	return 0.0;
}

double Element::GetHeight()
{
	// GetBounds3D hands over a box the caller must free, hence the unique_ptr. This may load the
	// 3D form, which is why the method is not const.
	std::unique_ptr<Cube> box(GetBounds3D());
	return box != nullptr ? box->GetHeight() : 0.0;
}

double Element::GetWidth()
{
	std::unique_ptr<Cube> box(GetBounds3D());
	return box != nullptr ? box->GetWidth() : 0.0;
}

double Element::GetDepth()
{
	std::unique_ptr<Cube> box(GetBounds3D());
	return box != nullptr ? box->GetDepth() : 0.0;
}

double Element::GetLength()
{
	return GetWidth();
}

double Element::GetPerimeter() const
{
	std::unique_ptr<CadPolygon> polygon(GetPolygon());
	return polygon != nullptr ? polygon->GetPerimeter2D() : 0.0;
}

double Element::GetArea() const
{
	std::unique_ptr<CadPolygon> polygon(GetPolygon());
	return polygon != nullptr ? polygon->GetArea(true, false) : 0.0;
}

CadPolygon* Element::GetPolygon() const
{
	return nullptr;
}

Int32 Element::GetTransformCount() const
{
	return transforms != nullptr ? static_cast<Int32>(transforms->GetCount()) : 0;
}

void Element::SetFrom(const CadPoint&)
{
}

void Element::SetID(const String&)
{
}

void Element::SetElevation(double, bool)
{
}

bool Element::OpenSettings()
{
	return false;
}

void Element::LoadMemo(UInt32, ElementMemoStore*&)
{
}

// Pens, styles and materials

Pen Element::GetPen(Int32) const
{
	return Pen(AttributeRove(0, AttributeType::Pen, nullptr));
}

LineStyle Element::GetLineStyle(Int32) const
{
	return LineStyle();
}

Finish Element::GetFinish(Int32) const
{
	return Finish();
}

Pattern* Element::GetComposite(Int32) const
{
	return nullptr;
}

TextStyle* Element::GetTextStyle(Int32) const
{
	return nullptr;
}

ArrowStyle* Element::GetArrowStyle(Int32) const
{
	return nullptr;
}

void Element::SetPen(const Pen&, Int32)
{
}

void Element::SetLineStyle(const LineStyle&, Int32)
{
}

void Element::SetFinish(const Finish&, Int32)
{
}

void Element::SetComposite(const Pattern&, Int32)
{
}

void Element::SetTextStyle(const TextStyle&, Int32, Int32, Int32)
{
}

void Element::SetArrowStyle(const ArrowStyle&, Int32)
{
}

// Header

Layer Element::GetLayer() const
{
	return Layer(AttributeRove(GetHostRecord().head.layer, AttributeType::Layer, nullptr));
}

void Element::SetLayer(const Layer& layer)
{
	// The index is narrowed to 16 bits, so it must be at most 32767 to read back unchanged through
	// GetLayer.
	GetHostRecord().head.layer = static_cast<Int16>(layer.GetIndex());
}


Storey* Element::GetStorey() const
{
	Drawing* drawing = GetDrawing();
	// An element without a drawing, such as a new one, is looked up in the floor plan's database;
	// GroupOf falls back on the current database instead.
	if (drawing == nullptr)
		drawing = theHost.GetPlanDatabase();
	Plan* plan = dynamic_cast<Plan*>(drawing);
	// A null drawing gives a null plan, so the type is asked only of a real drawing. The second
	// test also turns away a Plan object whose database is of another type.
	if (plan == nullptr || drawing->GetDatabaseType() != Plan::DatabaseType)
		return nullptr;
	return plan->GetStoreyByIndex(GetHostRecord().head.storey);
}

void Element::SetStorey(const Storey& storey)
{
	GetHostRecord().head.storey = storey.GetIndex();
}

GS::Guid Element::GetGroupGuid() const
{
	return GuidOfBytes(GetHostRecord().head.groupGuid);
}

void Element::SetGroupGuid(const GS::Guid& guid)
{
	SetBytes(GetHostRecord().head.groupGuid, guid);
}

void Element::ClearGroupGuid()
{
	SetGroupGuid(GS::Guid());
}

void Element::CopyGroupGuidFrom(const Element& other)
{
	SetGroupGuid(other.GetGroupGuid());
}

void Element::TakeCreated()
{
}

void Element::TakeHostChange(const ElementRecord& record, ElementMemoStore& store)
{
	// The record goes in before the memo is read, so a LoadMemo override that consults the record
	// finds the new one. The link is not touched.
	GetHostRecord() = record;
	ReleaseElement3D();
	// LoadMemo takes the pointer by reference; passing a local one keeps an override from needing
	// the caller's variable.
	ElementMemoStore* given = &store;
	LoadMemo(allMemoParts, given);
}

bool Element::IsGrouped() const
{
	return IsGuidSet(GetGroupGuid());
}

// The group's GUID is fetched before the database is switched. If the switch or the host call
// fails, the result is a zero GUID and the last error is left as it was.
GS::Guid Element::GetMainGroupGuid() const
{
	GS::Guid group = GetGroupGuid();
	GS::Guid main;
	// Groups are the element's database's.
	if (!MakeDrawingCurrent() || HostApi::Goodies(FourCharCode("GMGR"), &group, &main) != NoError)
		return GS::Guid();
	return main;
}

Group* Element::GroupOf(const GS::Guid& guid) const
{
	Drawing* drawing = GetDrawing();
	if (drawing == nullptr)
		drawing = theHost.GetCurrentDatabase();
	if (drawing == nullptr)
		return nullptr;
	const ElementRove link(guid, drawing);
	Element* wrapper = drawing->FindElement(link);
	Group* group = dynamic_cast<Group*>(wrapper);
	// The wrapper found is owned here, so one that is no Group must be freed before null is
	// returned; deleting null does nothing.
	if (group == nullptr)
		delete wrapper;
	return group;
}

Group* Element::GetGroup() const
{
	return GroupOf(GetGroupGuid());
}

Group* Element::GetMainGroup() const
{
	return GroupOf(GetMainGroupGuid());
}

GS::Guid Element::GetSecondGuid() const
{
	return GuidOfBytes(GetHostRecord().head.secondGuid);
}

void Element::SetSecondGuid(const GS::Guid& guid)
{
	SetBytes(GetHostRecord().head.secondGuid, guid);
}

Int64 Element::GetStamp() const
{
	return GetHostRecord().head.stamp;
}

void Element::SetStamp(Int64 stamp)
{
	GetHostRecord().head.stamp = stamp;
}

UInt8 Element::GetDrawOrder() const
{
	return GetHostRecord().head.drawOrder;
}

void Element::SetDrawOrder(UInt8 order)
{
	GetHostRecord().head.drawOrder = order;
}

UInt8 Element::GetHeaderFlag() const
{
	return GetHostRecord().head.memoFlag;
}

UInt16 Element::GetHeaderWord() const
{
	return GetHostRecord().head.headerWord;
}

void Element::SetHeaderWord(UInt16 word)
{
	GetHostRecord().head.headerWord = word;
}

bool Element::IsLocked() const
{
	// Any non-zero owner counts as locked, whether it is this user or another.
	return GetHostRecord().head.lockOwner != 0;
}

void Element::SetLocked(bool locked)
{
	// Unlocking is handled first because it needs no project.
	if (!locked) {
		GetHostRecord().head.lockOwner = 0;
		return;
	}
	Drawing* drawing = GetDrawing();
	// The host's project stands in only when there is no drawing. If neither route gives a
	// project, the lock stays as it was.
	Project* project = drawing != nullptr ? drawing->GetProject() : theHost.GetProject();
	if (project == nullptr)
		return;
	GetHostRecord().head.lockOwner = IsSharedProject() ? static_cast<UInt16>(GetTeamworkUserId()) : 1;
}

}  // namespace morvanix
