// The wall wrapper over its record: factory, reference line geometry (arc radius, centre line,
// length, moving its ends), storey span, attribute roles and the ID buffer.
#include <cmath>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/elements/structure/Wall.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/Finish.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "framework/model/drawings/Storey.h"

namespace {
namespace wall_test {

using namespace morvanix;

namespace {

// Checks the wall wrapper by writing fields straight into a zeroed host record, building a wrapper
// over it and comparing its answers, or reading its record back after a setter. The wrapper holds
// its own copy, so a change to the fixture's record shows only in a wrapper made afterwards, while
// a change through WallRecord() acts on the wrapper at hand. No wall here is given a drawing.
constexpr double Pi = 3.14159265358979323846;

class WallTest : public ::testing::Test {
protected:
	// A wall outside a drawing asks the host's plan for its storey; the plan and its storey list
	// are made once and kept, so they are made before the per-test count of live host blocks.
	static void SetUpTestSuite()
	{
		ElementRecord blank;
		std::memset(&blank, 0, sizeof blank);
		blank.head.typeID = Wall::TypeID;
		// Called for its side effect alone: the temporary wall and its answer are dropped, and the
		// host keeps the plan that the question made it build.
		Wall(blank, ElementRove(0, element_id(Wall::TypeID), nullptr)).GetBottomLevel(true);
	}
	static void TearDownTestSuite()
	{
		theHost.DeleteProject();
		theHost.Reset();
	}
	void SetUp() override
	{
		std::memset(&record, 0, sizeof record);
		record.head.typeID = Wall::TypeID;
		wall().begin = {0.0, 0.0};
		wall().end = {6.0, 0.0};
		wall().thickness = 0.3;
		wall().height = 3.0;
		wall().referenceLine = 1;
	}
	WallElementRecord& wall() { return reinterpret_cast<WallElementRecord&>(record); }
	Wall Make() { return Wall(record, ElementRove(0, element_id(Wall::TypeID), nullptr)); }

	ElementRecord record;
};

TEST_F(WallTest, FactoryTakesOnlyWallRecords)
{
	const ElementRove rove(0, element_id(Wall::TypeID), nullptr);
	std::unique_ptr<Element> made(Wall::Create(record, rove));
	ASSERT_NE(dynamic_cast<Wall*>(made.get()), nullptr);
	EXPECT_DOUBLE_EQ(static_cast<Wall*>(made.get())->GetThickness(), 0.3);
	record.head.typeID = 2;
	EXPECT_EQ(Wall::Create(record, rove), nullptr);

	// Only the wall's 408 bytes are taken; the rest of the host record stays out.
	reinterpret_cast<UInt8*>(&record)[WallElementRecord::Size] = 0x5A;
	record.head.typeID = Wall::TypeID;
	Wall taken = Make();
	EXPECT_EQ(reinterpret_cast<const UInt8*>(&taken.GetHostRecord())[WallElementRecord::Size], 0);
	std::unique_ptr<Element> copy(taken.Clone());
	EXPECT_DOUBLE_EQ(static_cast<Wall*>(copy.get())->GetHeight(), 3.0);
}

TEST_F(WallTest, ArcRadiusFromChordAndAngle)
{
	// The distance between the ends set in SetUp. The radius is chord / (2 sin(angle / 2)): a
	// quarter turn gives 6 / (2 * 0.7071), about 4.243, and angle 0 must answer 0 instead of
	// dividing by zero.
	const double chord = 6.0;
	const struct {
		double angle;
		double radius;
	} cases[] = {
		{0.0, 0.0},
		{Pi / 2.0, chord / (2.0 * std::sin(Pi / 4.0))},
		{3.0 * Pi / 2.0, chord / (2.0 * std::sin(Pi / 4.0))},  // above pi: 2 pi minus the angle
	};
	for (const auto& c : cases) {
		wall().arcAngle = c.angle;
		EXPECT_NEAR(Make().GetArcRadius(), c.radius, 1e-9) << c.angle;
	}
}

TEST_F(WallTest, LengthStraightAndArc)
{
	wall().begin = {0.0, 0.0};
	wall().end = {3.0, 4.0};
	EXPECT_NEAR(Make().GetLength(), 5.0, 1e-9);
	wall().end = {2.0, 0.0};
	wall().arcAngle = Pi;  // a half circle of radius 1
	// Chord 2 and angle pi give radius 2 / (2 sin(pi / 2)) = 1, so the length is 1 * pi, not the
	// chord's 2.
	EXPECT_NEAR(Make().GetLength(), Pi, 1e-9);
}

TEST_F(WallTest, CentreLineByLocationCode)
{
	// The offset counts against the half thickness of 0.15: code 0 puts the centre line at 0.10,
	// code 2 at -0.10. Codes 1 and 3 ignore it and stay at 0; 3 is reported as 1 but runs from x =
	// 6 back to 0.
	wall().referenceOffset = 0.05;
	// Positive offsets move the edge to its left (+y for a wall along +x).
	const struct {
		Int32 code;
		Int32 reported;
		double y;
		bool reversed;
	} cases[] = {
		{0, 0, 0.15 - 0.05, false},
		{1, 1, 0.0, false},
		{2, 2, -0.15 + 0.05, false},
		{3, 1, 0.0, true},
	};
	for (const auto& c : cases) {
		wall().referenceLine = c.code;
		Wall w = Make();
		EXPECT_EQ(w.GetReferenceLineLocation(), c.reported) << c.code;
		EXPECT_EQ(w.IsCentreReversed(), c.reversed) << c.code;
		const PolyEdge line = w.GetCentreLine();
		EXPECT_NEAR(line.Start().GetY(), c.y, 1e-9) << c.code;
		EXPECT_NEAR(line.Start().GetX(), c.reversed ? 6.0 : 0.0, 1e-9) << c.code;
		EXPECT_NEAR(line.End().GetX(), c.reversed ? 0.0 : 6.0, 1e-9) << c.code;
	}
}

TEST_F(WallTest, SpanningWallOnStoreyByLevels)
{
	wall().span = 1;
	wall().bottom = 0.0;
	wall().height = 3.0;
	const double tolerance = 0.01;
	// Without a plan the bottom level stays relative: the wall runs from 0 to 3.
	EXPECT_TRUE(Make().IsOnStorey(Storey(nullptr, "A", 0, 0.0, 3.0), tolerance));
	// The overlap must exceed the tolerance. A floor at 2.99 leaves the wall's top only 0.01 into
	// storey B, which doesn't count; the floor at 2.98 below leaves 0.02, which does. Storey C
	// ends at 0.01, again just one tolerance above the wall's foot.
	EXPECT_FALSE(Make().IsOnStorey(Storey(nullptr, "B", 1, 3.0 - tolerance, 3.0), tolerance));
	EXPECT_TRUE(Make().IsOnStorey(Storey(nullptr, "B", 1, 3.0 - 2 * tolerance, 3.0), tolerance));
	EXPECT_FALSE(Make().IsOnStorey(Storey(nullptr, "C", -1, -3.0 + tolerance, 3.0), tolerance));
	EXPECT_FALSE(Make().IsUnflagged());

	// Without the span flag: by its home storey.
	wall().span = 0;
	wall().head.storey = 1;
	// The storey's number decides and its level plays no part: level 30 lies far above the wall,
	// yet number 1 matches.
	EXPECT_TRUE(Make().IsOnStorey(Storey(nullptr, "B", 1, 30.0, 3.0), tolerance));
	EXPECT_FALSE(Make().IsOnStorey(Storey(nullptr, "A", 0, 0.0, 3.0), tolerance));
	EXPECT_TRUE(Make().IsUnflagged());
}

TEST_F(WallTest, PenRoles)
{
	wall().pen = 1;
	wall().secondPen = 2;
	wall().thirdPen = 3;
	wall().fourthPen = 4;
	Wall w = Make();
	// Roles 5 and 7 read as pen 0, although writing them below changes the third and fourth pen.
	const struct {
		Int32 role;
		Int32 pen;
	} reads[] = {{0, 1}, {1, 1}, {9, 2}, {10, 3}, {11, 4}, {5, 0}, {7, 0}, {2, 0}, {12, 0}};
	for (const auto& r : reads)
		EXPECT_EQ(w.GetPen(r.role).GetIndex(), r.pen) << r.role;

	const Pen seven(AttributeRove(7, AttributeType::Pen, nullptr));
	w.SetPen(seven, 0);
	EXPECT_EQ(w.WallRecord().pen, 7);
	EXPECT_EQ(w.WallRecord().secondPen, 7);
	EXPECT_EQ(w.WallRecord().thirdPen, 7);
	EXPECT_EQ(w.WallRecord().fourthPen, 7);
	const struct {
		Int32 role;
		Int16 WallElementRecord::*field;
	} writes[] = {{1, &WallElementRecord::pen},       {5, &WallElementRecord::thirdPen},
				  {10, &WallElementRecord::thirdPen}, {7, &WallElementRecord::fourthPen},
				  {11, &WallElementRecord::fourthPen}, {9, &WallElementRecord::secondPen}};
	// Each write gets a new number, so a value left by an earlier role can't pass for it: role 5
	// leaves 21 in thirdPen and role 10 must turn it into 22.
	Int16 index = 20;
	for (const auto& wr : writes) {
		w.SetPen(Pen(AttributeRove(index, AttributeType::Pen, nullptr)), wr.role);
		EXPECT_EQ(w.WallRecord().*wr.field, index) << wr.role;
		++index;
	}
	const WallElementRecord before = w.WallRecord();
	for (Int32 role : {2, 3, 4, 6, 8, 12})
		w.SetPen(seven, role);
	// None of the pens holds 7 by now (they are 20, 25, 22 and 24), so a stray write would show.
	EXPECT_EQ(std::memcmp(&before, &w.WallRecord(), sizeof before), 0);
}

TEST_F(WallTest, FinishLineAndPatternRoles)
{
	wall().materialA = 5;
	wall().materialB = 6;
	wall().materialC = 7;
	wall().lineType = 3;
	Wall w = Make();
	const struct {
		Int32 role;
		Int32 finish;
	} finishes[] = {{0, 5}, {1, 5}, {4, 5}, {2, 6}, {3, 7}, {5, 0}};
	for (const auto& f : finishes)
		EXPECT_EQ(w.GetFinish(f.role).GetIndex(), f.finish) << f.role;
	w.SetFinish(Finish(static_cast<Int16>(9)), 3);
	EXPECT_EQ(w.WallRecord().materialC, 9);
	EXPECT_EQ(w.GetLineStyle(1).GetIndex(), 3);
	EXPECT_EQ(w.GetLineStyle(2).GetIndex(), 0);

	// The sign picks the kind: -2 is composite 2, a positive number is a fill, and 0 gives null.
	// Role 2 gives null even while a structure is set. The caller owns what GetComposite returns.
	w.WallRecord().structure = -2;
	std::unique_ptr<Pattern> composite(w.GetComposite(0));
	ASSERT_NE(dynamic_cast<Composite*>(composite.get()), nullptr);
	EXPECT_EQ(composite->GetRove().GetIndex(), 2);
	EXPECT_EQ(w.GetComposite(2), nullptr);
	w.WallRecord().structure = 4;
	std::unique_ptr<Pattern> fill(w.GetComposite(3));
	ASSERT_NE(dynamic_cast<Fill*>(fill.get()), nullptr);
	w.WallRecord().structure = 0;
	EXPECT_EQ(w.GetComposite(1), nullptr);
}

TEST_F(WallTest, IdKeepsFifteenBytesOfWholeCharacters)
{
	Wall w = Make();
	w.SetID("W1");
	EXPECT_EQ(w.GetID(), String("W1"));
	w.SetID("ABCDEFGHIJKLMNOPQRST");
	EXPECT_EQ(w.GetID(), String("ABCDEFGHIJKLMNO"));
	EXPECT_EQ(w.WallRecord().id[15], '\0');
	// An unterminated host buffer is read within its 16 bytes.
	std::memset(w.WallRecord().id, 'x', sizeof w.WallRecord().id);
	EXPECT_EQ(w.GetID(), String("xxxxxxxxxxxxxxxx"));
}

TEST_F(WallTest, MovingEndsAndAngle)
{
	Wall w = Make();
	// The point is dropped square onto the wall's line, so only its x counts here: (8, 1) gives
	// the end (8, 0), and (1, -2) then gives the start (1, 0).
	w.MoveEnd(CadPoint(8.0, 1.0, 0.0), 0.0);
	EXPECT_NEAR(w.WallRecord().end.x, 8.0, 1e-9);
	EXPECT_NEAR(w.WallRecord().end.y, 0.0, 1e-9);
	w.MoveStart(CadPoint(1.0, -2.0, 0.0));
	EXPECT_NEAR(w.WallRecord().begin.x, 1.0, 1e-9);
	EXPECT_NEAR(w.WallRecord().begin.y, 0.0, 1e-9);
	EXPECT_NEAR(w.GetLength(), 7.0, 1e-9);
	// The wall turns about its start and keeps its length of 7: the end goes from (8, 0) to (1 +
	// 0, 0 + 7).
	w.SetAngle(Pi / 2.0);
	EXPECT_NEAR(w.WallRecord().end.x, 1.0, 1e-9);
	EXPECT_NEAR(w.WallRecord().end.y, 7.0, 1e-9);
	EXPECT_NEAR(w.GetAngle(), Pi / 2.0, 1e-9);
}

}  // namespace

}  // namespace wall_test
}  // namespace
