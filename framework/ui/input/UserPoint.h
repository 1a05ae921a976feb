// The hook through which a tool adjusts the points the user picks: the path copies every picked
// point into its hook and keeps copies of the hook as vertices. A derived hook offers candidate
// positions (snapping) and works out its final position from the vertex that follows it.
#pragma once

#include "framework/geometry/polygons/PolyPoint.h"

namespace morvanix {

class UserPoint : public PolyPoint {
public:
	UserPoint() = default;
	explicit UserPoint(const PolyPoint& point) : PolyPoint(point) {}
	UserPoint(const UserPoint& other) = default;
	UserPoint& operator=(const UserPoint& other) = default;
	using PolyPoint::operator=;
	~UserPoint() override = default;

	UserPoint* Clone() const override;

	// The index-th alternative position the path's guide may accept instead of this one, owned by
	// the caller; null when there is none (the default offers none).
	virtual PolyPoint* GetCandidate(Int32 index) const;
	// Where the point finally lies given the vertex after it (null for none); the default is its
	// own position.
	virtual CadPoint Resolve(const PolyPoint* next) const;
};

}  // namespace morvanix
