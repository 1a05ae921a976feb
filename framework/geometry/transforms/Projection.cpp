/*
 * Translates between the host's 3D view records and objects that can be asked for, or given, a
 * camera and a direction. GetCurrent fetches the record and picks the class by its flag; Apply
 * lets the object write a full record and sends it back. The setters change only the object's own
 * block, so the window does not follow until Apply is called. The perspective kind derives its
 * direction from two stored points, the parallel kind from its stored inverse matrix.
 */
#include "framework/geometry/transforms/Projection.h"

#include <cstring>

#include "framework/core/host/Host.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Matrix4x4.h"
#include "framework/geometry/transforms/Rotater.h"
#include "framework/library/model3d/Model.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/HostApi.h"

namespace morvanix {

// Perspective

PerspectiveProjection::PerspectiveProjection()
{
	// Camera and target coincide and the distance is 0, so the first SetViewVector needs
	// setDistance to give the view a length.
	std::memset(&block, 0, sizeof block);
}

CadPoint PerspectiveProjection::GetCamera() const
{
	return CadPoint(block.camera.x, block.camera.y, block.cameraZ);
}

Vector3 PerspectiveProjection::GetViewVector() const
{
	return Vector3(block.target.x - block.camera.x, block.target.y - block.camera.y, block.targetZ - block.cameraZ);
}

void PerspectiveProjection::ApplyViewRotation(CadPoint& point) const
{
	const Vector3 view = GetViewVector();
	// In the view frame the x axis is the line of sight, so the roll must come first, while the
	// point is still in that frame. Elevation and then azimuth carry (1, 0, 0) onto the view
	// direction; for a level view along +y it ends at (0, 1, 0).
	XRotater(block.rollAngle, GeometryTolerance).Rotate(point);
	YRotater(-view.GetElevationAngle(), GeometryTolerance).Rotate(point);
	ZRotater(view.GetAngle(), GeometryTolerance).Rotate(point);
}

void PerspectiveProjection::SetCamera(const CadPoint& camera)
{
	// Read before the camera changes, since the vector is derived from it. Moving the camera from
	// (0, 0, 0) to (5, 0, 0) with the target at (10, 0, 0) puts the target at (15, 0, 0).
	const Vector3 view = GetViewVector();
	block.camera = HostCoord2D{camera.GetX(), camera.GetY()};
	block.cameraZ = camera.GetZ();
	SetViewVector(view, true);
}

void PerspectiveProjection::SetViewVector(const Vector3& vector, bool setDistance)
{
	if (setDistance)
		block.distance = vector.GetLength();
	CadPoint target = GetCamera();
	target.OffsetPolar(block.distance, vector.GetAngle(), vector.GetElevationAngle());
	block.target = HostCoord2D{target.GetX(), target.GetY()};
	block.targetZ = target.GetZ();
}

void PerspectiveProjection::SetUpVector(const Vector3& up)
{
	const Vector3 view = GetViewVector();
	Vector3 turned(up);
	// Undoes the azimuth and then the elevation, the reverse of ApplyViewRotation, so the roll is
	// relative to the current view direction: set that first. The last quarter turn about x brings
	// +z to +y, so for a level view an up vector of (0, 0, 1) gives roll 0.
	ZRotater(-view.GetAngle(), GeometryTolerance).Rotate(turned);
	YRotater(view.GetElevationAngle(), GeometryTolerance).Rotate(turned);
	XRotater(-HalfPi, GeometryTolerance).Rotate(turned);
	block.rollAngle = turned.GetElevationAngle();
}

void PerspectiveProjection::ToHostRecord(HostProjection3D& record) const
{
	std::memset(&record, 0, sizeof record);
	record.isPerspective = true;
	record.perspective = block;
}

// Parallel view

OrthogonalProjection::OrthogonalProjection() : scale(1.0)
{
	std::memset(&block, 0, sizeof block);
}

CadPoint OrthogonalProjection::GetCamera() const
{
	const Project* project = theHost.GetProject();
	const Model* model = project != nullptr ? project->GetModel() : nullptr;
	const std::unique_ptr<Cube> bounds = model != nullptr ? model->GetBounds() : nullptr;
	return GetCameraFor(bounds.get());
}

CadPoint OrthogonalProjection::GetCameraFor(const Cube* modelBounds) const
{
	if (modelBounds == nullptr)
		return CadPoint();
	const Vector3 view = GetViewVector();
	CadPoint camera = modelBounds->GetCentre();
	const double diagonal = CadPoint(modelBounds->Min()).Distance(modelBounds->Max());
	// The negative distance steps back against the view. A box from (0, 0, 0) to (2, 4, 4) has
	// diagonal 6, so a view along +x puts the camera at (-2, 2, 2).
	camera.OffsetPolar(-0.5 * diagonal, view.GetAngle(), view.GetElevationAngle());
	return camera;
}

Vector3 OrthogonalProjection::GetViewVector() const
{
	const Matrix4x4 toModel(block.inverseView);
	// The view looks down its own -z axis. Subtracting the transformed origin removes any
	// translation and leaves the direction.
	const CadPoint ahead = CadPoint(0.0, 0.0, -1.0) * toModel;
	const CadPoint origin = CadPoint() * toModel;
	return Vector3(ahead.GetX() - origin.GetX(), ahead.GetY() - origin.GetY(), ahead.GetZ() - origin.GetZ());
}

void OrthogonalProjection::ApplyViewRotation(CadPoint& point) const
{
	const Vector3 view = GetViewVector();
	YRotater(-view.GetElevationAngle(), GeometryTolerance).Rotate(point);
	ZRotater(view.GetAngle(), GeometryTolerance).Rotate(point);
}

void OrthogonalProjection::SetCamera(const CadPoint&) {}

void OrthogonalProjection::SetViewVector(const Vector3& vector, bool)
{
	// The z rotation brings the view's azimuth onto +y, then the x rotation tips the direction
	// onto -z, the axis GetViewVector reads. For a level view along +x, (1, 0, 0) goes to (0, 1,
	// 0) and then to (0, 0, -1).
	const Matrix4x4 view = Matrix4x4::RotationX(vector.GetElevationAngle() + HalfPi)
							   .Multiply(Matrix4x4::RotationZ(HalfPi - vector.GetAngle()));
	view.ToArray12(block.view);
	// GetViewVector reads only the inverse, so the two matrices must be replaced together.
	view.GetInverse().ToArray12(block.inverseView);
}

void OrthogonalProjection::SetUpVector(const Vector3&) {}

void OrthogonalProjection::ToHostRecord(HostProjection3D& record) const
{
	std::memset(&record, 0, sizeof record);
	record.isPerspective = false;
	record.parallel = block;
}

boost::shared_ptr<Projection> Projection::GetCurrent()
{
	HostProjection3D record;
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	if (HostApi::Environment(FourCharCode("GP3D"), &record, nullptr) != NoError)
		return boost::shared_ptr<Projection>();
	const UInt8* bytes = reinterpret_cast<const UInt8*>(&record);
	// The flag is tested as a raw byte, so that a value other than 0 or 1 from the host still
	// counts as perspective without being read as a bool.
	if (bytes[0] != 0)
		return boost::shared_ptr<Projection>(new PerspectiveProjection(record.perspective));
	return boost::shared_ptr<Projection>(new OrthogonalProjection(record.parallel));
}

bool Projection::Apply(const Projection& projection)
{
	// Left uninitialised here: each ToHostRecord override must clear the whole record before
	// filling it.
	HostProjection3D record;
	projection.ToHostRecord(record);
	return HostApi::Environment(FourCharCode("CP3D"), &record, nullptr) == NoError;
}

}  // namespace morvanix
