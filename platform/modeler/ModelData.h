// The host's 3D model as one snapshot: the model elements (each with its GUID and its run of
// bodies) and the bodies numbered 1..N over the whole model. Each body keeps what the host's 3D
// queries hand out (own coordinates, the matrix, face-edge numbering) and what the modeler's
// objects hand out (vertices in model coordinates, the faces on each edge, convex pieces). Every
// list counts from 1; 0 in an edge's face or a face's edge list means none.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"
#include "platform/modeler/Material.h"
#include "platform/modeler/Texture.h"

namespace GSModeler {

struct ModelEdgeData {
	Int32 vertex1 = 0;
	Int32 vertex2 = 0;
	Int32 status = 0;
	Int32 pen = 1;
	// The first two faces that use the edge, 0 for none (filled by ModelData::Complete).
	Int32 polygon1 = 0;
	Int32 polygon2 = 0;
};

struct ModelPolygonData {
	// Signed edge numbers; 0 ends a contour, so the outline comes first, then each hole.
	std::vector<Int32> edges;
	Int32 vector = 0;  // signed: a negative one turns the normal round
	Int32 status = 0;
	Int32 material = 0;
	// Filled by ModelData::Complete: the number of its first face-edge in the body, and its convex
	// pieces as vertex numbers (one piece for a convex face without holes, else none).
	Int32 firstFaceEdge = 1;
	std::vector<std::vector<Int32>> convex;
};

struct ModelBodyData {
	HostBox3D box{};
	Int32 status = 0;
	Int32 pen = 1;
	Int32 material = 0;
	HostTransform3x4 transform{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}};
	std::vector<HostCoord3D> vertices;  // the body's own coordinates
	std::vector<ModelEdgeData> edges;
	std::vector<HostCoord3D> vectors;
	std::vector<ModelPolygonData> polygons;
	// Filled by ModelData::Complete: the vertices moved by the matrix, and every face's edge
	// references in face order (face-edge n is faceEdges[n - 1]).
	std::vector<HostCoord3D> modelVertices;
	std::vector<Int32> faceEdges;
};

struct ModelElementData {
	GS::Guid guid;
	Int32 firstBody = 1;
	Int32 bodyCount = 0;
};

class ModelData {
public:
	std::vector<ModelElementData> elements;
	std::vector<ModelBodyData> bodies;
	// The model's materials and textures, each numbered from 1.
	std::vector<Material> materials;
	std::vector<Texture> textures;
	// The model's box as the host keeps it; none: the union of the bodies' boxes.
	std::optional<HostBox3D> box;

	// Derives the filled-in fields of every body from the rest.
	void Complete();
	// Body n (from 1), or null outside the list.
	const ModelBodyData* GetBody(Int32 number) const;
};

}  // namespace GSModeler
