// One edit operation of the host (drag, rotate, mirror, stretch) kept as the host's edit record.
#pragma once

#include "framework/geometry/basics/CadPoint.h"
#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Vector3;

class Transformation : public GS::HostAllocated {
public:
	// From the edit operation the host reports in progress.
	explicit Transformation(const HostEditOperation& operation);
	// The flag becomes the negation of the bool; the origin is the point in plan.
	Transformation(UInt32 kind, bool negatedFlag, const CadPoint& origin);
	Transformation(const Transformation& other) = default;
	Transformation& operator=(const Transformation& other) = default;
	virtual ~Transformation() = default;

	// The host's edit operation in progress (a zeroed record when the host gives none); owned by
	// the caller.
	static Transformation* GetCurrent();

	virtual Transformation* Clone() const;
	// Same kind and flag, origins within 1e-5 in plan, the three points within 1e-5.
	virtual bool IsEqual(const Transformation& other) const;

	// Begin and end from any shape with a start and an end point (a Line, a polygon edge).
	template <class TwoPointShape>
	void SetPoints(const TwoPointShape& shape)
	{
		shape.Start().Get3D(record.begin);
		shape.End().Get3D(record.end);
	}

	UInt32 GetKind() const { return record.kind; }
	bool GetFlag() const { return record.flag; }
	CadPoint GetOrigin() const { return CadPoint(record.origin); }
	CadPoint GetBegin() const { return CadPoint(record.begin); }
	CadPoint GetEnd() const { return CadPoint(record.end); }
	CadPoint GetFourth() const { return CadPoint(record.fourth); }
	const HostEditRecord& GetRecord() const { return record; }

protected:
	// A cleared record.
	Transformation();

	HostEditRecord record;
};

class MoveTransform : public Transformation {
public:
	MoveTransform(const Vector3& offset, const CadPoint& from);
	Transformation* Clone() const override;
};

class RotateTransform : public Transformation {
public:
	RotateTransform(const CadPoint& origin, double angle);
	Transformation* Clone() const override;
};

}  // namespace morvanix
