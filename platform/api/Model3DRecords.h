// The host's 3D data of an element: the range of its bodies, then each body, face, face-edge, edge
// and vertex read by kind and number through the 3D component call. Body numbers run over the
// whole 3D model from 1; the numbers of a body's faces, face-edges, edges and vertices run from 1
// within the body.
#pragma once

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

struct Element3DInfoRecord {
	Int32 firstBody;
	Int32 lastBody;  // below firstBody: no bodies
};

enum Component3DKind : Int32 {
	Component3DBody = 1,
	Component3DFace = 2,
	Component3DFaceEdge = 3,
	Component3DEdge = 4,
	Component3DVertex = 5,
	Component3DVector = 6
};

// In: kind, body and number (number unused for a body). Out: the fields of the kind; status,
// pen and material serve the body, the face (status, material) and the edge (status, pen).
struct Component3DRecord {
	Int32 kind;
	Int32 body;
	Int32 number;
	// body
	Int32 faceCount;
	Int32 edgeCount;
	Int32 vertexCount;
	Int32 status;
	Int32 pen;
	Int32 material;
	HostBox3D box;
	HostTransform3x4 transform;
	// face
	Int32 firstFaceEdge;
	Int32 lastFaceEdge;
	Int32 vectorReference;  // signed: a negative one turns the normal round
	// face-edge: the signed edge number, 0 ends a contour
	Int32 edgeReference;
	// edge
	Int32 vertex1;
	Int32 vertex2;
	// vertex and vector
	HostCoord3D point;
};
