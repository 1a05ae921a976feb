// The owning vector of a polygon's sub-polygons.
#pragma once

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/Vector.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// Owns every polygon it holds; copying clones each one (null stays null).
class PolyVector : public Vector<CadPolygon> {
public:
	PolyVector() = default;
	explicit PolyVector(UInt32 capacity) : Vector<CadPolygon>(capacity) {}
	PolyVector(const PolyVector& other) = default;
	PolyVector& operator=(const PolyVector& other) = default;
	~PolyVector() override;

	PolyVector* Clone() const override;
};

}  // namespace morvanix
