#include "framework/geometry/polygons/CadPolygon.h"

#include <set>
#include <stdexcept>

#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/HostScratchAllocator.h"
#include "framework/geometry/polygons/PolyVector.h"
#include "framework/geometry/transforms/Rotater.h"

namespace morvanix {

namespace {

// The largest id NewVertexId may issue: the next value is the not-found marker.
constexpr Int32 MaxVertexId = CadPolygon::NotFound - 1;

UInt32 Capacity(Int32 wanted)
{
	return wanted > 0 ? static_cast<UInt32>(wanted) : 0u;
}

// A valid id lies in 1 .. MaxVertexId; 0, the marker and negative values are not ids.
bool IsValidId(Int32 id)
{
	return id > 0 && id <= MaxVertexId;
}

}  // namespace

CadPolygon::CadPolygon(Int32 vertexCapacity, Int32 subPolygonCapacity, bool closed)
	: Vector<PolyPoint>(Capacity(vertexCapacity)),
	  subPolygon(false),
	  closed(closed),
	  lastId(0),
	  subPolygons(subPolygonCapacity != 0 ? new PolyVector(Capacity(subPolygonCapacity)) : nullptr)
{
}

CadPolygon::CadPolygon(const Cube& box, double angle)
	: Vector<PolyPoint>(4u), subPolygon(false), closed(true), lastId(0), subPolygons(nullptr)
{
	const CadPoint& min = box.Min();
	const CadPoint& max = box.Max();
	const double z = min.GetZ() < max.GetZ() ? min.GetZ() : max.GetZ();
	const double corners[4][2] = {
		{min.GetX(), min.GetY()}, {max.GetX(), min.GetY()}, {max.GetX(), max.GetY()}, {min.GetX(), max.GetY()}};
	for (const auto& corner : corners)
		Append(new PolyPoint(CadPoint(corner[0], corner[1], z), 0.0, 0));
	if (angle > GeometryTolerance || angle < -GeometryTolerance) {
		ZRotater rotater;
		rotater.SetAngle(angle, GeometryTolerance);
		rotater.Rotate(*this);
	}
}

CadPolygon::CadPolygon(const CadPolygon& other)
	: Vector<PolyPoint>(other),
	  subPolygon(other.subPolygon),
	  closed(other.closed),
	  lastId(other.lastId),
	  subPolygons(other.subPolygons != nullptr ? other.subPolygons->Clone() : nullptr)
{
}

CadPolygon& CadPolygon::operator=(const CadPolygon& other)
{
	if (this == &other)
		return *this;
	// Both copies are made before anything changes, so a failure leaves this polygon as it was.
	Vector<PolyPoint> vertices(other);
	PolyVector* holes = other.subPolygons != nullptr ? other.subPolygons->Clone() : nullptr;
	// The source may be one of this polygon's own holes, which the delete below takes with it: nothing
	// is read from it after that.
	const bool otherSubPolygon = other.subPolygon;
	const bool otherClosed = other.closed;
	const Int32 otherLastId = other.lastId;
	Swap(vertices);
	delete subPolygons;
	subPolygons = holes;
	subPolygon = otherSubPolygon;
	closed = otherClosed;
	lastId = otherLastId;
	return *this;
}

CadPolygon::~CadPolygon()
{
	delete subPolygons;
	subPolygons = nullptr;
}

CadPolygon* CadPolygon::Clone() const
{
	return new CadPolygon(*this);
}

Int32 CadPolygon::GetSubPolygonCount() const
{
	return subPolygons != nullptr ? static_cast<Int32>(subPolygons->GetCount()) : 0;
}

CadPolygon* CadPolygon::GetSubPolygon(Int32 index) const
{
	if (subPolygons == nullptr || index < 0)
		throw std::out_of_range("");
	return subPolygons->At(static_cast<UInt32>(index));
}

Int32 CadPolygon::FindVertexById(Int32 id) const
{
	for (Int32 i = GetCount() - 1; i >= 0; --i) {
		if ((*this)[static_cast<UInt32>(i)]->GetVertexId() == id)
			return i;
	}
	return NotFound;
}

Int32 CadPolygon::FindVertexByPoint(const CadPoint& point) const
{
	for (Int32 i = GetCount() - 1; i >= 0; --i) {
		if ((*this)[static_cast<UInt32>(i)]->IsEqual2D(point, GeometryTolerance))
			return i;
	}
	return NotFound;
}

CadPolygon::Iterator CadPolygon::GetVertexIterator(Int32 index)
{
	return IsEmpty() ? end() : begin() + WrapIndex(index);
}

CadPolygon::ConstIterator CadPolygon::GetVertexIterator(Int32 index) const
{
	return IsEmpty() ? end() : begin() + WrapIndex(index);
}

Int32 CadPolygon::WrapIndex(Int32 index) const
{
	const Int32 n = GetCount();
	// Outside the contract for an empty polygon; answer 0 rather than divide by zero.
	if (n == 0)
		return 0;
	const Int32 wrapped = index % n;
	return wrapped < 0 ? wrapped + n : wrapped;
}

Int32 CadPolygon::NewVertexId()
{
	// Never overflows and never issues 0 or the marker; RenumberVertices restores uniqueness.
	if (lastId < 0 || lastId >= MaxVertexId)
		lastId = 0;
	return ++lastId;
}

CadPolygon* CadPolygon::AddSubPolygon(CadPolygon* hole)
{
	// A polygon cannot hold itself: it gets a copy of itself instead.
	if (hole == this)
		hole = Clone();
	else if (hole == nullptr)
		hole = new CadPolygon(5, 0, true);
	try {
		if (subPolygons == nullptr)
			subPolygons = new PolyVector(1u);
		// Reserved first: stripping the hole must not happen before it can be stored.
		subPolygons->Reserve(subPolygons->GetCount() + 1);
	} catch (...) {
		delete hole;
		throw;
	}
	hole->SetFlag(true);
	hole->SetSubPolygons(nullptr);
	for (PolyPoint* vertex : *hole)
		vertex->SetVertexId(0);
	subPolygons->Append(hole);
	return hole;
}

void CadPolygon::SetSubPolygons(PolyVector* list)
{
	if (list == subPolygons)
		return;
	delete subPolygons;
	subPolygons = list;
}

void CadPolygon::RemoveSubPolygon(Int32 index)
{
	delete DetachSubPolygon(index);
}

CadPolygon* CadPolygon::DetachSubPolygon(Int32 index)
{
	if (subPolygons == nullptr || index < 0)
		throw std::out_of_range("");
	CadPolygon* hole = subPolygons->Detach(static_cast<UInt32>(index));
	if (subPolygons->IsEmpty()) {
		delete subPolygons;
		subPolygons = nullptr;
	}
	return hole;
}

bool CadPolygon::InsertVertex(PolyPoint* vertex, Int32 before)
{
	if (vertex == nullptr)
		return false;
	if (FindVertexByPoint(*vertex) != NotFound) {
		delete vertex;
		return false;
	}
	if (before == NotFound || IsEmpty())
		Append(vertex);
	else
		Insert(static_cast<UInt32>(WrapIndex(before)), vertex);
	return true;
}

PolyVector* CadPolygon::ReleaseSubPolygons()
{
	PolyVector* list = subPolygons;
	subPolygons = nullptr;
	return list;
}

Int32 CadPolygon::GetTotalVertexCount(bool outerOnly) const
{
	Int32 total = GetCount();
	if (outerOnly || subPolygon || subPolygons == nullptr)
		return total;
	for (const CadPolygon* hole : *subPolygons) {
		if (hole != nullptr)
			total += hole->GetCount();
	}
	return total;
}

Int32 CadPolygon::GetArcCount(bool outerOnly) const
{
	Int32 arcs = 0;
	for (const PolyPoint* vertex : *this) {
		if (vertex->IsArc())
			++arcs;
	}
	if (!outerOnly && subPolygons != nullptr) {
		for (const CadPolygon* hole : *subPolygons) {
			if (hole != nullptr)
				arcs += hole->GetArcCount(true);
		}
	}
	return arcs;
}

void CadPolygon::RenumberVertices(bool renumberAll)
{
	// The contours in the order the ids are handed out: this one, then the sub-polygons by index.
	ScratchVector<CadPolygon*> contours{this};
	if (subPolygons != nullptr) {
		contours.reserve(static_cast<std::size_t>(subPolygons->GetCount()) + 1);
		for (CadPolygon* hole : *subPolygons) {
			if (hole != nullptr)
				contours.push_back(hole);
		}
	}
	std::size_t total = 0;
	for (const CadPolygon* contour : contours)
		total += static_cast<std::size_t>(contour->GetCount());

	// First pass: which vertices keep their ids, and how many need fresh ones. Ids that are no ids
	// (0, negative, the marker) always get fresh ones. Every allocation happens here, so running out
	// of memory leaves the ids as they were.
	ScratchVector<unsigned char> keeps;
	keeps.reserve(total);
	std::set<Int32, std::less<Int32>, HostScratchAllocator<Int32>> used;
	Int32 highest = 0;
	UInt32 needed = 0;
	for (const CadPolygon* contour : contours) {
		for (Int32 i = contour->GetCount() - 1; i >= 0; --i) {
			const Int32 id = (*contour)[static_cast<UInt32>(i)]->GetVertexId();
			const bool keep = !renumberAll && IsValidId(id) && used.insert(id).second;
			keeps.push_back(keep ? 1 : 0);
			if (keep) {
				if (id > highest)
					highest = id;
			} else {
				++needed;
			}
			if (renumberAll && IsValidId(id) && id > highest)
				highest = id;
		}
	}
	// When the ids above the highest one in use cannot hold the fresh ones, every vertex is
	// renumbered from 1.
	const bool fromOne = needed > static_cast<UInt32>(MaxVertexId - highest);
	const bool all = renumberAll || fromOne;
	lastId = fromOne ? 0 : highest;

	// Fresh ids are above every kept one, so the kept vertices are those the first pass found.
	std::size_t next = 0;
	for (CadPolygon* contour : contours) {
		for (Int32 i = contour->GetCount() - 1; i >= 0; --i) {
			PolyPoint* vertex = (*contour)[static_cast<UInt32>(i)];
			if (!all && keeps[next++] != 0)
				continue;
			vertex->SetVertexId(++lastId);
		}
		if (contour != this)
			contour->lastId = lastId;
	}
}

}  // namespace morvanix
