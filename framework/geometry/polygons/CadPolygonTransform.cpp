// Arithmetic, transforms, reversal, orientation and arc conversion of a polygon.
#include <algorithm>
#include <utility>

#include "framework/geometry/shapes/ArcStepper.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/HostScratchAllocator.h"
#include "framework/geometry/transforms/Matrix3x3.h"
#include "framework/geometry/shapes/Plane.h"
#include "framework/geometry/polygons/PolyEdge.h"
#include "framework/geometry/polygons/PolyVector.h"

namespace morvanix {

namespace {

// The chord deviation with which arcs become straight segments.
constexpr double ChordDeviation = 0.002;

// Every vertex of one contour, from the last to the first.
template <class Change>
void ForEachVertexBackwards(CadPolygon& contour, Change change)
{
	for (Int32 k = contour.GetCount() - 1; k >= 0; --k)
		change(*contour[static_cast<UInt32>(k)]);
}

}  // namespace

template <class Visit>
void CadPolygon::ForEachContour(bool subPolygonsFirst, Visit visit)
{
	if (!subPolygonsFirst)
		visit(*this);
	if (subPolygons != nullptr) {
		const Int32 count = static_cast<Int32>(subPolygons->GetCount());
		for (Int32 i = 0; i < count; ++i) {
			// Sub-polygons first means from the last to the first; otherwise from the first.
			CadPolygon* hole = (*subPolygons)[static_cast<UInt32>(subPolygonsFirst ? count - 1 - i : i)];
			if (hole != nullptr)
				visit(*hole);
		}
	}
	if (subPolygonsFirst)
		visit(*this);
}

CadPolygon CadPolygon::operator+(const CadPoint& offset) const
{
	CadPolygon copy(*this);
	copy += offset;
	return copy;
}

CadPolygon& CadPolygon::operator+=(const CadPoint& offset)
{
	ForEachContour(true, [&offset](CadPolygon& contour) {
		ForEachVertexBackwards(contour, [&offset](PolyPoint& vertex) { vertex += offset; });
	});
	return *this;
}

CadPolygon CadPolygon::operator-(const CadPoint& offset) const
{
	CadPolygon copy(*this);
	copy -= offset;
	return copy;
}

CadPolygon& CadPolygon::operator-=(const CadPoint& offset)
{
	ForEachContour(true, [&offset](CadPolygon& contour) {
		ForEachVertexBackwards(contour, [&offset](PolyPoint& vertex) { vertex -= offset; });
	});
	return *this;
}

CadPolygon CadPolygon::operator*(const Matrix3x3& matrix) const
{
	CadPolygon copy(*this);
	copy *= matrix;
	return copy;
}

CadPolygon CadPolygon::operator*(double factor) const
{
	CadPolygon copy(*this);
	copy *= factor;
	return copy;
}

void CadPolygon::TransformContour(const Matrix3x3& matrix)
{
	ForEachVertexBackwards(*this, [&matrix](PolyPoint& vertex) { vertex *= matrix; });
	// A mirrored arc turns the other way round: its angle changes sign so that it keeps its shape.
	if (PolyEdge::MirrorsPlan(matrix))
		ForEachVertexBackwards(*this, [](PolyPoint& vertex) { vertex.SetAngle(vertex.GetAngle() * -1.0); });
}

CadPolygon& CadPolygon::operator*=(const Matrix3x3& matrix)
{
	TransformContour(matrix);
	if (subPolygons != nullptr) {
		for (Int32 j = static_cast<Int32>(subPolygons->GetCount()) - 1; j >= 0; --j) {
			CadPolygon* hole = (*subPolygons)[static_cast<UInt32>(j)];
			if (hole != nullptr)
				hole->TransformContour(matrix);
		}
	}
	return *this;
}

CadPolygon& CadPolygon::operator*=(double factor)
{
	ForEachContour(true, [factor](CadPolygon& contour) {
		ForEachVertexBackwards(contour, [factor](PolyPoint& vertex) { vertex *= factor; });
	});
	return *this;
}

CadPolygon CadPolygon::operator/(double divisor) const
{
	CadPolygon copy(*this);
	copy /= divisor;
	return copy;
}

CadPolygon& CadPolygon::operator/=(double divisor)
{
	ForEachContour(true, [divisor](CadPolygon& contour) {
		ForEachVertexBackwards(contour, [divisor](PolyPoint& vertex) { vertex /= divisor; });
	});
	return *this;
}

void CadPolygon::SetElevation(double z)
{
	ForEachContour(false, [z](CadPolygon& contour) {
		for (PolyPoint* vertex : contour)
			vertex->Z() = z;
	});
}

void CadPolygon::ProjectOntoPlane(const Plane& plane)
{
	ForEachContour(false, [&plane](CadPolygon& contour) {
		for (PolyPoint* vertex : contour)
			vertex->Z() = plane.GetZAt(*vertex, GeometryTolerance);
	});
}

void CadPolygon::Reverse()
{
	const Int32 n = GetCount();
	if (n < 2)
		return;
	std::reverse(begin(), end());
	// Each vertex takes the negated value of the one before it (vertex 0 that of the last), so every
	// arc stays on the vertex that ends the same edge.
	double carried = (*this)[static_cast<UInt32>(n - 1)]->GetAngle();
	for (PolyPoint* vertex : *this) {
		const double own = vertex->GetAngle();
		vertex->SetAngle(-carried);
		carried = own;
	}
}

void CadPolygon::Orient(Int32 orientation, bool withSubPolygons, bool holesOpposite)
{
	auto hasShape = [](const CadPolygon& contour) {
		const Int32 n = contour.GetCount();
		if (!contour.IsClosed())
			return n >= 2;
		if (n >= 3)
			return true;
		return n == 2 && (contour[0]->IsArc() || contour[1]->IsArc());
	};
	auto orient = [&hasShape](CadPolygon& contour, Int32 wanted) {
		if (hasShape(contour) && contour.GetOrientation() != wanted)
			contour.Reverse();
	};
	orient(*this, orientation);
	if (!withSubPolygons || subPolygons == nullptr)
		return;
	const Int32 holeWanted = holesOpposite ? (orientation == 1 ? 2 : 1) : orientation;
	for (CadPolygon* hole : *subPolygons) {
		if (hole != nullptr)
			orient(*hole, holeWanted);
	}
}

void CadPolygon::ConvertArcsToLines()
{
	const Int32 n = GetCount();
	if (n == 0)
		return;
	// First every new point is made, apart from the polygon; then the vertex list is rebuilt in one pass
	// that cannot fail. A failed allocation therefore leaves the polygon as it was.
	Vector<PolyPoint> created;
	// For each vertex k, the run of new points that go in front of it: [begin, end) in created.
	ScratchVector<std::pair<UInt32, UInt32>> runs(static_cast<std::size_t>(n), {0u, 0u});
	bool changed = false;
	auto step = [&](Int32 k) {
		const PolyPoint& vertex = *(*this)[static_cast<UInt32>(k)];
		if (!vertex.IsArc())
			return;
		changed = true;
		// Vertex 0 of an open polygon ends no edge: its value only becomes straight.
		if (k == 0 && !closed)
			return;
		ArcStepper stepper(*GetVertex(k - 1), vertex, true, false, ChordDeviation);
		const UInt32 begin = created.GetCount();
		// A walk of one position (no stepping, or no multiple of the step inside the arc) has no point
		// between the ends: the edge just becomes straight.
		if (stepper.GetEndPosition() != 0) {
			do {
				++stepper;
				created.Append(new PolyPoint(*stepper, 0.0, 0));
			} while (!stepper.IsAtEnd());
		}
		runs[static_cast<std::size_t>(k)] = {begin, created.GetCount()};
	};
	step(0);
	for (Int32 k = n - 1; k >= 1; --k)
		step(k);
	if (!changed)
		return;

	Vector<PolyPoint> merged(static_cast<UInt32>(n) + created.GetCount());
	auto appendRun = [&](Int32 k) {
		const std::pair<UInt32, UInt32>& run = runs[static_cast<std::size_t>(k)];
		for (UInt32 i = run.first; i < run.second; ++i)
			merged.Append(created[i]);
	};
	for (Int32 k = 0; k < n; ++k) {
		if (k > 0)
			appendRun(k);
		PolyPoint* vertex = (*this)[static_cast<UInt32>(k)];
		if (vertex->IsArc())
			vertex->SetAngle(0.0);
		merged.Append(vertex);
	}
	// The closing arc's points follow the last vertex, so that vertex 0 stays first.
	appendRun(0);
	created.ReleaseAll();
	Swap(merged);
	merged.ReleaseAll();
}

}  // namespace morvanix
