// The host modeler's 3D model and the objects read from it: model elements (each with its GUID
// and bodies), bodies (vertices in model coordinates, edges, polygons), polygons (signed edge
// numbers with 0 between contours, normal, convex pieces), edges (vertices and the two faces on
// them) and convex pieces. Everything counts from 1; each object shares the model's snapshot, so
// it stays readable after the model is gone. An index outside a list gives an empty object.
#pragma once

#include <memory>

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "platform/modeler/ModelData.h"

namespace GSModeler {

typedef std::shared_ptr<const ModelData> ModelDataPtr;

class ConvexPolygon {
public:
	ConvexPolygon() = default;
	ConvexPolygon(const ModelDataPtr& data, const std::vector<Int32>* vertices) : data(data), vertices(vertices) {}

	Int32 GetVertexCount() const { return vertices != nullptr ? static_cast<Int32>(vertices->size()) : 0; }
	// The body's vertex number at position k (from 1); 0 outside.
	Int32 GetVertexIndex(Int32 k) const;

private:
	ModelDataPtr data;
	const std::vector<Int32>* vertices = nullptr;
};

class Edge {
public:
	Edge() = default;
	Edge(const ModelDataPtr& data, const ModelEdgeData* edge) : data(data), edge(edge) {}

	bool IsEmpty() const { return edge == nullptr; }
	Int32 GetVertex1() const { return edge != nullptr ? edge->vertex1 : 0; }
	Int32 GetVertex2() const { return edge != nullptr ? edge->vertex2 : 0; }
	// The faces on the edge (from 1), 0 for none.
	Int32 GetPolygon1() const { return edge != nullptr ? edge->polygon1 : 0; }
	Int32 GetPolygon2() const { return edge != nullptr ? edge->polygon2 : 0; }
	UInt32 GetStatus() const { return edge != nullptr ? static_cast<UInt32>(edge->status) : 0u; }
	Int16 GetPen() const { return edge != nullptr ? static_cast<Int16>(edge->pen) : 0; }

private:
	ModelDataPtr data;
	const ModelEdgeData* edge = nullptr;
};

class Polygon {
public:
	Polygon() = default;
	Polygon(const ModelDataPtr& data, const ModelBodyData* body, const ModelPolygonData* polygon)
		: data(data), body(body), polygon(polygon)
	{
	}

	bool IsEmpty() const { return polygon == nullptr; }
	// The number of its edge references, contour ends included.
	Int32 GetEdgeCount() const { return polygon != nullptr ? static_cast<Int32>(polygon->edges.size()) : 0; }
	// The signed edge number at position k (from 1); 0 between contours and outside.
	Int32 GetPolygonEdge(Int32 k) const;
	// The unit normal, turned round for a negative vector number.
	HostCoord3D GetNormal() const;
	UInt32 GetStatus() const { return polygon != nullptr ? static_cast<UInt32>(polygon->status) : 0u; }
	Int32 GetMaterialIndex() const { return polygon != nullptr ? polygon->material : 0; }
	Int32 GetConvexPolygonCount() const
	{
		return polygon != nullptr ? static_cast<Int32>(polygon->convex.size()) : 0;
	}
	ConvexPolygon GetConvexPolygon(Int32 k) const;

private:
	ModelDataPtr data;
	const ModelBodyData* body = nullptr;
	const ModelPolygonData* polygon = nullptr;
};

class Body {
public:
	Body() = default;
	Body(const ModelDataPtr& data, const ModelBodyData* body) : data(data), body(body) {}

	bool IsEmpty() const { return body == nullptr; }
	Int32 GetVertexCount() const { return body != nullptr ? static_cast<Int32>(body->modelVertices.size()) : 0; }
	Int32 GetEdgeCount() const { return body != nullptr ? static_cast<Int32>(body->edges.size()) : 0; }
	Int32 GetPolygonCount() const { return body != nullptr ? static_cast<Int32>(body->polygons.size()) : 0; }
	// Vertex i (from 1) in model coordinates; the origin outside.
	HostCoord3D GetVertex(Int32 i) const;
	Edge GetEdge(Int32 i) const;
	Polygon GetPolygon(Int32 i) const;
	UInt32 GetStatus() const { return body != nullptr ? static_cast<UInt32>(body->status) : 0u; }
	Int16 GetPen() const { return body != nullptr ? static_cast<Int16>(body->pen) : 0; }
	Int32 GetMaterialIndex() const { return body != nullptr ? body->material : 0; }
	HostBox3D GetBounds() const { return body != nullptr ? body->box : HostBox3D{}; }

private:
	ModelDataPtr data;
	const ModelBodyData* body = nullptr;
};

class Element {
public:
	Element() = default;
	Element(const ModelDataPtr& data, const ModelElementData* element) : data(data), element(element) {}

	bool IsEmpty() const { return element == nullptr; }
	GS::Guid GetElemGuid() const { return element != nullptr ? element->guid : GS::Guid(); }
	Int32 GetBodyCount() const { return element != nullptr ? element->bodyCount : 0; }
	// Body i of the element (from 1).
	Body GetBody(Int32 i) const;

private:
	ModelDataPtr data;
	const ModelElementData* element = nullptr;
};

class Model {
public:
	// An empty model; Modeler::GetModel fills it.
	Model() = default;
	explicit Model(const ModelDataPtr& data) : data(data) {}

	bool IsEmpty() const { return data == nullptr; }
	Int32 GetElementCount() const { return data != nullptr ? static_cast<Int32>(data->elements.size()) : 0; }
	// Element i (from 1); false, element untouched, outside the list.
	bool GetElement(Int32 i, Element& element) const;
	const ModelDataPtr& GetData() const { return data; }
	// The box (xMin, yMin, xMax, yMax, zMin, zMax): the host's, else the union of the bodies';
	// false, box untouched, for an empty model or one without bodies.
	bool GetBox(HostBox3D& box) const;
	Int32 GetMaterialCount() const { return data != nullptr ? static_cast<Int32>(data->materials.size()) : 0; }
	Int32 GetTextureCount() const { return data != nullptr ? static_cast<Int32>(data->textures.size()) : 0; }
	// Material / texture i (from 1), a copy; false, untouched, outside the list.
	bool GetMaterial(Int32 i, Material& material) const;
	bool GetTexture(Int32 i, Texture& texture) const;

private:
	ModelDataPtr data;
};

}  // namespace GSModeler

namespace Modeler {

// The 3D model of the host's project: true with the model filled, false (model untouched) when
// there is none.
bool GetModel(GSModeler::Model& model);

// Where GetModel asks: the stand-in host installs its snapshot here; none means no model.
typedef GSModeler::ModelDataPtr (*ModelSource)();
void SetModelSource(ModelSource source);

}  // namespace Modeler
