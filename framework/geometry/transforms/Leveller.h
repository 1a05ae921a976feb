// Turns geometry so that a direction becomes the positive z axis, then about z by an angle.
#pragma once

#include "framework/geometry/basics/Vector3.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class CadArc;
class CadPoint;
class CadPolygon;
class Line;
class Rotater;

class Leveller : public GS::HostAllocated {
public:
	// The identity: direction (0, 0, 1), angle 0.
	Leveller();
	Leveller(const Vector3& direction, double angle, double tolerance);
	Leveller(const Leveller& other);
	Leveller& operator=(const Leveller& other);
	virtual ~Leveller();

	virtual const Vector3& GetDirection() const;
	virtual void Set(const Vector3& direction, double angle, double tolerance);
	// Replaces the turn about z by one of -angle.
	virtual void SetAngle(double angle);
	// Every vertex, the polygon's own first, then each sub-polygon's (CadPolygonTurn.cpp); answers the
	// number of sub-polygons.
	virtual Int32 Level(CadPolygon& polygon) const;
	// The centre, then the axis (RotaterShapes.cpp).
	virtual void Level(CadArc& arc) const;
	// The start point, then the end point.
	virtual void Level(Line& line) const;
	// The y, then the x, then the z rotation, in place.
	virtual void Level(CadPoint& point) const;

	// Afterwards Level applies the inverse map and takes levelled geometry back.
	void Invert();

	const Rotater& GetZRotater() const { return *zRotater; }
	const Rotater& GetYRotater() const { return *yRotater; }
	const Rotater& GetXRotater() const { return *xRotater; }

private:
	Vector3 direction;
	Rotater* zRotater;
	Rotater* yRotater;
	Rotater* xRotater;
};

}  // namespace morvanix
