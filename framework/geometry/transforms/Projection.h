// How the host's 3D window looks at the model: a perspective camera with a target, or a parallel view
// along a direction. Each kind holds a copy of the host's parameter block for it.
#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/Vector3.h"
#include "platform/api/ProjectionRecords.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Cube;

class Projection : public GS::HostAllocated {
public:
	virtual ~Projection() = default;

	// The host's 3D window view ('GP3D'): a perspective when the record says so, else a parallel
	// view at scale 1.0; empty when the host fails.
	static boost::shared_ptr<Projection> GetCurrent();
	// Makes the projection the host's 3D window view ('CP3D'); false when the host refuses it.
	static bool Apply(const Projection& projection);

	virtual CadPoint GetCamera() const = 0;
	// From the camera towards what it looks at, in model space.
	virtual Vector3 GetViewVector() const = 0;
	// Turns the point in place from the view frame into the model's orientation.
	virtual void ApplyViewRotation(CadPoint& point) const = 0;
	virtual void SetCamera(const CadPoint& camera) = 0;
	virtual void SetViewVector(const Vector3& vector, bool setDistance) = 0;
	virtual void SetUpVector(const Vector3& up) = 0;
	// The whole record: cleared, the perspective flag at byte 0, the block at byte 40.
	virtual void ToHostRecord(HostProjection3D& record) const = 0;

protected:
	Projection() = default;
	Projection(const Projection&) = default;
	Projection& operator=(const Projection&) = default;
};

class PerspectiveProjection : public Projection {
public:
	// A zero-filled block.
	PerspectiveProjection();
	explicit PerspectiveProjection(const HostPerspectiveBlock& block) : block(block) {}
	PerspectiveProjection(const PerspectiveProjection& other) = default;
	PerspectiveProjection& operator=(const PerspectiveProjection& other) = default;

	CadPoint GetCamera() const override;
	// The target minus the camera.
	Vector3 GetViewVector() const override;
	// About the view axis by the roll, then by the view's elevation and azimuth.
	void ApplyViewRotation(CadPoint& point) const override;
	// The target moves with the camera; the view vector stays.
	void SetCamera(const CadPoint& camera) override;
	// The target moves round the camera onto the vector's direction, at the vector's length when
	// setDistance is set, otherwise at the kept distance.
	void SetViewVector(const Vector3& vector, bool setDistance) override;
	// The roll that makes the vector point up in the view.
	void SetUpVector(const Vector3& up) override;
	void ToHostRecord(HostProjection3D& record) const override;

	const HostPerspectiveBlock& GetBlock() const { return block; }

private:
	HostPerspectiveBlock block;
};

class OrthogonalProjection : public Projection {
public:
	// A zero-filled block, scale 1.0.
	OrthogonalProjection();
	explicit OrthogonalProjection(const HostParallelBlock& block) : block(block), scale(1.0) {}
	OrthogonalProjection(const OrthogonalProjection& other) = default;
	OrthogonalProjection& operator=(const OrthogonalProjection& other) = default;

	// The camera for the project's 3D model; the origin when there is no model box.
	CadPoint GetCamera() const override;
	// A point outside the box looking at its centre: the centre moved back along the view direction by
	// half the box's diagonal. The origin without a box.
	CadPoint GetCameraFor(const Cube* modelBounds) const;
	// The model-space direction of the view axis.
	Vector3 GetViewVector() const override;
	void ApplyViewRotation(CadPoint& point) const override;
	// A parallel view has no camera position: nothing changes.
	void SetCamera(const CadPoint& camera) override;
	// Rebuilds the view transformation and its inverse; the flag plays no part.
	void SetViewVector(const Vector3& vector, bool setDistance = false) override;
	// Nothing changes.
	void SetUpVector(const Vector3& up) override;
	void ToHostRecord(HostProjection3D& record) const override;

	const HostParallelBlock& GetBlock() const { return block; }
	double GetScale() const { return scale; }
	void SetScale(double value) { scale = value; }

private:
	HostParallelBlock block;
	double scale;
};

}  // namespace morvanix
