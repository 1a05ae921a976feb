// Pens written by their low 16 bits with or without an attribute state, fill and background pens
// that go with their polygon only, and numbers of every size written with every digit their
// rounding to 0.00001 keeps, as the nearest step to their exact value.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/core/files/DataBufferOut.h"
#include "framework/library/gdl/GdlText.h"
#include "framework/library/gdl/Primitive.h"
#include "framework/library/parameters/AttributeState.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/model/attributes/AttributeRove.h"
#include "framework/model/attributes/Pen.h"
#include "tests/library/GdlGrammar.h"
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
using morvanix::String;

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

// A filled polygon, a hatch or a distorted hatch whose fill (or background) pen is the next line's
// pen: GDL's pen stays the polygon's outline pen, so the line writes its own pen statement, with
// the pens written as values, as arrays, as plain or numbered parameters.
TEST_F(GdlPensAndNumbersTest, AFillOrBackgroundPenNeverBecomesTheCurrentPen)
{
	PrimitivePolygonRecord record{};
	record.head.pen = 3;
	record.head.lineType = 1;
	record.filled = 1;
	PrimitiveHatchRecord hatchRecord{};
	hatchRecord.fillPen = 7;
	hatchRecord.backgroundPen = 8;
	hatchRecord.fillIndex = 2;
	hatchRecord.contour = 1;
	const std::function<std::unique_ptr<PrimitivePolygon>()> shapes[] = {
		[&]() { return std::unique_ptr<PrimitivePolygon>(new PrimitivePolygon(record, 4, 7, true, false)); },
		[&]() { return std::unique_ptr<PrimitivePolygon>(new PrimitiveHatch(record, hatchRecord, 4, true, false)); },
		[&]() {
			return std::unique_ptr<PrimitivePolygon>(
				new morvanix::PrimitiveDistortedHatch(record, hatchRecord, 4, true, false));
		},
	};
	const Int32 settings[] = {AttributeState::PlainValue, 0, -1, 2};
	int checked = 0;
	for (std::size_t shape = 0; shape < 3; ++shape) {
		for (const Int32 setting : settings) {
			// The line takes the fill pen, then the background pen (a plain polygon has none).
			for (const Int32 linePen : {7, 8}) {
				if (shape == 0 && linePen == 8)
					continue;
				const std::string what = "shape " + std::to_string(shape) + " setting " + std::to_string(setting) +
										 " line pen " + std::to_string(linePen);
				ParameterList list;
				AttributeState state(&list);
				const char* names[] = {"ink", "edgeInk", "fillInk", "backInk"};
				for (Int32 slot = 0; slot < AttributeState::PenSlots; ++slot)
					state.SetPenNames(slot, String(names[slot]), String("Pen"), setting);
				std::unique_ptr<PrimitivePolygon> polygon = shapes[shape]();
				Square(*polygon);
				morvanix::PrimitiveLine line(CadPoint(0, 0, 0), CadPoint(1, 0, 0), 0, linePen, 1, true, false);
				// The polygon first, then the line.
				std::string script =
					librarytest::Script([&](DataBufferOut& out) { return polygon->Write2DScript(out, &state, CadPoint(), 0); });
				script += librarytest::Script([&](DataBufferOut& out) { return line.Write2DScript(out, &state, CadPoint(), 0); });
				const gdlgrammar::Result result = gdlgrammar::Check(script, &list);
				ASSERT_TRUE(result.ok) << what << ": " << result.error << "\n" << script;
				ASSERT_GE(result.statements.size(), 2u) << what;
				const gdlgrammar::Statement& drawn = result.statements.back();
				ASSERT_EQ(drawn.command, "line2") << what;
				EXPECT_EQ(drawn.pen, linePen) << what << "\n" << script;
				// The polygon itself is drawn with its outline pen.
				for (const gdlgrammar::Statement& statement : result.statements) {
					if (statement.command.compare(0, 5, "poly2") == 0) {
						EXPECT_EQ(statement.pen, 3) << what << "\n" << script;
					}
				}
				++checked;
			}
		}
	}
	EXPECT_EQ(checked, 20);

	// With the pens written as values, byte for byte.
	ParameterList none;
	AttributeState plain(&none);
	for (Int32 slot = 0; slot < AttributeState::PenSlots; ++slot)
		plain.SetPenNames(slot, String(), String(), AttributeState::PlainValue);
	PrimitivePolygon filled(record, 4, 7, true, false);
	Square(filled);
	morvanix::PrimitiveLine seven(CadPoint(0, 0, 0), CadPoint(1, 0, 0), 0, 7, 1, true, false);
	EXPECT_EQ(LastLine(librarytest::Script([&](DataBufferOut& out) { return filled.Write2DScript(out, &plain, CadPoint(), 0); })),
			  "poly2_b 5, 3, 7, 7, get(15)\n");
	EXPECT_EQ(librarytest::Script([&](DataBufferOut& out) { return seven.Write2DScript(out, &plain, CadPoint(), 0); }),
			  "pen 7\nline2 0, 0, 1, 0\n");
	EXPECT_EQ(plain.GetCurrent(1), 7);

	// The state's own bookkeeping: a fill or background pen is kept in its slot only.
	AttributeState kept(nullptr);
	kept.SetCurrentPen(0, 3);
	kept.SetCurrentPen(AttributeState::FillPenSlot, 7);
	kept.SetCurrentPen(AttributeState::BackgroundPenSlot, 8);
	EXPECT_EQ(kept.GetCurrent(1), 3);
	EXPECT_TRUE(kept.HasCurrent(1, AttributeState::FillPenSlot));
	EXPECT_FALSE(kept.NeedsChange(morvanix::Pen(morvanix::AttributeRove(3, 1, nullptr)), 0));
	UInt32 position = 0;
	kept.SetPenNames(AttributeState::FillPenSlot, String(), String(), AttributeState::PlainValue);
	kept.UseAttribute(morvanix::Pen(morvanix::AttributeRove(9, 1, nullptr)), position, false, AttributeState::FillPenSlot);
	EXPECT_EQ(kept.GetCurrent(1), 3);
}

// After a gradient, a hatch of any fill index writes its fill: the gradient's mark in the state is
// no index a fill can have.
TEST_F(GdlPensAndNumbersTest, AFillOfAnyIndexIsWrittenAfterAGradient)
{
	PrimitivePolygonRecord record{};
	record.head.pen = 1;
	record.head.lineType = 1;
	for (const bool linear : {true, false}) {
		PrimitiveHatchRecord gradientRecord{};
		gradientRecord.fillPen = 5;
		gradientRecord.backgroundPen = 6;
		gradientRecord.gradient = 1;
		gradientRecord.linearGradient = linear ? 1 : 0;
		PrimitiveHatch gradient(record, gradientRecord, 4, true, false);
		Square(gradient);
		AttributeState state(nullptr);
		librarytest::Script([&](DataBufferOut& out) { return gradient.Write2DScript(out, &state, CadPoint(), 0); });
		for (const Int32 fill : {32767, 32766, 1}) {
			PrimitiveHatchRecord hatchRecord = gradientRecord;
			hatchRecord.gradient = 0;
			hatchRecord.fillIndex = fill;
			PrimitiveHatch hatch(record, hatchRecord, 4, true, false);
			Square(hatch);
			const std::string script =
				librarytest::Script([&](DataBufferOut& out) { return hatch.Write2DScript(out, &state, CadPoint(), 0); });
			EXPECT_NE(script.find("fill " + std::to_string(fill) + "\n"), std::string::npos) << fill << "\n" << script;
			librarytest::Script([&](DataBufferOut& out) { return gradient.Write2DScript(out, &state, CadPoint(), 0); });
		}
	}
}

// The nearest multiple of 0.00001 to the exact value of a double (halves upward), as decimal
// text: from the double's every decimal digit, so no binary step is between.
std::string NearestStep(double value)
{
	static char digits[1400];
	std::snprintf(digits, sizeof digits, "%.1100f", std::fabs(value));
	std::string text(digits);
	const std::size_t point = text.find('.');
	std::string kept = text.substr(0, point) + text.substr(point + 1, 5);
	const std::string rest = text.substr(point + 6);
	const bool beyondHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
	const bool half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
	if (beyondHalf || (half && value > 0.0)) {
		std::size_t i = kept.size();
		while (i > 0 && kept[i - 1] == '9')
			kept[--i] = '0';
		if (i == 0)
			kept.insert(kept.begin(), '1');
		else
			++kept[i - 1];
	}
	std::string whole = kept.substr(0, kept.size() - 5);
	std::string fraction = kept.substr(kept.size() - 5);
	while (!fraction.empty() && fraction.back() == '0')
		fraction.pop_back();
	std::string step = whole + (fraction.empty() ? "" : "." + fraction);
	if (step.find_first_not_of("0.") == std::string::npos)
		return "0";
	return value < 0.0 ? "-" + step : step;
}

TEST_F(GdlPensAndNumbersTest, EveryNumberIsTheNearestStepToItsExactValue)
{
	// Seeded values of every magnitude from 1e-4 to 2^53, most between 3.4e10 and 9e10, where a
	// division by 0.00001 picks the neighbouring step; each as it is and as a step's own double.
	std::mt19937_64 engine(20261213u);
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	std::vector<double> values = {0.015625, -0.015625, 0.000015, -0.000015, 34359738368.000005, 68719476736.5,
								  89999999999.99999, -34000000000.00001, 9007199254740991.0, 90071992547.40993};
	for (int i = 0; i < 12000; ++i) {
		const double magnitude =
			i % 3 == 0 ? std::pow(10.0, -4.0 + unit(engine) * 19.95) : 3.4e10 + unit(engine) * 5.6e10;
		double value = unit(engine) < 0.5 ? -magnitude : magnitude;
		// Every other value the double of a step, whose rounding must leave it.
		if (i % 2 == 1 && std::fabs(value) < 4.0e10)
			value = std::strtod(NearestStep(value).c_str(), nullptr);
		values.push_back(value);
	}
	int mismatches = 0;
	for (const double value : values) {
		std::string written;
		morvanix::GdlText::AppendNumber(written, value);
		const std::string step = NearestStep(value);
		const double nearest = std::strtod(step.c_str(), nullptr);
		// It reads back as the double nearest to the nearest step...
		if (std::strtod(written.c_str(), nullptr) != nearest) {
			ADD_FAILURE() << value << " written " << written << ", the nearest step " << step;
			if (++mismatches > 10)
				return;
		}
		// ...and is that step's own text where a double is finer than a step and no exponent form
		// is due.
		if (std::fabs(value) >= 1e-4 && std::fabs(value) < 68719476736.0 && written != step) {
			ADD_FAILURE() << value << " written " << written << ", the nearest step " << step;
			if (++mismatches > 10)
				return;
		}
	}
	std::string half;
	morvanix::GdlText::AppendNumber(half, 0.015625);
	EXPECT_EQ(half, "0.01563") << "a half rounds up";
	half.clear();
	morvanix::GdlText::AppendNumber(half, -0.015625);
	EXPECT_EQ(half, "-0.01562") << "a half rounds up, toward zero below it";
}

}  // namespace gdl_pens_and_numbers_test
}  // namespace
