// The host geometry module's polygon record and the functions over it.
//
// Every array is a relocatable handle of the memory manager holding 1-based elements (element 0 is
// present and zero). The coordinates list the contours one after the other, each repeating its
// first coordinate as its last; contour c ends at coordinate contourEnds[c] (contourEnds[0] = 0).
// Edge j runs from coordinate j to coordinate j + 1 within a contour; an arc record gives the
// signed central angle (radians, positive counter-clockwise) of the edge from its begin to its end
// coordinate.
#pragma once

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/VAArray.h"

namespace Geometry {

// The result of the module's functions: 0 is success.
typedef Int16 GeometryErrCode;
constexpr GeometryErrCode ErrBadPolygonData = 1;  // a null array, a bad count, index or edge
constexpr GeometryErrCode ErrDegenerateEdge = 2;  // an edge would reverse, vanish or lose its radius
constexpr GeometryErrCode ErrSelfCrossing = 3;    // a new edge would meet another edge

// Bits of the status word; a record built completely has all three.
constexpr UInt32 Polygon2DBoxValid = 1;
constexpr UInt32 Polygon2DOriented = 2;
constexpr UInt32 Polygon2DComplete = 4;

struct Box2DData {
	double xMin;
	double yMin;
	double xMax;
	double yMax;
};

struct PolyArcRec {
	Int32 begIndex;
	Int32 endIndex;
	double arcAngle;
};

struct Polygon2DData {
	UInt32 status;
	Box2DData boundBox;
	Int32 nVertices;          // coordinates
	Int32 nArcs;
	Int32 nContours;
	GSHandle vertices;        // HostCoord2D [nVertices + 1]
	GSHandle arcs;            // PolyArcRec [nArcs + 1]
	GSHandle contourEnds;     // Int32 [nContours + 1]
	GSHandle vertexData;      // vertexDataSize bytes per coordinate [nVertices + 1]
	Int32 vertexDataSize;
	GSHandle extraData;       // one further Int32
};

// Zeroes every field (no handle is freed).
void InitPolygon2DData(Polygon2DData* data);

// The box of the coordinates and of the arcs' bulges.
void GetPolygon2DDataBoundBox(const Polygon2DData& data, Box2DData* box);

// Makes contour 1 counter-clockwise and every other contour clockwise, reversing a contour in place
// (coordinates, vertex data, arc ends, arc angles negated); a contour already so is untouched.
GeometryErrCode OrientPolygon2DData(Polygon2DData* data);

// Moves edge edgeIndex parallel to itself by offset (positive: to the edge's left) and appends the
// resulting record to results. A straight edge moves along its normal, an arc keeps its centre.
// The straight neighbours of a straight edge are extended or trimmed to its new line; otherwise
// straight connectors join the old ends to the moved ones. On a non-zero result nothing is appended.
// Throws GS::OutOfMemoryException (nothing appended, nothing left allocated).
GeometryErrCode OffsetPolygon2DDataEdge(const Polygon2DData& data, Int32 edgeIndex, double offset,
										GS::VAArray<Polygon2DData>* results);

// Frees every handle of the record and zeroes it; safe on a record already freed.
void FreePolygon2DData(Polygon2DData* data);

}  // namespace Geometry
