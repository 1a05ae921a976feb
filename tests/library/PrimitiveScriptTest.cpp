// The GDL text of the drawing primitives, byte for byte: without a state, with an attribute state,
// holes, arc edges, elliptic arcs, gradients and the quoting of texts.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "framework/core/files/DataBufferOut.h"
#include "framework/library/parameters/AttributeState.h"
#include "framework/library/gdl/GdlText.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/library/gdl/Primitive.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Specification.h"
#include "tests/library/ScriptText.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace primitive_script_test {

using namespace morvanix;
using librarytest::Script;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Builds an axis-parallel square whose corners run counter-clockwise with ids 1 to 4. The shift x
// is added to both coordinates, so Square(1, 1.0, 1.0) spans (1, 1) to (2, 2). The first corner is
// not repeated at the end: the writer closes the contour, which is why four vertices give five
// points in the scripts.
PrimitivePolygon Square(Int32 pen, double size = 1.0, double x = 0.0)
{
	PrimitivePolygon polygon(4, 0, pen, 1, true, false);
	const double corners[4][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
	for (int i = 0; i < 4; ++i)
		polygon.Append(new PolyPoint(CadPoint(corners[i][0] + x, corners[i][1] + x, 0), 0.0, i + 1));
	// Matches the highest id handed out in the loop above.
	polygon.SetLastVertexId(4);
	return polygon;
}

// A unit square with outline pen 1, line type 1, fill pen 5 and background pen 6. The two fill
// pens come back as the 5 and 6 at the end of the expected poly2_b lines.
PrimitiveHatch Hatch(Int32 fill, bool gradient, bool linear)
{
	// Both records are value-initialised, so a field not set here is zero and adds nothing
	// unexpected to the script.
	PrimitivePolygonRecord polygon{};
	polygon.head.pen = 1;
	polygon.head.lineType = 1;
	PrimitiveHatchRecord hatch{};
	hatch.fillPen = 5;
	hatch.backgroundPen = 6;
	hatch.fillIndex = fill;
	hatch.gradient = gradient;
	hatch.linearGradient = linear;
	PrimitiveHatch made(polygon, hatch, 4, true, false);
	const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	for (int i = 0; i < 4; ++i)
		made.Append(new PolyPoint(CadPoint(corners[i][0], corners[i][1], 0), 0.0, i + 1));
	made.SetLastVertexId(4);
	return made;
}

class PrimitiveScriptTest : public modeltest::ElementFixture {
protected:
	// The offset for writes that shall not move anything; scripts made with it show the
	// primitive's own coordinates.
	const CadPoint origin;
};

// With nullptr for the state no pen, line type or fill command is written, so the expected texts
// hold just the geometry. The last argument of a write is the indent, one tab per step. Script
// also expects the writer to return true.
TEST_F(PrimitiveScriptTest, TheExamplesWithoutState)
{
	PrimitivePoint point(CadPoint(1.5, 2, 0), 0, 1, 1, true, true);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return point.Write2DScript(out, nullptr, origin, 1); }),
			  "\thotspot2 1.5, 2\n");
	EXPECT_EQ(Script([&](DataBufferOut& out) { return point.Write3DScript(out, nullptr, origin, 0); }),
			  "hotspot 1.5, 2, 0\n");
	PrimitiveLine line(CadPoint(0, 0, 0), CadPoint(3.25, 4, 0), 0, 1, 1, true, true);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return line.Write2DScript(out, nullptr, origin, 0); }),
			  "line2 0, 0, 3.25, 4\n");
	EXPECT_EQ(Script([&](DataBufferOut& out) { return line.Write3DScript(out, nullptr, origin, 0); }),
			  "lin_ 0, 0, 0, 3.25, 4, 0\n");
	// CadArc takes the sweep before the start angle, both in radians, while the script gives start
	// and end in degrees. A sweep of one whole turn becomes circle2.
	PrimitiveArc circle(CadArc(CadPoint(1, 2, 0), 0.5, 2 * Pi, 0, Vector3(0, 0, 1)), 1.0, 0.0, 0, 1, 1, true, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return circle.Write2DScript(out, nullptr, origin, 0); }),
			  "circle2 1, 2, 0.5\n");
	PrimitiveArc quarter(CadArc(CadPoint(1, 2, 0), 0.5, Pi / 2, 0, Vector3(0, 0, 1)), 1.0, 0.0, 0, 1, 1, true, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return quarter.Write2DScript(out, nullptr, origin, 0); }),
			  "arc2 1, 2, 0.5, 0, 90\n");
	// Two turns plus 0.000005: once the whole turns are taken off, the tiny rest counts as
	// nothing, so a circle is written and not an arc of almost no length.
	PrimitiveArc nearlyFull(CadArc(CadPoint(0, 0, 0), 1, 4 * Pi + 0.000005, 0, Vector3(0, 0, 1)), 1.0, 0.0, 0, 1, 1,
							true, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return nearlyFull.Write2DScript(out, nullptr, origin, 0); }),
			  "circle2 0, 0, 1\n");
	// A ratio other than 1 needs transformations, since arc2 knows round arcs alone. Pi / 6
	// becomes rot2 30 and the ratio becomes mulx 2; del 3 then takes back add2, rot2 and mulx so
	// that later commands are not affected.
	PrimitiveArc ellipse(CadArc(CadPoint(0, 0, 0), 1, Pi, 0, Vector3(0, 0, 1)), 2.0, Pi / 6, 0, 1, 1, true, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return ellipse.Write2DScript(out, nullptr, origin, 1); }),
			  "\tadd2 0, 0\n\trot2 30\n\tmulx 2\n\tarc2 0, 0, 1, 0, 180\n\tdel 3\n");
	PrimitiveText text(String("Note"), CadPoint(1, 2, 0), 0, 1, 1, true);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return text.Write2DScript(out, nullptr, origin, 0); }),
			  "text2 1, 2, \"Note\"\n");
	// A text has no 3D form here: nothing is written, yet the writer still reports success.
	EXPECT_EQ(Script([&](DataBufferOut& out) { return text.Write3DScript(out, nullptr, origin, 0); }), "");

	// The 3 after the point count is 1 for the outline plus 2 for the fill, not the pen. Outline
	// pen 3 does not appear at all, as it would need a pen command and there is no state. Fill pen
	// 5 also serves as background pen, and get(15) fetches five points of three values each.
	PrimitivePolygon square = Square(3);
	square.SetFilled(true);
	square.SetFillPen(5);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return square.Write2DScript(out, nullptr, origin, 0); }),
			  "put 0, 0, 1,\n\t1, 0, 1,\n\t1, 1, 1,\n\t0, 1, 1,\n\t0, 0, 1\npoly2_b 5, 3, 5, 5, get(15)\n");
	// The offset moves every point.
	EXPECT_EQ(Script([&](DataBufferOut& out) { return point.Write2DScript(out, nullptr, CadPoint(1, 1, 0), 0); }),
			  "hotspot2 2.5, 3\n");
}

TEST_F(PrimitiveScriptTest, NumbersHolesArcEdgesAndWhatIsNotWritten)
{
	// Values are rounded to five decimals: 1234.567891 loses its last digit and 0.1 + 0.2 its
	// binary remainder, while 0.00001 just survives. A small negative that rounds away must not
	// leave "-0", and NaN or an infinity becomes 0 because neither can be written as a number in a
	// script.
	const struct {
		double value;
		const char* text;
	} numbers[] = {{-0.000004, "0"},	   {1234567.8, "1234567.8"},	{1234.567891, "1234.56789"},
				   {0.00001, "1e-05"},	   {2.5, "2.5"},				{-3, "-3"},
				   {0.1 + 0.2, "0.3"},	   {std::nan(""), "0"},			{HUGE_VAL, "0"},
				   {-HUGE_VAL, "0"}};
	for (const auto& row : numbers) {
		// AppendNumber adds to the string it is given, so each row starts with an empty one.
		std::string line;
		GdlText::AppendNumber(line, row.value);
		EXPECT_EQ(line, row.text) << row.value;
	}

	// Once a hole follows, every contour ends with its closing point and then an extra point of
	// status -1. That makes 4 + 1 + 1 = 6 points for the outline and 6 for the hole, hence 12
	// points and get(36).
	PrimitivePolygon holed = Square(1, 4.0);
	// Copying into a CadPolygon keeps just the contour of the square; its pen and other drawing
	// attributes do not travel with the hole.
	holed.AddSubPolygon(new CadPolygon(Square(1, 1.0, 1.0)));
	EXPECT_EQ(Script([&](DataBufferOut& out) { return holed.Write2DScript(out, nullptr, origin, 0); }),
			  "put 0, 0, 1,\n\t4, 0, 1,\n\t4, 4, 1,\n\t0, 4, 1,\n\t0, 0, 1,\n\t0, 0, -1,\n"
			  "\t1, 1, 1,\n\t2, 1, 1,\n\t2, 2, 1,\n\t1, 2, 1,\n\t1, 1, 1,\n\t1, 1, -1\n"
			  "poly2_a 12, 1, 1, get(36)\n");

	// A half circle edge from (1,0) to (-1,0) about the origin; an edge value of exactly 0.00001 is straight.
	PrimitivePolygon arcs(2, 0, 2, 1, true, false);
	// An edge value belongs to the edge that arrives at its vertex. Pi on the first vertex
	// therefore bends the closing edge from (1, 0) back to (-1, 0), written as the centre 0, 0 and
	// then the angle 180. These two points replace the usual closing point, giving 4 points and
	// get(12).
	arcs.Append(new PolyPoint(CadPoint(-1, 0, 0), Pi, 1));
	arcs.Append(new PolyPoint(CadPoint(1, 0, 0), 0.00001, 2));
	arcs.SetLastVertexId(2);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return arcs.Write2DScript(out, nullptr, origin, 0); }),
			  "put -1, 0, 1,\n\t1, 0, 1,\n\t0, 0, 901,\n\t0, 180, 4001\npoly2_a 4, 1, 2, get(12)\n")
		<< "a closed contour comes back to its first vertex over the arc it carries";

	// The first of the two flags decides here: points and lines made with true, false elsewhere in
	// these tests are written in 2D.
	PrimitivePoint hidden(CadPoint(1, 1, 0), 0, 1, 1, false, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return hidden.Write2DScript(out, nullptr, origin, 0); }), "");
	EXPECT_EQ(Script([&](DataBufferOut& out) { return hidden.Write3DScript(out, nullptr, origin, 0); }), "");
	// Two vertices joined by straight edges enclose nothing, unlike the two-vertex polygon above
	// whose arc edge gives it an area. It has to be rejected before the state is used, or the
	// state would remember a pen that never reached the script.
	PrimitivePolygon invalid(2, 0, 1, 1, true, false);
	invalid.Append(new PolyPoint(CadPoint(0, 0, 0), 0.0, 1));
	invalid.Append(new PolyPoint(CadPoint(1, 0, 0), 0.0, 2));
	ParameterList list;
	AttributeState state(&list);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return invalid.Write2DScript(out, &state, origin, 0); }), "")
		<< "not even the attribute commands";
}

TEST_F(PrimitiveScriptTest, AStateWritesAttributesOnChangeAndGradientsOnce)
{
	// A state without a parameter list writes attributes as plain numbers. It remembers what it
	// wrote last, so the same object must go through both writes for the second to leave pen and
	// line type out.
	AttributeState state(nullptr);
	PrimitiveLine first(CadPoint(0, 0, 0), CadPoint(1, 0, 0), 0, 3, 2, true, false);
	PrimitiveLine second(CadPoint(0, 0, 0), CadPoint(0, 1, 0), 0, 3, 2, true, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return first.Write2DScript(out, &state, origin, 0); }),
			  "pen 3\nline_type 2\nline2 0, 0, 1, 0\n");
	EXPECT_EQ(Script([&](DataBufferOut& out) { return second.Write2DScript(out, &state, origin, 0); }),
			  "line2 0, 0, 0, 1\n")
		<< "nothing changed";

	AttributeState disabled(nullptr);
	// Disabling the pen drops its command alone; the line type is still written.
	disabled.SetPenNames(0, String(), String(), AttributeState::Disabled);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return first.Write2DScript(out, &disabled, origin, 0); }),
			  "line_type 2\nline2 0, 0, 1, 0\n");

	// Pens as parameters: a numbered pen parameter per index.
	ParameterList list;
	AttributeState named(&list);
	// Setting 2 numbers the parameters by how many there are, not by the pen: the list is empty,
	// so pen 3 gets the first name, pen1.
	named.SetPenNames(0, String("pen"), String("Pen"), 2);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return first.Write2DScript(out, &named, origin, 0); }),
			  "pen pen1\nline_type 2\nline2 0, 0, 1, 0\n");

	// These four writes share one state and depend on their order. The state keeps two separate
	// facts: which gradient has been defined, which stays true for the whole script, and which
	// fill is current, which changes with each fill command.
	AttributeState gradients(nullptr);
	PrimitiveHatch linear = Hatch(0, true, true);
	const std::string body = "put 0, 0, 1,\n\t1, 0, 1,\n\t1, 1, 1,\n\t0, 1, 1,\n\t0, 0, 1\n";
	EXPECT_EQ(Script([&](DataBufferOut& out) { return linear.Write2DScript(out, &gradients, origin, 0); }),
			  body + "pen 1\nline_type 1\ndefine linear_gradient_fill morvanixLinearGradient\n"
					 "set fill morvanixLinearGradient\npoly2_b 5, 2, 5, 6, get(15)\n");
	EXPECT_EQ(Script([&](DataBufferOut& out) { return linear.Write2DScript(out, &gradients, origin, 0); }),
			  body + "poly2_b 5, 2, 5, 6, get(15)\n")
		<< "defined once, still the current fill; the fill pens leave the outline pen current";
	// Fill 7 takes the gradient's place as current fill, so the next gradient write needs set fill
	// again but no second define.
	PrimitiveHatch plain = Hatch(7, false, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return plain.Write2DScript(out, &gradients, origin, 0); }),
			  body + "fill 7\npoly2_b 5, 2, 5, 6, get(15)\n");
	EXPECT_EQ(Script([&](DataBufferOut& out) { return linear.Write2DScript(out, &gradients, origin, 0); }),
			  body + "set fill morvanixLinearGradient\npoly2_b 5, 2, 5, 6, get(15)\n");

	// A fill pen the state leaves empty is written as its number.
	AttributeState noFillPen(nullptr);
	// Setting 2 in the first argument addresses the fill pen. A pen command can be left out when
	// disabled, but poly2_b needs a value in that position, so the number 5 stays.
	noFillPen.SetPenNames(2, String(), String(), AttributeState::Disabled);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return plain.Write2DScript(out, &noFillPen, origin, 0); }),
			  body + "pen 1\nline_type 1\nfill 7\npoly2_b 5, 2, 5, 6, get(15)\n");
}

TEST_F(PrimitiveScriptTest, TextsKeepTheirQuotes)
{
	// Double quotes are the first choice and single quotes are used when the text holds double
	// ones. With both kinds no single pair works, so the text is cut where the kind must change
	// and joined with +: it's goes in double quotes, "x" in single ones.
	const struct {
		const char* text;
		const char* quoted;
	} rows[] = {{"Note", "\"Note\""},
				{"say \"hi\"", "'say \"hi\"'"},
				{"it's", "\"it's\""},
				{"it's \"x\"", "\"it's \"+'\"x\"'"},
				{"", "\"\""}};
	for (const auto& row : rows) {
		std::string line;
		GdlText::AppendQuoted(line, row.text);
		EXPECT_EQ(line, row.quoted) << row.text;
	}
}

TEST_F(PrimitiveScriptTest, AnRGBFillTakesTheNearestPenOfTheProject)
{
	// The pens get the indices 1, 2 and 3 in this order, which the expected results below rely on:
	// black, red, blue.
	for (const auto& colour : {HostRGB{0, 0, 0}, HostRGB{1, 0, 0}, HostRGB{0, 0, 1}}) {
		sim::HostAttribute& pen = host_.Store().Attributes().Add(1, "pen");
		pen.record.pen.colour = colour;
		pen.record.pen.width = 0.25;
	}
	PrimitivePolygonRecord record{};
	record.head.pen = 1;
	record.fillPen = 9;
	record.filled = 1;
	// Set while fillIsRGB is still 0, to show that a colour in the record has no effect until that
	// flag is on.
	record.fillRGB = HostRGB{0.9, 0.1, 0.0};
	record.colourTolerance = 0.25;
	EXPECT_EQ(PrimitivePolygon(record, 4, 0, true, false).GetFillPen(), 9) << "no RGB: the record's own fill pen";
	// From here the colour chooses the pen, provided the fill pen argument is 0. A non-zero
	// argument wins over the colour and is kept whole, high bits included.
	record.fillIsRGB = 1;
	EXPECT_EQ(PrimitivePolygon(record, 4, 0, true, false).GetFillPen(), 2) << "the red pen";
	EXPECT_EQ(PrimitivePolygon(record, 4, 0x10004, true, false).GetFillPen(), 0x10004) << "a given pen holds";
	// Off by 0.2 in green and in blue from the blue pen, but by 0.8 in blue from the black one, so
	// pen 3 is nearest.
	record.fillRGB = HostRGB{0.0, 0.2, 0.8};
	EXPECT_EQ(PrimitivePolygon(record, 4, 0, true, false).GetFillPen(), 3);
}

TEST_F(PrimitiveScriptTest, BoundsOfTheTwoDimensionalPrimitives)
{
	// Flattens a box to six numbers, minimum x, y, z and then maximum x, y, z, so that one
	// comparison covers it; below, index 0 is the smallest x and index 4 the largest y.
	const auto corners = [](const std::unique_ptr<Cube>& box) {
		return std::vector<double>{box->Min().GetX(), box->Min().GetY(), box->Min().GetZ(),
								   box->Max().GetX(), box->Max().GetY(), box->Max().GetZ()};
	};
	const PrimitivePoint point(CadPoint(1.5, 2, 0), 0, 1, 1, true, false);
	EXPECT_EQ(corners(point.GetBounds()), (std::vector<double>{1.5, 2, 0, 1.5, 2, 0}));
	const PrimitiveLine line(CadPoint(0, 0, 0), CadPoint(3.25, 4, 0), 0, 1, 1, true, false);
	EXPECT_EQ(corners(line.GetBounds()), (std::vector<double>{0, 0, 0, 3.25, 4, 0}));
	// The box of a text is its anchor point alone and says nothing of the width or height of the
	// letters.
	const PrimitiveText text(String("Note"), CadPoint(1, 2, 0), 0, 1, 1, true);
	EXPECT_EQ(corners(text.GetBounds()), (std::vector<double>{1, 2, 0, 1, 2, 0}));
	// Centre (1, 2) and radius 0.5 give 1 - 0.5 = 0.5 and 2 + 0.5 = 2.5, compared with a tolerance
	// since arc bounds may carry rounding.
	const PrimitiveArc circle(CadArc(CadPoint(1, 2, 0), 0.5, 2 * Pi, 0.0, Vector3(0, 0, 1)), 1.0, 0.0, 0, 1, 1, true,
							  false);
	const std::vector<double> round = corners(circle.GetBounds());
	EXPECT_NEAR(round[0], 0.5, 1e-9);
	EXPECT_NEAR(round[4], 2.5, 1e-9);
	// Binding the temporary to a const reference keeps it alive to the end of the test, and the
	// call goes through the base type. Size 2 shifted by 1 spans (1, 1) to (3, 3).
	const Primitive& square = Square(3, 2.0, 1.0);
	EXPECT_EQ(corners(square.GetBounds()), (std::vector<double>{1, 1, 0, 3, 3, 0}));
}

TEST_F(PrimitiveScriptTest, AnEllipseAwayFromTheOriginIsMovedThereBeforeItIsTurnedAndStretched)
{
	// Centre (5, 0), half as wide across its main axis, that axis upright: GDL turns and stretches
	// whatever comes after rot2 and mulx, so the centre goes in add2 and the arc is drawn about 0, 0.
	PrimitiveArc full(CadArc(CadPoint(5, 0, 0), 2, 2 * Pi, 0, Vector3(0, 0, 1)), 0.5, Pi / 2, 0, 1, 1, true, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return full.Write2DScript(out, nullptr, origin, 1); }),
			  "\tadd2 5, 0\n\trot2 90\n\tmulx 0.5\n\tcircle2 0, 0, 2\n\tdel 3\n");
	// The offset (1, -1) moves the centre (5, 0) to add2 6, -1. The arc's angles count from the
	// turned axis, so start 90 plus sweep 180 is written as 90, 270 without the axis angle added.
	PrimitiveArc half(CadArc(CadPoint(5, 0, 0), 2, Pi, Pi / 2, Vector3(0, 0, 1)), 0.5, Pi / 2, 0, 1, 1, true, false);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return half.Write2DScript(out, nullptr, CadPoint(1, -1, 0), 0); }),
			  "add2 6, -1\nrot2 90\nmulx 0.5\narc2 0, 0, 2, 90, 270\ndel 3\n")
		<< "the offset moves the centre, never the arc about it";
	// A round arc keeps its centre in the arc line.
	PrimitiveArc round(CadArc(CadPoint(5, 0, 0), 2, Pi, 0, Vector3(0, 0, 1)), 1.0, Pi / 2, 0, 1, 1, true, false);
	// With a ratio of 1 the axis angle Pi / 2 has no effect either: the angles stay 0 to 180.
	EXPECT_EQ(Script([&](DataBufferOut& out) { return round.Write2DScript(out, nullptr, CadPoint(1, 0, 0), 0); }),
			  "arc2 6, 0, 2, 0, 180\n");
}

TEST_F(PrimitiveScriptTest, TheOutlinePenOfPoly2aIsItsLowSixteenBits)
{
	// 0x10003 keeps 3 in its low sixteen bits and 0x20004 below keeps 4. The higher bits must not
	// reach the script, where they would make a different pen number.
	PrimitivePolygon polygon = Square(0x10003);
	const std::string body = "put 0, 0, 1,\n\t1, 0, 1,\n\t1, 1, 1,\n\t0, 1, 1,\n\t0, 0, 1\n";
	EXPECT_EQ(Script([&](DataBufferOut& out) { return polygon.Write2DScript(out, nullptr, origin, 0); }),
			  body + "poly2_a 5, 1, 3, get(15)\n");
	PrimitivePolygonRecord record{};
	record.head.pen = 0x20004;
	record.head.lineType = 1;
	// An all-zero hatch record means no fill, so the hatch takes the poly2_a path with its
	// outline, not poly2_b.
	PrimitiveHatchRecord unfilled{};
	PrimitiveHatch hatch(record, unfilled, 4, true, false);
	const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	for (int i = 0; i < 4; ++i)
		hatch.Append(new PolyPoint(CadPoint(corners[i][0], corners[i][1], 0), 0.0, i + 1));
	hatch.SetLastVertexId(4);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return hatch.Write2DScript(out, nullptr, origin, 0); }),
			  body + "poly2_a 5, 1, 4, get(15)\n");
}

TEST_F(PrimitiveScriptTest, EmptyAndOneVertexHolesAreLeftOut)
{
	// The script of the square without any hole. It has no -1 point, so a skipped hole must not
	// leave the outline's end marker behind either.
	const std::string plain = "put 0, 0, 1,\n\t4, 0, 1,\n\t4, 4, 1,\n\t0, 4, 1,\n\t0, 0, 1\npoly2_a 5, 1, 1, get(15)\n";
	PrimitivePolygon emptyHole = Square(1, 4.0);
	emptyHole.AddSubPolygon(new CadPolygon(0, 0, true));
	EXPECT_EQ(Script([&](DataBufferOut& out) { return emptyHole.Write2DScript(out, nullptr, origin, 0); }), plain);
	PrimitivePolygon dotHole = Square(1, 4.0);
	// One vertex has no extent to cut out, so it is treated like a hole without vertices.
	CadPolygon* dot = new CadPolygon(1, 0, true);
	dot->Append(new PolyPoint(CadPoint(2, 2, 0), 0.0, 1));
	dotHole.AddSubPolygon(dot);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return dotHole.Write2DScript(out, nullptr, origin, 0); }), plain);

	// Among real holes, the empty one is skipped and the last real one still ends the list.
	PrimitivePolygon mixed = Square(1, 4.0);
	mixed.AddSubPolygon(new CadPolygon(Square(1, 1.0, 1.0)));
	// Comes after the real hole on purpose: the count stays 6 + 6 = 12, so a skipped hole must be
	// left out of both the points and the total.
	mixed.AddSubPolygon(new CadPolygon(0, 0, true));
	EXPECT_EQ(Script([&](DataBufferOut& out) { return mixed.Write2DScript(out, nullptr, origin, 0); }),
			  "put 0, 0, 1,\n\t4, 0, 1,\n\t4, 4, 1,\n\t0, 4, 1,\n\t0, 0, 1,\n\t0, 0, -1,\n"
			  "\t1, 1, 1,\n\t2, 1, 1,\n\t2, 2, 1,\n\t1, 2, 1,\n\t1, 1, 1,\n\t1, 1, -1\n"
			  "poly2_a 12, 1, 1, get(36)\n");
}

TEST_F(PrimitiveScriptTest, AParameterThatCannotCarryTheIndexLeavesItAsANumber)
{
	const PrimitiveLine line(CadPoint(0, 0, 0), CadPoint(1, 0, 0), 0, 1, 7, true, false);

	// Setting 0 finds a plain parameter of the name holding another index: it keeps its value (the
	// lines that name it stay as they are) and this line type is written as its number.
	ParameterList plain;
	plain.Add(new LineStyleParameter(String("lt"), String(), LineStyle(AttributeRove(5, 3, nullptr)), 0, 1, 1, false));
	AttributeState state(&plain);
	state.SetLineStyleNames(String("lt"), String("Line type"), 0);
	PrimitiveLine copy(line);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return copy.Write2DScript(out, &state, origin, 0); }),
			  "pen 1\nline_type 7\nline2 0, 0, 1, 0\n");
	// Nothing was added beside the old parameter, and its value was not overwritten.
	ASSERT_EQ(plain.GetCount(), 1u);
	EXPECT_EQ(dynamic_cast<LineStyleParameter*>(plain.GetAt(0))->GetValueAt(0, 0), 5);
	// The same index, or none yet, is carried by it.
	PrimitiveLine five(CadPoint(0, 0, 0), CadPoint(1, 0, 0), 0, 1, 5, true, false);
	// A new state has written nothing yet, which is why pen 1 appears again.
	AttributeState again(&plain);
	again.SetLineStyleNames(String("lt"), String("Line type"), 0);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return five.Write2DScript(out, &again, origin, 0); }),
			  "pen 1\nline_type lt\nline2 0, 0, 1, 0\n");

	// Numbered parameters over an array of the name without a row: it gets its first row.
	ParameterList empty;
	LineStyleParameter* rows =
		new LineStyleParameter(String("lt"), String(), LineStyle(AttributeRove(5, 3, nullptr)), 0, 1, 1, true);
	// Leaves an array parameter without rows. The pointer is still used after Add, because the
	// checks at the end look at the very object the list holds.
	ASSERT_TRUE(rows->SetRowCount(0));
	empty.Add(rows);
	AttributeState numbered(&empty);
	numbered.SetLineStyleNames(String("lt"), String("Line type"), 2);
	// The script counts array rows from 1 and GetValueAt from 0, so lt[1] and GetValueAt(0, 0) are
	// the same cell.
	EXPECT_EQ(Script([&](DataBufferOut& out) { return copy.Write2DScript(out, &numbered, origin, 0); }),
			  "pen 1\nline_type lt[1]\nline2 0, 0, 1, 0\n");
	EXPECT_EQ(rows->GetRowCount(), 1u);
	EXPECT_EQ(rows->GetValueAt(0, 0), 7);
}

}  // namespace

namespace {

// Every quoted text of the script closes on the line that opens it.
bool QuotesCloseOnTheirLine(const std::string& script)
{
	// The quote character that opened the current text, or 0 outside of one. Only the same
	// character closes it, so the double quotes in 'say "c"' count as content.
	char open = 0;
	for (char c : script) {
		if (c == '\n' || c == '\r') {
			if (open != 0)
				return false;
		} else if (open == 0 && (c == '"' || c == '\'')) {
			open = c;
		} else if (c == open) {
			open = 0;
		}
	}
	// A script that ends inside a text fails too, even without a line break.
	return open == 0;
}

TEST_F(PrimitiveScriptTest, EveryLineOfATextIsATextOfItsOwnAndNoBreakEndsAString)
{
	// Line n, counted from 0, sits n * 0.0025 * GLOB_SCALE below the first at the default size. In
	// the row with the empty line, the third line is therefore at 0.005 although just two commands
	// are written. A carriage return followed by a newline is one break, not two.
	const struct {
		const char* text;
		const char* script;
	} rows[] = {
		{"Line 1\nLine 2", "text2 1, 2, \"Line 1\"\ntext2 1, 2 - 0.0025 * GLOB_SCALE, \"Line 2\"\n"},
		{"Line 1\rLine 2", "text2 1, 2, \"Line 1\"\ntext2 1, 2 - 0.0025 * GLOB_SCALE, \"Line 2\"\n"},
		{"Line 1\r\nLine 2", "text2 1, 2, \"Line 1\"\ntext2 1, 2 - 0.0025 * GLOB_SCALE, \"Line 2\"\n"},
		// An empty line keeps its place; a break at the end adds no line.
		{"a\n\nsay \"c\"\n", "text2 1, 2, \"a\"\ntext2 1, 2 - 0.005 * GLOB_SCALE, 'say \"c\"'\n"},
		// Text content that would be script code on a line of its own stays quoted.
		{"x\"\nline2 0, 0, 9, 9 !", "text2 1, 2, 'x\"'\ntext2 1, 2 - 0.0025 * GLOB_SCALE, \"line2 0, 0, 9, 9 !\"\n"},
	};
	for (const auto& row : rows) {
		PrimitiveText text(String(row.text), CadPoint(1, 2, 0), 0, 1, 1, true);
		const std::string script =
			Script([&](DataBufferOut& out) { return text.Write2DScript(out, nullptr, origin, 0); });
		EXPECT_EQ(script, row.script) << row.text;
		// Holds regardless of the exact expected text, so it still guards the quoting if the
		// layout of the script changes.
		EXPECT_TRUE(QuotesCloseOnTheirLine(script)) << script;
	}

	// The size sets the lines' distance; the offset and the indent reach every line.
	PrimitiveText sized(String("one\ntwo\nthree"), CadPoint(0, 0, 0), 0, 1, 1, true, 4.0);
	// A size of 4.0 gives steps of 0.004, a thousandth per unit, so the third line is at 0.008.
	EXPECT_EQ(Script([&](DataBufferOut& out) { return sized.Write2DScript(out, nullptr, CadPoint(1, 1, 0), 1); }),
			  "\ttext2 1, 1, \"one\"\n\ttext2 1, 1 - 0.004 * GLOB_SCALE, \"two\"\n"
			  "\ttext2 1, 1 - 0.008 * GLOB_SCALE, \"three\"\n");
	// A size that is no size gives the default; a record gives its own.
	EXPECT_EQ(PrimitiveText(String("x"), CadPoint(), 0, 1, 1, true, -1.0).GetSize(), PrimitiveText::DefaultSize);
	// NaN fails every ordered comparison, so a plain test for sizes at or below zero would let it
	// through.
	EXPECT_EQ(PrimitiveText(String("x"), CadPoint(), 0, 1, 1, true, std::nan("")).GetSize(), PrimitiveText::DefaultSize);
	PrimitiveTextRecord record{};
	record.size = 3.5;
	EXPECT_EQ(PrimitiveText(record, String("x"), 1, true).GetSize(), 3.5);

	// A quoted name with a break holds a blank in its place.
	const struct {
		const char* text;
		const char* quoted;
	} names[] = {{"Brick\nred", "\"Brick red\""}, {"Brick\r\nred", "\"Brick red\""}, {"a'\rb\"", "\"a' b\"+'\"'"}};
	// The break turns into a blank before the quotes are chosen: the last row becomes a' b" and is
	// then cut into two joined pieces.
	for (const auto& row : names) {
		std::string line;
		GdlText::AppendQuoted(line, row.text);
		EXPECT_EQ(line, row.quoted) << row.text;
	}
}

TEST_F(PrimitiveScriptTest, AMaterialNameWithALineBreakStaysOnItsLine)
{
	sim::HostAttribute& material = host_.Store().Attributes().Add(6, "Brick\nred");
	const Int16 index = static_cast<Int16>(material.record.header.index);
	AttributeState state(nullptr);
	// Calls the attribute writer directly, without a primitive. The lambda returns true itself
	// because Script expects it.
	const std::string script = Script([&](DataBufferOut& out) {
		Primitive::WriteAttributeIndex(6, index, out, &state, 1, 0, true, true);
		return true;
	});
	EXPECT_EQ(script, "\tmaterial \"Brick red\"\n");
}

TEST_F(PrimitiveScriptTest, AParameterNameThatCannotStandInAScriptLineLeavesTheIndexAsANumber)
{
	const PrimitiveLine line(CadPoint(0, 0, 0), CadPoint(1, 0, 0), 0, 1, 7, true, false);
	// Each name would break the line it is put in: a line break starts a new command, a blank or
	// quote splits the name, and an exclamation mark turns the rest into a comment. A new list and
	// state per name keep one case from affecting the next.
	for (const char* name : {"lt\nline2 0, 0, 9, 9", "lt 2", "lt\"", "lt!", "lt\r"}) {
		ParameterList list;
		AttributeState state(&list);
		state.SetLineStyleNames(String(name), String(), -1);
		PrimitiveLine copy(line);
		EXPECT_EQ(Script([&](DataBufferOut& out) { return copy.Write2DScript(out, &state, origin, 0); }),
				  "pen 1\nline_type 7\nline2 0, 0, 1, 0\n")
			<< name;
	}
	ParameterList list;
	AttributeState state(&list);
	// The counterpart: letters, digits and an underscore make a usable name, so the parameter
	// stands in place of the 7.
	state.SetLineStyleNames(String("lt_2"), String(), -1);
	PrimitiveLine copy(line);
	EXPECT_EQ(Script([&](DataBufferOut& out) { return copy.Write2DScript(out, &state, origin, 0); }),
			  "pen 1\nline_type lt_2\nline2 0, 0, 1, 0\n");
}

TEST_F(PrimitiveScriptTest, AnArcTurningClockwiseIsDrawnFromItsEndToItsStart)
{
	// A negative sweep puts the end below the start, so the two swap places: start 90 and sweep
	// -90 end at 0 and are written as 0, 90. For -450 degrees one whole turn comes off, leaving
	// -90 to 0, while exactly one turn backwards is still a circle. In the elliptic row the swap
	// happens inside the transformations, and rot2 is written even for an angle of 0.
	const struct {
		double start, sweep, ratio;
		const char* script;
	} rows[] = {
		{Pi / 2, -Pi / 2, 1.0, "arc2 0, 0, 1, 0, 90\n"},
		{0, -3 * Pi / 2, 1.0, "arc2 0, 0, 1, -270, 0\n"},
		{0, Pi / 2, 1.0, "arc2 0, 0, 1, 0, 90\n"},
		// More than a turn is drawn as what is left of it beyond whole turns.
		{0, -(2 * Pi + Pi / 2), 1.0, "arc2 0, 0, 1, -90, 0\n"},
		{0, -2 * Pi, 1.0, "circle2 0, 0, 1\n"},
		{Pi / 2, -Pi / 2, 0.5, "add2 0, 0\nrot2 0\nmulx 0.5\narc2 0, 0, 1, 0, 90\ndel 3\n"},
	};
	for (const auto& row : rows) {
		// The table lists start before sweep, but CadArc takes them the other way round.
		PrimitiveArc arc(CadArc(CadPoint(0, 0, 0), 1, row.sweep, row.start, Vector3(0, 0, 1)), row.ratio, 0.0, 0, 1, 1,
						 true, false);
		EXPECT_EQ(Script([&](DataBufferOut& out) { return arc.Write2DScript(out, nullptr, origin, 0); }), row.script)
			<< row.start << " " << row.sweep;
	}
}

}  // namespace

}  // namespace primitive_script_test
}  // namespace
