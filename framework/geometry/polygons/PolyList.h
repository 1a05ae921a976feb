// The owning list into which polygon operations append the pieces they produce.
#pragma once

#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/basics/List.h"

namespace morvanix {

// Owns every polygon it holds; copying clones each one (null stays null).
class PolyList : public List<CadPolygon> {
public:
	PolyList() = default;
	PolyList(const PolyList& other) = default;
	PolyList& operator=(const PolyList& other) = default;
	~PolyList() override;

	PolyList* Clone() const override;
};

}  // namespace morvanix
