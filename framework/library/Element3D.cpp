/*
 * Copies an element's 3D bodies out of the host when the object is built; the later queries work
 * on that copy alone. The constructor asks for the element's range of body numbers and reads each
 * body through its faces, face edges, edges and vertices. Bounds and face polygons are then
 * derived from the stored boxes and outlines.
 */
#include "framework/library/Element3D.h"

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "framework/core/host/Host.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/drawings/Drawing.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/Model3DRecords.h"

namespace morvanix {

namespace {

constexpr UInt32 NoModelElement = 2147483647u;

// Reads one body; false when any part of it cannot be read (the body is then left out).
bool ReadBody(Int32 number, Element3D::BodyData& body)
{
	Component3DRecord record{};
	record.kind = Component3DBody;
	record.body = number;
	if (HostApi::Get3DComponent(&record) != NoError)
		return false;
	// A body without faces, edges or vertices has no outline to give, so it counts as unreadable.
	if (record.faceCount == 0 || record.edgeCount == 0 || record.vertexCount == 0)
		return false;
	body.box = record.box;
	std::map<Int32, CadPoint> vertices;
	// Neighbouring faces share vertices, so each one read is kept by its index and asked of the
	// host once per body.
	auto vertexOf = [number, &vertices](Int32 index, CadPoint& point) {
		auto found = vertices.find(index);
		if (found != vertices.end()) {
			point = found->second;
			return true;
		}
		Component3DRecord vertex{};
		vertex.kind = Component3DVertex;
		vertex.body = number;
		vertex.number = index;
		if (HostApi::Get3DComponent(&vertex) != NoError)
			return false;
		point = CadPoint(vertex.point);
		vertices[index] = point;
		return true;
	};
	for (Int32 f = 1; f <= record.faceCount; ++f) {
		Component3DRecord face{};
		face.kind = Component3DFace;
		face.body = number;
		face.number = f;
		if (HostApi::Get3DComponent(&face) != NoError)
			return false;
		// An empty edge range adds no entry, so positions in the face list can differ from host
		// numbers: if face 2 of 3 is empty, face 3 lands at index 1.
		if (face.lastFaceEdge < face.firstFaceEdge)
			continue;
		std::vector<CadPoint> outline;
		for (Int32 k = face.firstFaceEdge; k <= face.lastFaceEdge; ++k) {
			Component3DRecord faceEdge{};
			faceEdge.kind = Component3DFaceEdge;
			faceEdge.body = number;
			faceEdge.number = k;
			if (HostApi::Get3DComponent(&faceEdge) != NoError)
				return false;
			// The outline is the first contour; holes are not part of it.
			if (faceEdge.edgeReference == 0)
				break;
			Component3DRecord edge{};
			edge.kind = Component3DEdge;
			edge.body = number;
			// The sign of the reference gives the direction of travel and its absolute value the
			// edge. Reference -7 to an edge from vertex 3 to vertex 5 therefore starts at 5.
			edge.number = std::abs(faceEdge.edgeReference);
			if (HostApi::Get3DComponent(&edge) != NoError)
				return false;
			CadPoint start;
			if (!vertexOf(faceEdge.edgeReference > 0 ? edge.vertex1 : edge.vertex2, start))
				return false;
			// Only the start is stored, since the end of one edge is the start of the next and the
			// polygon is closed later.
			outline.push_back(start);
		}
		body.faces.push_back(outline);
	}
	return true;
}

}  // namespace

Element3D::Element3D(const ElementRove& element, Drawing* drawing)
	: link(element, NoModelElement, 0), bodies(new std::vector<BodyData>)
{
	if (drawing == nullptr)
		drawing = theHost.GetPlanDatabase();
	// The drawing must be current before the 3D queries below, and it stays current when the
	// constructor returns.
	if (drawing != nullptr)
		drawing->MakeCurrent();
	ElementHeadRecord head;
	element.MakeElemHead(head, false);
	Element3DInfoRecord info{};
	// The body list already exists at this point, so returning early leaves a valid, empty form.
	if (HostApi::Get3DInfo(&head, &info) != NoError || info.lastBody < info.firstBody)
		return;
	// Both ends of the range count: bodies 5 to 7 reserve 3 places. Unreadable ones are left out,
	// so an index here is not an offset from the first body number.
	bodies->reserve(static_cast<std::size_t>(info.lastBody - info.firstBody + 1));
	for (Int32 number = info.firstBody; number <= info.lastBody; ++number) {
		BodyData body;
		if (ReadBody(number, body))
			bodies->push_back(body);
	}
}

const Element3D::BodyData& Element3D::Body(Int32 body) const
{
	if (body < 0 || body >= GetBodyCount())
		throw std::out_of_range("invalid vector<T> subscript");
	return (*bodies)[static_cast<std::size_t>(body)];
}

Cube* Element3D::GetBounds() const
{
	if (IsEmpty())
		return nullptr;
	// Starts from the last box and widens it with the others down to index 0; with a single body
	// the loop does not run.
	Cube* box = new Cube(bodies->back().box);
	for (Int32 i = GetBodyCount() - 2; i >= 0; --i)
		box->Include(Cube((*bodies)[static_cast<std::size_t>(i)].box));
	return box;
}

Int32 Element3D::GetFaceCount(Int32 body) const
{
	return static_cast<Int32>(Body(body).faces.size());
}

void Element3D::GetFacePolygon(Int32 body, Int32 face, CadPolygon& polygon) const
{
	const BodyData& data = Body(body);
	if (face < 0 || face >= static_cast<Int32>(data.faces.size()))
		throw std::out_of_range("invalid vector<T> subscript");
	polygon = CadPolygon(static_cast<Int32>(data.faces[static_cast<std::size_t>(face)].size()), 0, true);
	Int32 id = 0;
	// Vertex ids run from 1 in outline order, so four points get 1 to 4 and the last id recorded
	// is 4.
	for (const CadPoint& point : data.faces[static_cast<std::size_t>(face)])
		polygon.Append(new PolyPoint(point, 0.0, ++id));
	polygon.SetLastVertexId(id);
}

}  // namespace morvanix
