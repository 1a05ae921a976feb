/*
 * Gives read access to a model snapshot through small handles, leading from model to element,
 * body, and then polygon or edge. Each filled handle pairs a raw pointer into the snapshot with
 * the shared pointer that keeps it alive, so the snapshot's lists must not be resized while
 * handles are in use. Lookups check their number first and answer a bad one with an empty handle,
 * a zero value or false. Modeler::GetModel fetches the snapshot from the installed source
 * function.
 */
#include "platform/modeler/Model.h"

#include <algorithm>

#include <cmath>

namespace GSModeler {

namespace {

// Turns a number counted from 1 into a pointer: 1 gives the first item, while 0, a negative number
// or one past the size gives null. Testing i < 1 first keeps a negative number from becoming a
// huge unsigned one.
template <typename List>
const typename List::value_type* At(const List& list, Int32 i)
{
	if (i < 1 || static_cast<std::size_t>(i) > list.size())
		return nullptr;
	return &list[static_cast<std::size_t>(i) - 1];
}

}  // namespace

Int32 ConvexPolygon::GetVertexIndex(Int32 k) const
{
	const Int32* vertex = vertices != nullptr ? At(*vertices, k) : nullptr;
	return vertex != nullptr ? *vertex : 0;
}

Int32 Polygon::GetPolygonEdge(Int32 k) const
{
	const Int32* edge = polygon != nullptr ? At(polygon->edges, k) : nullptr;
	return edge != nullptr ? *edge : 0;
}

HostCoord3D Polygon::GetNormal() const
{
	if (polygon == nullptr)
		return HostCoord3D{0, 0, 0};
	// The sign of the number holds only the direction: -3 reads vector 3, which is turned round
	// below.
	const HostCoord3D* vector = At(body->vectors, std::abs(polygon->vector));
	if (vector == nullptr)
		return HostCoord3D{0, 0, 0};
	// Normals turn with the body's matrix, as its vertices do.
	const double* m = body->transform.tmx;
	// Leaves out entries 3, 7 and 11, the matrix's translation, because moving a body must not
	// change a direction.
	HostCoord3D n{m[0] * vector->x + m[1] * vector->y + m[2] * vector->z,
				  m[4] * vector->x + m[5] * vector->y + m[6] * vector->z,
				  m[8] * vector->x + m[9] * vector->y + m[10] * vector->z};
	const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
	// Dividing by the length undoes scaling by the matrix: (0, 0, 2) with a negative number gets
	// scale -0.5 and becomes (0, 0, -1). A zero vector stays zero instead of being divided by 0.
	const double scale = length > 0.0 ? (polygon->vector < 0 ? -1.0 : 1.0) / length : 0.0;
	return HostCoord3D{n.x * scale, n.y * scale, n.z * scale};
}

ConvexPolygon Polygon::GetConvexPolygon(Int32 k) const
{
	const std::vector<Int32>* piece = polygon != nullptr ? At(polygon->convex, k) : nullptr;
	return piece != nullptr ? ConvexPolygon(data, piece) : ConvexPolygon();
}

HostCoord3D Body::GetVertex(Int32 i) const
{
	const HostCoord3D* vertex = body != nullptr ? At(body->modelVertices, i) : nullptr;
	return vertex != nullptr ? *vertex : HostCoord3D{0, 0, 0};
}

Edge Body::GetEdge(Int32 i) const
{
	const ModelEdgeData* edge = body != nullptr ? At(body->edges, i) : nullptr;
	return edge != nullptr ? Edge(data, edge) : Edge();
}

Polygon Body::GetPolygon(Int32 i) const
{
	const ModelPolygonData* polygon = body != nullptr ? At(body->polygons, i) : nullptr;
	// The polygon also receives its body, whose vector list and matrix GetNormal needs.
	return polygon != nullptr ? Polygon(data, body, polygon) : Polygon();
}

Body Element::GetBody(Int32 i) const
{
	if (element == nullptr || i < 1 || i > element->bodyCount)
		return Body();
	// An element owns a run of consecutive bodies: with firstBody 4, its body 2 is body 5 of the
	// model. The check against bodyCount keeps a caller from reaching the next element's bodies.
	const ModelBodyData* body = data->GetBody(element->firstBody + i - 1);
	return body != nullptr ? Body(data, body) : Body();
}

bool Model::GetElement(Int32 i, Element& element) const
{
	const ModelElementData* found = data != nullptr ? At(data->elements, i) : nullptr;
	if (found == nullptr)
		return false;
	element = Element(data, found);
	return true;
}

bool Model::GetBox(HostBox3D& box) const
{
	if (data == nullptr)
		return false;
	// A box supplied with the snapshot wins, even when there are no bodies.
	if (data->box) {
		box = *data->box;
		return true;
	}
	if (data->bodies.empty())
		return false;
	// Starts from a real body's box; starting from zeros would stretch the union to the origin.
	HostBox3D all = data->bodies.front().box;
	for (const ModelBodyData& body : data->bodies) {
		all.xMin = std::min(all.xMin, body.box.xMin);
		all.yMin = std::min(all.yMin, body.box.yMin);
		all.zMin = std::min(all.zMin, body.box.zMin);
		all.xMax = std::max(all.xMax, body.box.xMax);
		all.yMax = std::max(all.yMax, body.box.yMax);
		all.zMax = std::max(all.zMax, body.box.zMax);
	}
	box = all;
	return true;
}

bool Model::GetMaterial(Int32 i, Material& material) const
{
	const Material* found = data != nullptr ? At(data->materials, i) : nullptr;
	if (found == nullptr)
		return false;
	material = *found;
	return true;
}

bool Model::GetTexture(Int32 i, Texture& texture) const
{
	const Texture* found = data != nullptr ? At(data->textures, i) : nullptr;
	if (found == nullptr)
		return false;
	texture = *found;
	return true;
}

}  // namespace GSModeler

namespace Modeler {

namespace {
// Null until SetModelSource is called; installing null again makes GetModel answer false.
ModelSource modelSource = nullptr;
}

bool GetModel(GSModeler::Model& model)
{
	if (modelSource == nullptr)
		return false;
	GSModeler::ModelDataPtr data = modelSource();
	// A source may itself have no model, so the caller's object is assigned only after this test.
	if (data == nullptr)
		return false;
	model = GSModeler::Model(data);
	return true;
}

void SetModelSource(ModelSource source)
{
	modelSource = source;
}

}  // namespace Modeler
