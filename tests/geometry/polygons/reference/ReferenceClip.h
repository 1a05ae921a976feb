// The clip as first written, kept beside the tests as the plain rules the fast path must follow: every
// pair of edges intersected (two straight edges through the plane and levellers of the 3-D line
// intersection), vertices found by walking the contour for their id, each crossing inserted by walking
// its contour backwards, entries found again by scanning the list, nearest edges by visiting every edge.
#pragma once

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/IntersectList.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/geometry/polygons/PolyList.h"

namespace morvanix::reference {

// Line::Intersect: the plane holding this line parallel to the other, both levelled into it, the plan
// intersection there, the point taken back.
bool IntersectLines(const Line& mine, const Line& other, IntersectList& list, double tolerance);

void IntersectPolygon(const CadPolygon& a, const CadPolygon& b, IntersectList& list, double tolerance);
bool IntersectContours(CadPolygon& a, CadPolygon& b, IntersectList& list, double tolerance);
bool Contains(const CadPolygon& polygon, const CadPolygon& other, double tolerance);
bool Overlaps(const CadPolygon& polygon, const CadPolygon& other, double tolerance);
void ClipContour(CadPolygon& subject, CadPolygon& clip, PolyList* inside, PolyList* outside, double tolerance);
void Clip(const CadPolygon& polygon, const CadPolygon& other, PolyList* inside, PolyList* outside, double tolerance);

}  // namespace morvanix::reference
