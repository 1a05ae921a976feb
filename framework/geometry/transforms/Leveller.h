// Turns geometry so that a direction becomes the positive z axis, then about z by an angle.
#pragma once

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/Vector3.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class CadArc;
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
	// The rotaters' own axis, sine and cosine, kept beside them so that levelling a point is plain
	// arithmetic on it, with the same products in the same order as the rotaters' Rotate. (After
	// Invert the z slot holds the y rotater and the y slot the z rotater.)
	struct Turn {
		bool active;
		Int32 axis;
		double sine;
		double cosine;
		// (u, v) is the pair that turns: (y, z) about x, (x, z) about y, (x, y) about z.
		void Apply(double& x, double& y, double& z) const
		{
			double& u = axis == 0 ? y : x;
			double& v = axis == 2 ? y : z;
			const double nu = cosine * u + sine * v;
			v = cosine * v - sine * u;
			u = nu;
		}
	};
	static Turn TurnOf(const Rotater& rotater);
	void Refresh();

	Turn yTurn{false, 1, 0.0, 1.0};
	Turn xTurn{false, 0, 0.0, 1.0};
	Turn zTurn{false, 2, 0.0, 1.0};
	Vector3 direction;
	Rotater* zRotater;
	Rotater* yRotater;
	Rotater* xRotater;
};

// What the rotaters' Rotate do, the y slot's first, then the x slot's, then the z slot's. The
// point's own coordinates are read without its virtual accessors.
inline void Leveller::Level(CadPoint& point) const
{
	double& x = point.CadPoint::X();
	double& y = point.CadPoint::Y();
	double& z = point.CadPoint::Z();
	if (yTurn.active)
		yTurn.Apply(x, y, z);
	if (xTurn.active)
		xTurn.Apply(x, y, z);
	if (zTurn.active)
		zTurn.Apply(x, y, z);
}

}  // namespace morvanix
