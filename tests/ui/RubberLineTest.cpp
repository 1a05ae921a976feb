// Rubber lines through the host: the record of each line, a polygon's edges from the closing edge
// down, arcs as 36 chords, and the first failing line ending the drawing.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "framework/geometry/basics/GeometryConstants.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/CadArc.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/shapes/Line.h"
#include "framework/ui/input/RubberLine.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace rubber_line_test {

namespace {

using morvanix::CadPoint;
using morvanix::CadPolygon;
using morvanix::PolyPoint;
using morvanix::RubberLine;

// Draws lines, polygons and arc edges through a rubber line object and compares them with the line
// records the simulated host keeps, in drawing order. The records pile up within a test, so later
// checks index past the lines drawn earlier. ExpectLine compares x and y within 1e-9 and leaves z
// out; a test that cares about height checks it on its own.
class RubberLineTest : public sim::SimHostTest {
protected:
	const std::vector<RubberLineRecord>& Lines() { return host_.Store().Input().rubberLines; }
	static void ExpectLine(const RubberLineRecord& line, double x1, double y1, double x2, double y2)
	{
		EXPECT_NEAR(x1, line.start.x, 1e-9);
		EXPECT_NEAR(y1, line.start.y, 1e-9);
		EXPECT_NEAR(x2, line.end.x, 1e-9);
		EXPECT_NEAR(y2, line.end.y, 1e-9);
	}
};

TEST_F(RubberLineTest, ALineCarriesItsEndsAndMode)
{
	// Without an argument a line is drawn in mode 0; with true it is drawn in mode 2.
	RubberLine plain;
	RubberLine marked(true);
	EXPECT_TRUE(plain.DrawLine(morvanix::Line(CadPoint(1, 2, 3), CadPoint(4, 5, 6))));
	EXPECT_TRUE(marked.DrawLine(morvanix::Line(CadPoint(0, 0, 0), CadPoint(1, 1, 0))));
	ASSERT_EQ(2u, Lines().size());
	ExpectLine(Lines()[0], 1, 2, 4, 5);
	EXPECT_EQ(3.0, Lines()[0].start.z);
	EXPECT_EQ(6.0, Lines()[0].end.z);
	EXPECT_EQ(0, Lines()[0].mode);
	EXPECT_EQ(2, Lines()[1].mode);
	EXPECT_EQ(1u, host_.CountCalls("Interface DRLI 1,2,3 4,5,6 0"));
}

TEST_F(RubberLineTest, AClosedBoxDrawsItsClosingEdgeFirst)
{
	const CadPolygon box(morvanix::Cube(CadPoint(0, 0, 0), CadPoint(2, 1, 0)), 0.0);
	ASSERT_TRUE(box.IsClosed());
	ASSERT_EQ(4, box.GetCount());
	RubberLine rubber;
	EXPECT_TRUE(rubber.DrawPolygon(box));
	ASSERT_EQ(4u, Lines().size());
	// The expected ends are taken from the polygon's own vertices, so the check does not depend on
	// which corner the box starts from. The closing edge runs from vertex 3 to vertex 0, then the
	// walk goes down: 2 to 3 comes next.
	const PolyPoint* v0 = box.GetVertex(0);
	const PolyPoint* v3 = box.GetVertex(3);
	ExpectLine(Lines()[0], v3->GetX(), v3->GetY(), v0->GetX(), v0->GetY());
	const PolyPoint* v2 = box.GetVertex(2);
	ExpectLine(Lines()[1], v2->GetX(), v2->GetY(), v3->GetX(), v3->GetY());

	// An open chain of three vertices has two edges.
	CadPolygon open(3, 0, false);
	open.Append(new PolyPoint(CadPoint(0, 0, 0), 0.0, 0));
	open.Append(new PolyPoint(CadPoint(1, 0, 0), 0.0, 0));
	open.Append(new PolyPoint(CadPoint(1, 1, 0), 0.0, 0));
	EXPECT_TRUE(rubber.DrawPolygon(open));
	ASSERT_EQ(6u, Lines().size());
	// The box left four records, so the chain's are 4 and 5, with its last edge first. No line
	// joins (1, 1) back to (0, 0).
	ExpectLine(Lines()[4], 1, 0, 1, 1);
	ExpectLine(Lines()[5], 0, 0, 1, 0);
}

TEST_F(RubberLineTest, AnArcEdgeIs36ChordsOnItsCircle)
{
	RubberLine rubber;
	// Half a turn to the left from (1, 0) to (-1, 0) about the origin.
	EXPECT_TRUE(rubber.DrawEdge(PolyPoint(CadPoint(1, 0, 0), 0.0, 0), PolyPoint(CadPoint(-1, 0, 0), morvanix::Pi, 0)));
	ASSERT_EQ(36u, Lines().size());
	// Half a turn in 36 chords is 5 degrees each, so the first chord ends at the cosine and sine
	// of 5 degrees.
	ExpectLine(Lines().front(), 1, 0, std::cos(morvanix::Pi / 36), std::sin(morvanix::Pi / 36));
	EXPECT_NEAR(-1.0, Lines().back().end.x, 1e-9);
	EXPECT_NEAR(0.0, Lines().back().end.y, 1e-9);
	for (std::size_t i = 1; i < Lines().size(); ++i) {
		// Compared exactly: each chord must start at the very value the last one ended on, so
		// rounding cannot open a gap.
		EXPECT_EQ(Lines()[i - 1].end.x, Lines()[i].start.x);
		EXPECT_NEAR(1.0, std::hypot(Lines()[i].end.x, Lines()[i].end.y), 1e-9);
		EXPECT_GE(Lines()[i].end.y, -1e-9) << "the arc turns left, above the x axis";
	}
}

TEST_F(RubberLineTest, TheFirstFailingLineStopsTheDrawing)
{
	RubberLine rubber;
	// The third of 36 chords fails; it is still recorded, so three records remain and the other 33
	// chords are never tried.
	host_.Store().Input().failRubberLineAt = 3;
	EXPECT_FALSE(rubber.DrawEdge(PolyPoint(CadPoint(1, 0, 0), 0.0, 0), PolyPoint(CadPoint(-1, 0, 0), morvanix::Pi, 0)));
	EXPECT_EQ(3u, Lines().size());

	const CadPolygon box(morvanix::Cube(CadPoint(0, 0, 0), CadPoint(2, 1, 0)), 0.0);
	host_.Store().Input().failRubberLineAt = 5;
	EXPECT_FALSE(rubber.DrawPolygon(box));
	EXPECT_EQ(5u, Lines().size());
	EXPECT_TRUE(rubber.DrawLine(morvanix::Line(CadPoint(0, 0, 0), CadPoint(1, 0, 0))));
}

}  // namespace

}  // namespace rubber_line_test
}  // namespace
