// The rotaters' and the leveller's operations on whole polygons.
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/transforms/Leveller.h"
#include "framework/geometry/polygons/PolyVector.h"
#include "framework/geometry/transforms/Rotater.h"

namespace morvanix {

void Rotater::Rotate(CadPolygon& polygon) const
{
	if (!IsActive())
		return;
	auto turn = [this](CadPolygon& contour) {
		for (Int32 k = contour.GetCount() - 1; k >= 0; --k)
			Rotate(static_cast<CadPoint&>(*contour[static_cast<UInt32>(k)]));
	};
	turn(polygon);
	// A sub-polygon list may hold an empty place (null): there is nothing to turn there.
	for (Int32 j = 0; j < polygon.GetSubPolygonCount(); ++j) {
		if (CadPolygon* hole = polygon.GetSubPolygon(j))
			turn(*hole);
	}
}

Int32 Leveller::Level(CadPolygon& polygon) const
{
	auto level = [this](CadPolygon& contour) {
		for (PolyPoint* vertex : contour)
			Level(static_cast<CadPoint&>(*vertex));
	};
	level(polygon);
	const Int32 holes = polygon.GetSubPolygonCount();
	for (Int32 j = 0; j < holes; ++j) {
		if (CadPolygon* hole = polygon.GetSubPolygon(j))
			level(*hole);
	}
	return holes;
}

}  // namespace morvanix
