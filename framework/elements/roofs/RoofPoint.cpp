/*
 * Builds polygon vertices with roof data, copying the plain point into the base and the rest
 * beside it.
 */
#include "framework/elements/roofs/RoofPoint.h"

namespace morvanix {

RoofPoint::RoofPoint() : PolyPoint(), edge{0, 0, 0.0}, roofValue(0), material(0) {}

RoofPoint::RoofPoint(const PolyPoint& point, const RoofEdgeRecord& edge, Int32 roofValue, Int32 material)
	: PolyPoint(point), edge(edge), roofValue(roofValue), material(material)
{
}

}  // namespace morvanix
