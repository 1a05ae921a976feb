// Pens written by their low 16 bits with or without an attribute state, and numbers of every size
// written with every digit their rounding to 0.00001 keeps.
#include <cmath>
#include <limits>
#include <string>

#include "framework/core/files/DataBufferOut.h"
#include "framework/library/gdl/GdlText.h"
#include "framework/library/gdl/Primitive.h"
#include "framework/library/parameters/AttributeState.h"
#include "framework/library/parameters/ParameterList.h"
#include "tests/library/ScriptText.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace gdl_pens_and_numbers_test {

using morvanix::AttributeState;
using morvanix::CadPoint;
using morvanix::DataBufferOut;
using morvanix::ParameterList;
using morvanix::PolyPoint;
using morvanix::PrimitiveHatch;
using morvanix::PrimitivePolygon;

class GdlPensAndNumbersTest : public modeltest::ElementFixture {};

void Square(PrimitivePolygon& polygon)
{
	const double corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
	for (int i = 0; i < 4; ++i)
		polygon.Append(new PolyPoint(CadPoint(corners[i][0], corners[i][1], 0), 0.0, i + 1));
	polygon.SetLastVertexId(4);
}

std::string LastLine(const std::string& script)
{
	const std::size_t end = script.find_last_of('\n', script.size() - 2);
	return script.substr(end == std::string::npos ? 0 : end + 1);
}

TEST_F(GdlPensAndNumbersTest, FillAndBackgroundPensAreTheirLowSixteenBitsWithOrWithoutAState)
{
	PrimitivePolygonRecord record{};
	record.head.pen = 3;
	record.head.lineType = 1;
	record.filled = 1;
	PrimitivePolygon polygon(record, 4, 0x10005, true, false);
	Square(polygon);

	PrimitiveTriangleRecord triangle{};
	triangle.head.pen = 0x20004;
	triangle.filled = 1;
	PrimitivePolygon filledTriangle(triangle, true, false);
	const double corners[3][2] = {{0, 0}, {2, 0}, {0, 2}};
	for (int i = 0; i < 3; ++i)
		filledTriangle.Append(new PolyPoint(CadPoint(corners[i][0], corners[i][1], 0), 0.0, i + 1));
	filledTriangle.SetLastVertexId(3);

	PrimitiveHatchRecord hatchRecord{};
	hatchRecord.fillPen = 0x40007;
	hatchRecord.backgroundPen = 0x30006;
	hatchRecord.fillIndex = 0x50002;
	PrimitiveHatch hatch(record, hatchRecord, 4, true, false);
	Square(hatch);

	const struct {
		PrimitivePolygon* primitive;
		const char* plain;   // without a state
		const char* slots;   // with a state whose fill and background pen slots are not written
	} rows[] = {
		{&polygon, "poly2_b 5, 3, 5, 5, get(15)\n", "poly2_b 5, 3, 5, 5, get(15)\n"},
		{&filledTriangle, "poly2_b 4, 3, 4, 4, get(12)\n", "poly2_b 4, 3, 4, 4, get(12)\n"},
		{&hatch, "poly2_b 5, 2, 7, 6, get(15)\n", "poly2_b 5, 2, 7, 6, get(15)\n"},
	};
	for (const auto& row : rows) {
		EXPECT_EQ(LastLine(librarytest::Script(
					  [&](DataBufferOut& out) { return row.primitive->Write2DScript(out, nullptr, CadPoint(), 0); })),
				  row.plain);
		ParameterList list;
		AttributeState state(&list);
		state.SetPenNames(2, morvanix::String("fillPen"), morvanix::String(), AttributeState::Disabled);
		state.SetPenNames(3, morvanix::String("backPen"), morvanix::String(), AttributeState::Disabled);
		EXPECT_EQ(LastLine(librarytest::Script(
					  [&](DataBufferOut& out) { return row.primitive->Write2DScript(out, &state, CadPoint(), 0); })),
				  row.slots);
	}
}

TEST_F(GdlPensAndNumbersTest, NumbersOfEverySizeKeepWhatTheRoundingKeeps)
{
	const double infinity = std::numeric_limits<double>::infinity();
	const struct {
		double value;
		const char* text;
	} rows[] = {
		{0.0, "0"},
		{-0.000004, "0"},
		{0.000005, "1e-05"},
		{0.1, "0.1"},
		{0.3, "0.3"},
		{-2.5, "-2.5"},
		{1234567.8, "1234567.8"},
		{8113.987084, "8113.98708"},
		{12345678901.23456, "12345678901.23456"},
		{-98765432109.87654, "-98765432109.87654"},
		{1e15, "1e+15"},
		{1e300, "1e+300"},
		{1.7e308, "1.7e+308"},
		{-1.7e308, "-1.7e+308"},
		{std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
		{infinity, "0"},
		{-infinity, "0"},
		{std::numeric_limits<double>::quiet_NaN(), "0"},
	};
	for (const auto& row : rows) {
		std::string line;
		morvanix::GdlText::AppendNumber(line, row.value);
		EXPECT_EQ(line, row.text) << row.value;
	}

	// A line to a point far out keeps the point's own value.
	morvanix::PrimitiveLine line(CadPoint(8113.98708, 2147.3155, 0), CadPoint(1.7e308, 0, 0), 0, 1, 1, true, false);
	EXPECT_EQ(librarytest::Script([&](DataBufferOut& out) { return line.Write2DScript(out, nullptr, CadPoint(), 0); }),
			  "line2 8113.98708, 2147.3155, 1.7e+308, 0\n");
}

}  // namespace gdl_pens_and_numbers_test
}  // namespace
