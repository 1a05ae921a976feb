// Turning geometry about one coordinate axis; XRotater, YRotater and ZRotater fix the axis.
#pragma once

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class CadArc;
class CadPoint;
class CadPolygon;
class Line;
class Plane;
class PolyEdge;
class Vector3;
class Vector4;

// Each rotater turns counter-clockwise by its angle seen from the positive end of its axis.
class Rotater : public GS::HostAllocated {
public:
	Rotater() = default;
	Rotater(const Rotater& other) = default;
	Rotater& operator=(const Rotater& other) = default;
	virtual ~Rotater() = default;

	virtual Rotater* Clone() const = 0;
	// 0 for x, 1 for y, 2 for z.
	virtual Int32 GetAxis() const = 0;
	virtual double GetAngle() const;
	virtual bool IsActive() const;
	// Active only when |angle| is above the tolerance.
	virtual void SetAngle(double angle, double tolerance);
	virtual void Invert();
	virtual void Rotate(CadPoint& point) const = 0;
	// Whole shapes (RotaterShapes.cpp; the polygon in CadPolygonTurn.cpp), in the host's slot order
	// among the vector overloads; each does nothing when the rotater is not active.
	// Every vertex of the polygon and of its sub-polygons; edge values, ids and flags stay.
	virtual void Rotate(CadPolygon& polygon) const;
	virtual void Rotate(Plane& plane) const;
	// Turns x, y and z; w stays.
	virtual void Rotate(Vector4& vector) const;
	virtual void Rotate(Vector3& vector) const;
	virtual void Rotate(Line& line) const;
	virtual void Rotate(PolyEdge& edge) const;
	// The arc through the turned start, mid and end points; a full circle stays full.
	virtual void Rotate(CadArc& arc) const;

	// Sine and cosine of the negated stored angle (0 and 1 while not active).
	double GetSine() const { return sine; }
	double GetCosine() const { return cosine; }

protected:
	// (u, v) is the pair of coordinates that turns: (y, z) about x, (x, z) about y, (x, y) about z.
	void Turn(double& u, double& v) const
	{
		const double nu = cosine * u + sine * v;
		v = cosine * v - sine * u;
		u = nu;
	}

	bool active = false;
	double angle = 0.0;
	// Sine and cosine of the negated stored angle.
	double sine = 0.0;
	double cosine = 1.0;
};

class XRotater : public Rotater {
public:
	XRotater() = default;
	XRotater(double angle, double tolerance) { SetAngle(angle, tolerance); }
	Rotater* Clone() const override;
	Int32 GetAxis() const override { return 0; }
	void Rotate(CadPoint& point) const override;
	using Rotater::Rotate;
};

// Stores the negated angle, so that it turns the same way as the other two.
class YRotater : public Rotater {
public:
	YRotater() = default;
	YRotater(double angle, double tolerance) { SetAngle(angle, tolerance); }
	Rotater* Clone() const override;
	Int32 GetAxis() const override { return 1; }
	double GetAngle() const override;
	void SetAngle(double angle, double tolerance) override;
	void Rotate(CadPoint& point) const override;
	using Rotater::Rotate;
};

class ZRotater : public Rotater {
public:
	ZRotater() = default;
	ZRotater(double angle, double tolerance) { SetAngle(angle, tolerance); }
	Rotater* Clone() const override;
	Int32 GetAxis() const override { return 2; }
	void Rotate(CadPoint& point) const override;
	using Rotater::Rotate;
};

}  // namespace morvanix
