/*
 * Checks the record a transformation keeps when it is made from a host edit operation, from the
 * rotate and move classes, or from a bare kind and origin. The tests build one, read back its
 * kind, flag and points, and scan the raw bytes of the record where leftovers could hide.
 * Equality, cloning and lists rest on that record, so they are checked by tolerance, by class and
 * by bytes. The last test puts an operation into the simulated host and lets GetCurrent fetch it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <typeinfo>

#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/transforms/TransformList.h"
#include "framework/geometry/transforms/Transformation.h"
#include "framework/geometry/basics/Vector3.h"
#include "tests/geometry/basics/ValueTypeChecks.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHostFixture.h"

namespace morvanix {
namespace {
namespace transformation_test {

using testing::Near;

// The array reference takes exactly four characters and the closing zero, so a literal of another
// length does not compile.
HostEditOperation Operation(const char (&kind)[5])
{
	HostEditOperation operation;
	// Whatever the host leaves in the fields a kind does not use must not reach the record.
	std::memset(&operation, 0x5A, sizeof operation);
	operation.kind = FourCharCode(kind);
	return operation;
}

// Looks at raw bytes, so padding between fields counts as well. An offset at or past the record's
// size gives true.
bool RecordIsZeroFrom(const HostEditRecord& record, std::size_t offset)
{
	const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&record);
	for (std::size_t i = offset; i < sizeof record; ++i) {
		if (bytes[i] != 0)
			return false;
	}
	return true;
}

TEST(Transformation, FromTheHostsEditOperation)
{
	HostEditOperation rotate = Operation("ROTZ");
	rotate.coord = {2, 3};
	// Cosine 0 and sine 1 make a quarter turn: begin is the origin plus (1, 0), so (3, 3), and end
	// is the origin plus (cos, sin), so (2, 4).
	rotate.rotCos = 0.0;
	rotate.rotSin = 1.0;
	const Transformation r(rotate);
	EXPECT_EQ(r.GetKind(), FourCharCode("ROTZ"));
	EXPECT_TRUE(r.GetFlag());
	EXPECT_TRUE(Near(r.GetOrigin(), CadPoint(2, 3, 0), 0.0));
	EXPECT_TRUE(Near(r.GetBegin(), CadPoint(3, 3, 0), 0.0));
	EXPECT_TRUE(Near(r.GetEnd(), CadPoint(2, 4, 0), 0.0));
	EXPECT_TRUE(Near(r.GetFourth(), CadPoint(), 0.0));
	EXPECT_TRUE(RecordIsZeroFrom(r.GetRecord(), 96));
	// The OR is 0 only if all three pad bytes are 0, so none of the 0x5A fill came through.
	EXPECT_EQ(r.GetRecord().pad[0] | r.GetRecord().pad[1] | r.GetRecord().pad[2], 0);

	HostEditOperation drag = Operation("DRAG");
	drag.coord = {4, 5};
	// coord is plan only; the height of a drag comes from this field.
	drag.offsetZ = 6;
	const Transformation d(drag);
	EXPECT_EQ(d.GetKind(), FourCharCode("DRAG"));
	EXPECT_TRUE(Near(d.GetBegin(), CadPoint(), 0.0));
	EXPECT_TRUE(Near(d.GetEnd(), CadPoint(4, 5, 6), 0.0));
	EXPECT_TRUE(Near(d.GetOrigin(), CadPoint(), 0.0));

	HostEditOperation mirror = Operation("MIRR");
	mirror.mirrorStart = {1, 1};
	// The vector is relative to the start: (1, 1) plus (0, 2) puts the end at (1, 3).
	mirror.mirrorVector = {0, 2};
	const Transformation m(mirror);
	EXPECT_TRUE(Near(m.GetBegin(), CadPoint(1, 1, 0), 0.0));
	EXPECT_TRUE(Near(m.GetEnd(), CadPoint(1, 3, 0), 0.0));

	HostEditOperation stretch = Operation("STRE");
	// offsetZ still holds the fill here, so an end height of 0 shows that a stretch does not take
	// it.
	stretch.coord = {7, 8};
	const Transformation s(stretch);
	EXPECT_TRUE(Near(s.GetEnd(), CadPoint(7, 8, 0), 0.0));
	EXPECT_TRUE(Near(s.GetBegin(), CadPoint(), 0.0));

	// This kind is not carried over: the kind becomes 0 and the record is zero from byte 8 on, yet
	// the flag is still set.
	const Transformation other(Operation("ELEV"));
	EXPECT_EQ(other.GetKind(), 0u);
	EXPECT_TRUE(other.GetFlag());
	EXPECT_TRUE(RecordIsZeroFrom(other.GetRecord(), 8));
}

TEST(Transformation, MoveAndRotate)
{
	const RotateTransform rotate(CadPoint(2, 3, 0), HalfPi);
	EXPECT_EQ(rotate.GetKind(), FourCharCode("ROTZ"));
	EXPECT_TRUE(rotate.GetFlag());
	EXPECT_TRUE(Near(rotate.GetOrigin(), CadPoint(2, 3, 0), 0.0));
	EXPECT_TRUE(Near(rotate.GetBegin(), CadPoint(3, 3, 0), 1e-15));
	EXPECT_TRUE(Near(rotate.GetEnd(), CadPoint(2, 4, 0), 1e-15));
	// The points keep the origin's height; the origin is plan only.
	const RotateTransform high(CadPoint(0, 0, 5), Pi);
	// The origin plus (cos, sin) of Pi gives (-1, 0). The sine of the rounded Pi is about 1.2e-16
	// rather than 0, hence the tolerance.
	EXPECT_TRUE(Near(high.GetEnd(), CadPoint(-1, 0, 5), 1e-15));

	const MoveTransform move(Vector3(1, 2, 3), CadPoint(10, 10, 10));
	EXPECT_EQ(move.GetKind(), FourCharCode("DRAG"));
	EXPECT_TRUE(move.GetFlag());
	EXPECT_TRUE(Near(move.GetBegin(), CadPoint(10, 10, 10), 0.0));
	EXPECT_TRUE(Near(move.GetEnd(), CadPoint(11, 12, 13), 0.0));

	const Transformation plain(FourCharCode("MIRR"), true, CadPoint(4, 5, 6));
	// The constructor's bool comes back inverted: true gives a cleared flag here, and false gives
	// a set one below.
	EXPECT_FALSE(plain.GetFlag());
	EXPECT_TRUE(Near(plain.GetOrigin(), CadPoint(4, 5, 0), 0.0));
	EXPECT_TRUE(Transformation(0, false, CadPoint()).GetFlag());
}

TEST(Transformation, Equality)
{
	const RotateTransform a(CadPoint(2, 3, 0), HalfPi);
	EXPECT_TRUE(a.IsEqual(RotateTransform(CadPoint(2, 3, 0), HalfPi)));
	// Never equal across kinds, even with the same points.
	EXPECT_FALSE(a.IsEqual(MoveTransform(Vector3(-1, 1, 0), CadPoint(3, 3, 0))));
	// The same kind and origin are not enough: this one is given no begin or end point, and its
	// flag is cleared where the rotation's is set.
	EXPECT_FALSE(a.IsEqual(Transformation(FourCharCode("ROTZ"), true, CadPoint(2, 3, 0))));

	struct Row {
		double endShift;
		bool equal;
	};
	// The shift moves the end point from y = 4 to 4.00002 or 4.000005, so the tolerance of IsEqual
	// must lie between 5e-6 and 2e-5.
	const Row rows[] = {{2e-5, false}, {5e-6, true}, {0.0, true}};
	for (const Row& row : rows) {
		HostEditOperation op;
		std::memset(&op, 0, sizeof op);
		op.kind = FourCharCode("ROTZ");
		op.coord = {2, 3};
		op.rotCos = 0.0;
		op.rotSin = 1.0;
		const Transformation first(op);
		// Both records come from the one zeroed operation, so this sine is all that can tell them
		// apart.
		op.rotSin += row.endShift;
		const Transformation second(op);
		EXPECT_EQ(first.IsEqual(second), row.equal) << row.endShift;
	}
}

TEST(Transformation, ClonesKeepTheClassAndTheWholeRecord)
{
	const RotateTransform rotate(CadPoint(1, 2, 3), 0.5);
	const MoveTransform move(Vector3(1, 0, 0), CadPoint());
	const Transformation plain(FourCharCode("STRE"), false, CadPoint(9, 9, 9));
	const Transformation* originals[] = {&rotate, &move, &plain};
	for (const Transformation* original : originals) {
		std::unique_ptr<Transformation> clone(original->Clone());
		// typeid of the dereferenced pointers gives the dynamic class; a clone made as the plain
		// base class would fail for the rotation and the move.
		EXPECT_EQ(typeid(*clone), typeid(*original));
		// Stricter than IsEqual, which lets small differences pass: padding and unused fields must
		// match too.
		EXPECT_EQ(std::memcmp(&clone->GetRecord(), &original->GetRecord(), sizeof(HostEditRecord)), 0);
		EXPECT_TRUE(clone->IsEqual(*original));
	}
}

// Any shape with a start and an end point will do.
struct Segment {
	CadPoint start, end;
	const CadPoint& Start() const { return start; }
	const CadPoint& End() const { return end; }
};

TEST(Transformation, SetPointsFromATwoPointShape)
{
	Transformation t(FourCharCode("DRAG"), false, CadPoint());
	t.SetPoints(Segment{CadPoint(1, 2, 3), CadPoint(4, 5, 6)});
	EXPECT_TRUE(Near(t.GetBegin(), CadPoint(1, 2, 3), 0.0));
	EXPECT_TRUE(Near(t.GetEnd(), CadPoint(4, 5, 6), 0.0));
}

TEST(TransformList, OwnsItsTransformationsAndCopiesByCloning)
{
	TransformList list;
	// The list takes over the pointer, so it must come from new and must not be deleted here.
	list.Append(new RotateTransform(CadPoint(2, 3, 0), HalfPi));
	list.Append(new MoveTransform(Vector3(1, 2, 3), CadPoint()));
	const TransformList copy(list);
	std::unique_ptr<TransformList> clone(list.Clone());
	// The loop below advances both iterators but tests only the copy's end, so the counts have to
	// agree before it runs.
	ASSERT_EQ(copy.GetCount(), 2u);
	ASSERT_EQ(clone->GetCount(), 2u);
	auto original = list.begin();
	for (auto it = copy.begin(); it != copy.end(); ++it, ++original) {
		// A shared pointer value would be deleted by both lists.
		EXPECT_NE(*it, *original);
		EXPECT_EQ(typeid(**it), typeid(**original));
		EXPECT_TRUE((*it)->IsEqual(**original));
	}
}

}  // namespace transformation_test
}  // namespace
}  // namespace morvanix

namespace {
namespace transformation_test {

// Runs with the simulated host, whose store supplies the operation that GetCurrent asks for.
class CurrentTransformationTest : public sim::SimHostTest {};

TEST_F(CurrentTransformationTest, TheHostsOperationInProgressOrACleared)
{
	HostEditOperation rotation;
	std::memset(&rotation, 0, sizeof rotation);
	rotation.kind = FourCharCode("ROTZ");
	rotation.coord = HostCoord2D{2.0, 3.0};
	rotation.rotCos = 0.0;
	rotation.rotSin = 1.0;
	host_.Store().Services().currentOperation = rotation;
	std::unique_ptr<morvanix::Transformation> current(morvanix::Transformation::GetCurrent());
	EXPECT_EQ(current->GetKind(), FourCharCode("ROTZ"));
	// The host's exact 0 and 1 meet a computed sine and cosine here, so this relies on the
	// tolerance of IsEqual.
	EXPECT_TRUE(current->IsEqual(morvanix::RotateTransform(morvanix::CadPoint(2.0, 3.0, 0.0), 1.5707963267948966)));
	EXPECT_EQ(host_.CountCalls("GetCurrentOperation"), 1u);

	// Outside a batch the host answers an error: the record stays cleared.
	host_.Store().Services().currentOperation.reset();
	// GetCurrent still returns an object when the host has no operation, so callers tell the case
	// by kind 0 and not by null.
	current.reset(morvanix::Transformation::GetCurrent());
	EXPECT_EQ(current->GetKind(), 0u);
	EXPECT_TRUE(current->GetFlag());
	EXPECT_EQ(current->GetEnd().GetX(), 0.0);
}

}  // namespace transformation_test
}  // namespace
