/*
 * Copies a body out of the host's 3D data into lists of its own, and answers questions about a
 * body held there or in the host's 3D model. The Body::Data constructor has a BodyReader walk the
 * faces; a face pulls in its edges, and an edge its vertices, when they are first met. Own
 * vertices and faces are indexed from 0, while a face names its edges by signed numbers from 1,
 * the sign giving the direction. Body turns these references back into contours, from which
 * outlines and areas are made.
 */
#include "framework/library/model3d/Body.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "framework/library/gdl/Builder.h"
#include "platform/api/HostApi.h"
#include "platform/api/Model3DRecords.h"

namespace morvanix {

namespace {

[[noreturn]] void OutOfRange()
{
	throw std::out_of_range("invalid vector<T> subscript");
}

// A null list counts as an empty one, so asking a body that could not be read throws instead of
// dereferencing null.
template <typename List>
const typename List::value_type& At(const boost::shared_ptr<List>& list, Int32 index)
{
	if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->size())
		OutOfRange();
	return (*list)[static_cast<std::size_t>(index)];
}

// The most list entries made room for before they are read: a count is the host's word, the
// entries are what it answered.
constexpr Int64 MostReserved = 4096;

bool Query(Int32 kind, Int32 body, Int32 number, Component3DRecord& record)
{
	record = Component3DRecord{};
	record.kind = kind;
	record.body = body;
	record.number = number;
	return HostApi::Get3DComponent(&record) == NoError;
}

// Three rows of four, the fourth number of each being the shift. Within 0.000001 of identity,
// MapVertex keeps the host's coordinates as they came.
bool IsIdentity(const HostTransform3x4& matrix)
{
	static const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
	for (int i = 0; i < 12; ++i) {
		if (std::fabs(matrix.tmx[i] - identity[i]) > 0.000001)
			return false;
	}
	return true;
}

// Reads one body into the lists; false when any face cannot be read.
class BodyReader {
public:
	BodyReader(Body::Data& body, Int32 number, const Component3DRecord& record)
		: body(body), number(number), matrix(record.transform), identity(IsIdentity(record.transform))
	{
	}

	// Adds host face f, counted from 1. A face without face-edges is passed over with true, so own
	// indices can fall behind the host's: when face 2 of three is empty, face 3 lands at index 1.
	// On false a half-read face may remain, and the constructor drops the lists.
	bool ReadFace(Int32 f)
	{
		Component3DRecord face;
		if (!Query(Component3DFace, number, f, face))
			return false;
		if (face.lastFaceEdge < face.firstFaceEdge)
			return true;
		// Face-edges are numbered from 1: a range from below that is a host answering wrongly.
		if (face.firstFaceEdge < 1)
			return false;
		// The lowest 32-bit number has no magnitude: no vector of the host is numbered so.
		Component3DRecord vector;
		if (face.vectorReference == std::numeric_limits<Int32>::min() ||
			!Query(Component3DVector, number, std::abs(face.vectorReference), vector))
			return false;
		boost::shared_ptr<Face::Data> data(new Face::Data);
		data->normal = Vector3(vector.point);
		if (face.vectorReference < 0)
			data->normal *= -1.0;
		// A plain back pointer, good only while the body record lives.
		data->owner = &body;
		data->status = static_cast<UInt32>(face.status);
		data->material = static_cast<Int16>(face.material);
		// Counted in 64 bits; room for no more than a few answers ahead, the rest as they come.
		const Int64 count = static_cast<Int64>(face.lastFaceEdge) - face.firstFaceEdge + 1;
		data->edges->reserve(static_cast<std::size_t>(std::min<Int64>(count, MostReserved)));
		body.faces->push_back(data);
		// The counter has 64 bits because a range may end at the largest Int32, which a 32-bit
		// counter could not step past.
		for (Int64 k = face.firstFaceEdge; k <= face.lastFaceEdge; ++k) {
			Component3DRecord faceEdge;
			if (!Query(Component3DFaceEdge, number, static_cast<Int32>(k), faceEdge))
				return false;
			// The host's 0 separates contours. It must be caught before MapEdge, whose NoFace3D
			// means a failed read.
			if (faceEdge.edgeReference == 0) {
				data->edges->push_back(NoFace3D);
				continue;
			}
			const Int32 mapped = MapEdge(faceEdge.edgeReference);
			if (mapped == NoFace3D)
				return false;
			data->edges->push_back(mapped);
		}
		return true;
	}

private:
	// Reads an edge when it is first met and keeps the sign of the reference. If host edge 12 is
	// the first one read, -12 becomes -1 and a later 12 becomes 1. Faces sharing an edge thereby
	// share its record, which Element3D::AssignFaces relies on.
	Int32 MapEdge(Int32 reference)
	{
		if (reference == std::numeric_limits<Int32>::min())
			return NoFace3D;
		const Int32 magnitude = std::abs(reference);
		Int32 own = 0;
		if (!map.Find(Component3DEdge, magnitude, own)) {
			Component3DRecord edge;
			if (!Query(Component3DEdge, number, magnitude, edge))
				return NoFace3D;
			const Int32 first = MapVertex(edge.vertex1);
			const Int32 second = MapVertex(edge.vertex2);
			if (first == NoFace3D || second == NoFace3D)
				return NoFace3D;
			boost::shared_ptr<Edge::Data> data(new Edge::Data);
			data->status = static_cast<UInt32>(edge.status);
			data->first = first;
			data->second = second;
			data->pen = static_cast<Int16>(edge.pen);
			body.edges->push_back(data);
			own = static_cast<Int32>(body.edges->size());
			map.Put(Component3DEdge, magnitude, own);
		}
		return reference < 0 ? -own : own;
	}

	// The own index is the list's size before the push, so it starts at 0; unlike an edge number
	// it carries no sign. NoFace3D reports a failed read.
	Int32 MapVertex(Int32 index)
	{
		Int32 own = 0;
		if (map.Find(Component3DVertex, index, own))
			return own;
		Component3DRecord vertex;
		if (!Query(Component3DVertex, number, index, vertex))
			return NoFace3D;
		own = static_cast<Int32>(body.vertices->size());
		map.Put(Component3DVertex, index, own);
		HostCoord3D p = vertex.point;
		if (!identity) {
			const double* m = matrix.tmx;
			p = HostCoord3D{m[0] * vertex.point.x + m[1] * vertex.point.y + m[2] * vertex.point.z + m[3],
							m[4] * vertex.point.x + m[5] * vertex.point.y + m[6] * vertex.point.z + m[7],
							m[8] * vertex.point.x + m[9] * vertex.point.y + m[10] * vertex.point.z + m[11]};
		}
		body.vertices->push_back(boost::shared_ptr<CadPoint>(new CadPoint(p)));
		return own;
	}

	Body::Data& body;
	Int32 number;
	HostTransform3x4 matrix;
	bool identity;
	Builder::IndexRove map;
};

// Twice the vector area of a closed ring.
Vector3 RingArea(const std::vector<CadPoint>& ring)
{
	// Neighbouring corners are crossed, the last with the first. For the unit square (0,0), (1,0),
	// (1,1), (0,1) the z parts are 0, 1, 1 and 0: length 2, area 1.
	Vector3 sum;
	for (std::size_t i = 0; i < ring.size(); ++i) {
		const Vector3 a(ring[i]);
		const Vector3 b(ring[(i + 1) % ring.size()]);
		sum += a.Cross(b);
	}
	return sum;
}

}  // namespace

Body::Data::Data(Int32 hostBody)
{
	Component3DRecord record;
	if (!Query(Component3DBody, hostBody, 0, record))
		return;
	// Set before the counts are judged, so a caller walking a range can tell a body to skip from
	// the end of the host's bodies.
	answered = true;
	// A negative count is no body: the host answered wrongly.
	if (record.faceCount <= 0 || record.edgeCount <= 0 || record.vertexCount <= 0)
		return;
	faces.reset(new FaceList);
	edges.reset(new EdgeList);
	vertices.reset(new VertList);
	faces->reserve(static_cast<std::size_t>(std::min<Int64>(record.faceCount, MostReserved)));
	edges->reserve(static_cast<std::size_t>(std::min<Int64>(record.edgeCount, MostReserved)));
	vertices->reserve(static_cast<std::size_t>(std::min<Int64>(record.vertexCount, MostReserved)));
	BodyReader reader(*this, hostBody, record);
	bool read = true;
	// Only faces are walked: an edge or vertex that no face uses does not enter the lists, which
	// may end up shorter than the host's counts.
	for (Int64 f = 1; f <= record.faceCount && read; ++f)
		read = reader.ReadFace(static_cast<Int32>(f));
	if (!read) {
		faces.reset();
		edges.reset();
		vertices.reset();
		return;
	}
	status = static_cast<UInt32>(record.status);
	pen = static_cast<Int16>(record.pen);
	material = static_cast<Int16>(record.material);
	bounds = Cube(record.box);
}

// For one face, separators are counted too: a triangle with a triangular hole gives 3 + 1 + 3 = 7.
Int32 Body::Data::GetVertexCount(Int32 face) const
{
	if (face != AllOfBody3D)
		return static_cast<Int32>(GetFace(face)->edges->size());
	return vertices != nullptr ? static_cast<Int32>(vertices->size()) : 0;
}

Int32 Body::Data::GetEdgeCount(Int32 face) const
{
	if (face != AllOfBody3D)
		return static_cast<Int32>(GetFace(face)->edges->size());
	return edges != nullptr ? static_cast<Int32>(edges->size()) : 0;
}

const CadPoint& Body::Data::GetVertex(Int32 index) const
{
	return *At(vertices, index);
}

const boost::shared_ptr<Edge::Data>& Body::Data::GetEdge(Int32 index) const
{
	return At(edges, index);
}

const boost::shared_ptr<Face::Data>& Body::Data::GetFace(Int32 index) const
{
	return At(faces, index);
}

void Body::Data::GetFacePolygon(Int32 face, CadPolygon& polygon) const
{
	// A view that does not own the record: the record outlives the call.
	const boost::shared_ptr<Body::Data> self(const_cast<Body::Data*>(this), [](Body::Data*) {});
	Body(self).GetFacePolygon(face, polygon);
}

// Host vertices count from 1, so index 0 asks for vertex 1; testing the range first also keeps
// index + 1 from overflowing.
CadPoint Body::GetVertex(Int32 index) const
{
	if (data != nullptr)
		return data->GetVertex(index);
	if (index < 0 || index >= host.GetVertexCount())
		OutOfRange();
	return CadPoint(host.GetVertex(index + 1));
}

Edge Body::GetEdge(Int32 index) const
{
	if (data != nullptr)
		return Edge(data->GetEdge(index));
	if (index < 0 || index >= host.GetEdgeCount())
		OutOfRange();
	return Edge(host.GetEdge(index + 1));
}

Face Body::GetFace(Int32 index) const
{
	if (data != nullptr)
		return Face(data->GetFace(index), materials);
	if (index < 0 || index >= host.GetPolygonCount())
		OutOfRange();
	return Face(host.GetPolygon(index + 1), materials);
}

UInt32 Body::GetStatus() const
{
	if (data != nullptr)
		return data->status;
	const UInt32 flags = host.GetStatus();
	return (flags & 2u) | ((flags & 1u) != 0 && host.GetPolygonCount() > 0 ? 1u : 0u);
}

Cube Body::GetBounds() const
{
	return data != nullptr ? data->bounds : Cube(host.GetBounds());
}

// Starts with one contour, so front() exists even for a face without references. A separator in
// last place opens no further contour.
std::vector<std::vector<CadPoint>> Body::Contours(Int32 face) const
{
	std::vector<std::vector<CadPoint>> contours(1);
	const Face view = GetFace(face);
	const Int32 count = view.GetEdgeCount();
	for (Int32 k = 0; k < count; ++k) {
		const Int32 reference = view.GetEdgeReference(k, true);
		if (reference == NoFace3D) {
			if (k + 1 < count)
				contours.emplace_back();
			continue;
		}
		// The reference is the edge's index plus 1, negative when the edge is walked from its
		// second vertex: -3 means index 2, starting at its second vertex.
		const Edge edge = GetEdge(std::abs(reference) - 1);
		contours.back().push_back(GetVertex(reference > 0 ? edge.GetFirstIndex() : edge.GetSecondIndex()));
	}
	return contours;
}

void Body::GetFacePolygon(Int32 face, CadPolygon& polygon) const
{
	const std::vector<std::vector<CadPoint>> contours = Contours(face);
	polygon = CadPolygon(static_cast<Int32>(contours.front().size()), static_cast<Int32>(contours.size() - 1), true);
	Int32 id = 0;
	for (const CadPoint& point : contours.front())
		polygon.Append(new PolyPoint(point, 0.0, ++id));
	polygon.SetLastVertexId(id);
	for (std::size_t c = 1; c < contours.size(); ++c) {
		// The unique_ptr frees a hole that is turned away; release hands a valid one to the
		// polygon.
		std::unique_ptr<CadPolygon> hole(new CadPolygon(static_cast<Int32>(contours[c].size()), 0, true));
		Int32 holeId = 0;
		for (const CadPoint& point : contours[c])
			hole->Append(new PolyPoint(point, 0.0, ++holeId));
		hole->SetLastVertexId(holeId);
		if (hole->IsValid(false))
			polygon.AddSubPolygon(hole.release());
	}
	polygon.RemoveDuplicateVertices(0.00001);
}

// Vector lengths are used, so the direction of a ring does not matter; its position tells outline
// from hole. A 4 by 4 outline with a 1 by 1 hole gives 16 - 1 = 15.
double Body::GetFaceArea(Int32 face) const
{
	const std::vector<std::vector<CadPoint>> contours = Contours(face);
	double area = 0.0;
	for (std::size_t c = 0; c < contours.size(); ++c) {
		if (contours[c].size() < 3)
			continue;
		const double ring = RingArea(contours[c]).GetLength() / 2.0;
		area += c == 0 ? ring : -ring;
	}
	return area;
}

Edge Body::GetFaceEdge(Int32 face, Int32 k) const
{
	const Int32 reference = GetFace(face).GetEdgeReference(k, true);
	if (reference == NoFace3D)
		return Edge();
	return GetEdge(std::abs(reference) - 1);
}

Line Body::GetEdgeLine(Int32 edge) const
{
	const Edge view = GetEdge(edge);
	return Line(GetVertex(view.GetFirstIndex()), GetVertex(view.GetSecondIndex()));
}

}  // namespace morvanix
