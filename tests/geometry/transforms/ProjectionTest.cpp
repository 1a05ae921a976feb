/*
 * Checks how the perspective and parallel projections fill the host's 3D projection record, and
 * how camera, target, view vector and roll depend on one another. The perspective tests start from
 * one sample camera whose unused bytes carry a marker, so an unwanted write shows up. A parallel
 * view stores no camera; it derives one from its direction and a model box, given directly or
 * fetched through the project. The last tests use the simulated host for that box and random
 * directions for the view vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "framework/core/host/Host.h"
#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/Projection.h"
#include "framework/library/model3d/Model.h"
#include "framework/model/drawings/Project.h"
#include "framework/geometry/basics/Vector3.h"
#include "platform/api/ProjectionRecords.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/geometry/basics/ValueTypeChecks.h"

namespace morvanix {
namespace {
namespace projection_test {

using testing::Near;

// Checks the half-open range from up to but not including to; an empty range counts as matching.
bool AllBytes(const unsigned char* bytes, size_t from, size_t to, unsigned char value)
{
	for (size_t i = from; i < to; ++i) {
		if (bytes[i] != value)
			return false;
	}
	return true;
}

// Camera (1, 2, 3) looking at (4, 6, 3): view vector (3, 4, 0), distance 5.
HostPerspectiveBlock SampleCamera()
{
	HostPerspectiveBlock block;
	std::memset(&block, 0x5A, sizeof block);  // the host's own bytes are carried unchanged
	block.rollAngle = 0.0;
	// Has to agree with the camera and target below, sqrt(3 * 3 + 4 * 4) = 5, because
	// SetViewVector without setDistance relies on the stored distance.
	block.distance = 5.0;
	block.camera = HostCoord2D{1, 2};
	block.cameraZ = 3.0;
	block.target = HostCoord2D{4, 6};
	block.targetZ = 3.0;
	return block;
}

TEST(Projection, ParallelViewRecordHasFlagZeroAndTheBlockAtForty)
{
	const OrthogonalProjection view;
	EXPECT_EQ(view.GetScale(), 1.0);
	HostProjection3D record;
	// The record starts out dirty, so any byte that ToHostRecord forgets to write keeps 0xEE and
	// fails the checks. This matters for padding as well as for fields.
	std::memset(&record, 0xEE, sizeof record);
	view.ToHostRecord(record);
	const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
	EXPECT_EQ(bytes[0], 0);
	// 328 is the full extent checked: 40 bytes of header followed by the 288 bytes of the parallel
	// block.
	EXPECT_TRUE(AllBytes(bytes, 0, 328, 0)) << "a default parallel view writes a cleared record";

	OrthogonalProjection turned;
	turned.SetViewVector(Vector3(0, 1, 0));
	turned.ToHostRecord(record);
	// bytes still points into record, so it sees the second write; only the flag and header have
	// to stay zero now that the block holds a direction.
	EXPECT_EQ(bytes[0], 0);
	EXPECT_TRUE(AllBytes(bytes, 1, 40, 0));
	EXPECT_EQ(std::memcmp(bytes + 40, &turned.GetBlock(), 288), 0);
}

TEST(Projection, PerspectiveRecordHasFlagOneAndTheBlockAtForty)
{
	const HostPerspectiveBlock block = SampleCamera();
	const PerspectiveProjection camera(block);
	HostProjection3D record;
	std::memset(&record, 0xEE, sizeof record);
	camera.ToHostRecord(record);
	const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
	EXPECT_EQ(bytes[0], 1);
	EXPECT_TRUE(AllBytes(bytes, 1, 40, 0));
	EXPECT_EQ(std::memcmp(bytes + 40, &block, 224), 0);
	// The perspective block is 64 bytes shorter than the parallel one, so bytes 264 to 327 are
	// left over and must be cleared, not keep old contents.
	EXPECT_TRUE(AllBytes(bytes, 40 + 224, 328, 0));

	const PerspectiveProjection empty;
	empty.ToHostRecord(record);
	// Even an empty perspective projection sets the flag, which is what tells it from a cleared
	// parallel record.
	EXPECT_EQ(bytes[0], 1);
	EXPECT_TRUE(AllBytes(bytes, 1, 328, 0));
}

TEST(Projection, PerspectiveCameraAndTarget)
{
	PerspectiveProjection camera(SampleCamera());
	EXPECT_TRUE(Near(camera.GetCamera(), CadPoint(1, 2, 3), 0.0));
	EXPECT_TRUE(Near(camera.GetViewVector(), Vector3(3, 4, 0), 0.0));

	// The target moves with the camera.
	camera.SetCamera(CadPoint(11, 12, 13));
	EXPECT_TRUE(Near(camera.GetCamera(), CadPoint(11, 12, 13), 0.0));
	EXPECT_TRUE(Near(camera.GetViewVector(), Vector3(3, 4, 0), 1e-12));
	// The camera moved by (10, 10, 10), so the target goes from x = 4 to 14 and from z = 3 to 13,
	// which leaves view vector and distance alone.
	EXPECT_NEAR(camera.GetBlock().target.x, 14.0, 1e-12);
	EXPECT_NEAR(camera.GetBlock().targetZ, 13.0, 1e-12);
	EXPECT_DOUBLE_EQ(camera.GetBlock().distance, 5.0);

	// Without setDistance the target turns round the camera at the kept distance.
	camera.SetViewVector(Vector3(0, 0, 2), false);
	// Only the direction of (0, 0, 2) is used; it is stretched to the stored distance 5. With
	// setDistance, as below, the vector's own length becomes the new distance.
	EXPECT_TRUE(Near(camera.GetViewVector(), Vector3(0, 0, 5), 1e-12));
	EXPECT_DOUBLE_EQ(camera.GetBlock().distance, 5.0);
	camera.SetViewVector(Vector3(-2, 0, 0), true);
	EXPECT_TRUE(Near(camera.GetViewVector(), Vector3(-2, 0, 0), 1e-12));
	EXPECT_DOUBLE_EQ(camera.GetBlock().distance, 2.0);
	// The bytes the projection does not read stay as the host gave them.
	EXPECT_EQ(camera.GetBlock().middle[17], 0x5A);
	EXPECT_EQ(camera.GetBlock().head[0], 0x5A);
}

TEST(Projection, PerspectiveViewRotationAndRoll)
{
	HostPerspectiveBlock block = SampleCamera();
	block.target = HostCoord2D{1, 7};  // looking along +y
	PerspectiveProjection camera(block);
	CadPoint p(1, 0, 0);
	// Takes the x axis to the view direction: the camera looks along +y, so (1, 0, 0) becomes (0,
	// 1, 0).
	camera.ApplyViewRotation(p);
	EXPECT_TRUE(Near(p, CadPoint(0, 1, 0), 1e-12));

	// Upright: no roll; an up vector lying on its side gives a quarter turn.
	camera.SetUpVector(Vector3(0, 0, 1));
	EXPECT_NEAR(camera.GetBlock().rollAngle, 0.0, 1e-12);
	camera.SetUpVector(Vector3(1, 0, 0));
	// Only the size of the roll is fixed here; its sign is left open.
	EXPECT_NEAR(std::fabs(camera.GetBlock().rollAngle), HalfPi, 1e-12);
	// With a roll, ApplyViewRotation first turns about x.
	block.target = HostCoord2D{6, 2};  // looking along +x
	// Looking along +x needs no turn of its own, so the roll alone is seen: a quarter turn about x
	// takes y to z.
	block.rollAngle = HalfPi;
	PerspectiveProjection rolled(block);
	CadPoint q(0, 1, 0);
	rolled.ApplyViewRotation(q);
	EXPECT_TRUE(Near(q, CadPoint(0, 0, 1), 1e-12));
}

TEST(Projection, ParallelViewCamera)
{
	OrthogonalProjection view;
	view.SetViewVector(Vector3(1, 0, 0), false);
	EXPECT_TRUE(Near(view.GetCameraFor(nullptr), CadPoint(0, 0, 0), 0.0)) << "no model box";
	const Cube model(0, 0, 0, 2, 2, 2);
	// The camera sits behind the centre of the box, against the view direction, at half the box's
	// diagonal. For a cube of side 2 that is sqrt(12) / 2 = sqrt(3) from (1, 1, 1).
	EXPECT_TRUE(Near(view.GetCameraFor(&model), CadPoint(1 - std::sqrt(3.0), 1, 1), 1e-12));
	view.SetViewVector(Vector3(0, 0, -3));
	// Looking down puts the camera above the centre; the length 3 of the vector plays no part in
	// the distance.
	EXPECT_TRUE(Near(view.GetCameraFor(&model), CadPoint(1, 1, 1 + std::sqrt(3.0)), 1e-12));

	// A parallel view has no camera position or roll to change.
	const HostParallelBlock before = view.GetBlock();
	view.SetCamera(CadPoint(5, 5, 5));
	view.SetUpVector(Vector3(1, 0, 0));
	// Both setters must leave the whole block untouched, which a byte comparison with the earlier
	// copy shows.
	EXPECT_EQ(std::memcmp(&before, &view.GetBlock(), sizeof before), 0);

	CadPoint p(1, 0, 0);
	OrthogonalProjection north;
	north.SetViewVector(Vector3(0, 1, 0));
	north.ApplyViewRotation(p);
	EXPECT_TRUE(Near(p, CadPoint(0, 1, 0), 1e-12));
}

// The parallel view's camera from the host: the project's 3D model box, or the origin without one.
class ProjectionHostTest : public sim::SimHostTest {
protected:
	// theHost outlives a single test, so its project is dropped before and after each one;
	// otherwise a model box cached by one test could reach the next.
	ProjectionHostTest() { theHost.DeleteProject(); }
	~ProjectionHostTest() override { theHost.DeleteProject(); }
};

TEST_F(ProjectionHostTest, ParallelViewCameraLooksAtTheModelBox)
{
	// The project's model keeps its box until it is reset: each look asks anew.
	const auto camera = [](const OrthogonalProjection& of) {
		// Without a host there may be no project, so the pointer is tested before its model is
		// reset.
		if (Project* project = theHost.GetProject())
			project->GetModel()->Reset();
		return of.GetCamera();
	};
	OrthogonalProjection view;
	view.SetViewVector(Vector3(1, 0, 0), false);
	EXPECT_TRUE(Near(camera(view), CadPoint(0, 0, 0), 0.0)) << "the project has no 3D model";

	// The host's order: xMin, yMin, xMax, yMax, zMin, zMax.
	host_.Store().Services().modelBox = HostBox3D{0, 0, 2, 2, 0, 2};
	EXPECT_TRUE(Near(camera(view), CadPoint(1 - std::sqrt(3.0), 1, 1), 1e-12));
	host_.Store().Services().modelBox = HostBox3D{0, 0, 2, 2, 0, 4};
	// The box is now 4 high: its centre rises to z = 2 and half its diagonal is sqrt(4 + 4 + 16) /
	// 2 = sqrt(6).
	EXPECT_TRUE(Near(camera(view), CadPoint(1 - std::sqrt(6.0), 1, 2), 1e-12));

	host_.Store().Services().modelBox.reset();
	EXPECT_TRUE(Near(camera(view), CadPoint(0, 0, 0), 0.0));
	// The box is put back before the host goes, so the origin below can only come from the missing
	// host, not from a missing box.
	host_.Store().Services().modelBox = HostBox3D{0, 0, 2, 2, 0, 2};
	host_.Uninstall();
	EXPECT_TRUE(Near(camera(view), CadPoint(0, 0, 0), 0.0)) << "no host";
}

TEST(ProjectionProperty, ParallelViewVectorRoundTripsAsAUnitVector)
{
	std::mt19937_64 engine = testing::SeededEngine(2115);
	std::uniform_real_distribution<double> length(0.1, 100.0);
	for (int i = 0; i < 1000; ++i) {
		// The length is varied separately from the direction, since the view keeps only the
		// direction and must return a unit vector whatever length went in.
		const Vector3 direction = Vector3(testing::RandomPoint(engine, 1.0)).GetUnit() * length(engine);
		OrthogonalProjection view;
		view.SetViewVector(direction);
		EXPECT_TRUE(Near(view.GetViewVector(), direction.GetUnit(), 1e-9)) << i;
	}
	// Straight up and straight down too.
	for (const Vector3& vertical : {Vector3(0, 0, 4), Vector3(0, 0, -4)}) {
		// Vertical directions have no heading in the xy plane, so they are tested apart from the
		// random ones, which practically never hit them.
		OrthogonalProjection view;
		view.SetViewVector(vertical);
		EXPECT_TRUE(Near(view.GetViewVector(), vertical.GetUnit(), 1e-12));
	}
}

}  // namespace projection_test
}  // namespace
}  // namespace morvanix
