// The project file's numbers: what the one number writer writes the one number reader takes, to the
// very bits, and every statement that holds a number reads what the writer gave it: subnormals,
// signed zeros, the largest and smallest doubles, infinities and NaNs.
#include <cfloat>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/DraftingRecords.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/project/ProjectWords.h"
#include "tests/support/DoubleBits.h"

namespace {
namespace project_numbers_test {

using doublebits::Bits;
using doublebits::FromBits;

// The doubles a hair from zero and at the ends of the range, and the ones a cast would break.
std::vector<double> EdgeValues()
{
	// denorm_min is the bit pattern 1, the smallest step above zero. Its shortest text is 5e-324,
	// far fewer digits than its exact value has, so the reader must round that text back to the
	// very same bit.
	const double subnormal = std::numeric_limits<double>::denorm_min();
	// Some rows matter only because the callers compare bits: -0.0 equals 0.0 under ==.
	// 9.2233720368547758e18 is 2 to the 63rd, one past the largest signed 64-bit integer, so a
	// shortcut through an integer cast would overflow on it. The NaNs here all have the quiet bit
	// set; signalling ones are made by the tests that need them.
	return {0.0,
			-0.0,
			subnormal,
			-subnormal,
			std::nextafter(0.0, -1.0),
			DBL_MIN,
			-DBL_MIN,
			std::nextafter(DBL_MIN, 0.0),
			DBL_MAX,
			-DBL_MAX,
			1e15,
			-1e15,
			999999999999999.0,
			9.2233720368547758e18,
			-9.2233720368547758e18,
			1e300,
			0.1,
			-2.5,
			16,
			std::numeric_limits<double>::infinity(),
			-std::numeric_limits<double>::infinity(),
			std::numeric_limits<double>::quiet_NaN(),
			-std::numeric_limits<double>::quiet_NaN(),
			FromBits(0x7FF8000000001234ull),
			FromBits(0xFFFFFFFFFFFFFFFFull)};
}

// Takes each value to text and back and compares the bit patterns. A comparison with == would fail
// on NaN, which never equals itself, and would miss a lost sign on zero.
TEST(ProjectNumbersTest, EveryDoubleReadsBackToItsBits)
{
	std::vector<double> values = EdgeValues();
	// The seed is fixed and the standard defines this generator's output, so a failing value turns
	// up again on the next run.
	std::mt19937_64 random(51);
	// Raw 64-bit patterns spread over the exponents, but about one in 2048 has a zero exponent
	// field and as many an all-ones one, so the next two loops force those ranges. The first mask
	// keeps the sign and the 52 mantissa bits; the second also drops the quiet bit, and the OR
	// sets the lowest bit because an all-zero mantissa would be infinity.
	for (int i = 0; i < 100000; ++i)
		values.push_back(FromBits(random()));
	// Subnormals of every size.
	for (int i = 0; i < 20000; ++i)
		values.push_back(FromBits(random() & 0x800FFFFFFFFFFFFFull));
	// Signalling NaNs of every payload, both signs.
	for (int i = 0; i < 1000; ++i)
		values.push_back(FromBits((random() & 0x8007FFFFFFFFFFFFull) | 0x7FF0000000000001ull));
	std::size_t checked = 0;
	std::size_t signalling = 0;
	for (double value : values) {
		const std::string text = sim::NumberText(value);
		// Starts at 1.0 so that a reader which returns true without storing anything fails the bit
		// comparison for values other than 1.0.
		double again = 1.0;
		// The assertion ends the test at the first value that does not read, since the checks
		// after it need the parsed number.
		ASSERT_TRUE(sim::ParseNumber(text, again)) << text;
		ASSERT_EQ(Bits(again), Bits(value)) << text;
		EXPECT_TRUE(sim::NumberReadsBack(value)) << text;
		// FP_NORMAL leaves out zeros, subnormals, infinities and NaNs. Stream extraction does not
		// take the texts of the last two, and libraries differ on subnormals.
		if (std::fpclassify(value) == FP_NORMAL) {
			// A string stream reads the same text to the same value.
			std::istringstream in(text);
			double streamed = 0.0;
			in >> streamed;
			EXPECT_EQ(Bits(streamed), Bits(value)) << text;
		}
		// A NaN is signalling when the top mantissa bit is clear: 0x7FF0000000000001 counts,
		// 0x7FF8000000000001 does not.
		signalling += std::isnan(value) && (Bits(value) & 0x0008000000000000ull) == 0 ? 1 : 0;
		++checked;
	}
	// The lists hold 25 + 100000 + 20000 + 1000 values, so a loop that stopped short would show
	// here.
	EXPECT_GT(checked, 100000u);
	// The 1000 built above must still be signalling after passing through the vector; random
	// patterns may add a few more.
	EXPECT_GE(signalling, 1000u);
	// The number in brackets is the mantissa below the quiet bit, in hexadecimal without leading
	// zeros, and the sign bit becomes a leading minus.
	EXPECT_EQ(sim::NumberText(FromBits(0x7FF0000000000001ull)), "snan(0x1)");
	EXPECT_EQ(sim::NumberText(FromBits(0xFFF4000000000000ull)), "-snan(0x4000000000000)");
	EXPECT_EQ(sim::NumberText(-5e-324), "-5e-324");
	EXPECT_EQ(sim::NumberText(-0.0), "-0");
	// The writer gives the fewest digits that read back: 16 here, although the literal is spelled
	// with 17.
	EXPECT_EQ(sim::NumberText(9.2233720368547758e18), "9.223372036854776e+18");
	EXPECT_EQ(sim::NumberText(16), "16");
}

TEST(ProjectNumbersTest, TextThatIsNoNumberOrPastTheLargestIsRefused)
{
	// The value counts only where reads is true; refused rows carry 0.0 as a filler that is never
	// compared.
	struct Case {
		const char* text;
		bool reads;
		double value;
	};
	// The two ends of the range differ: 1e-400 rounds to zero and is read, 1e400 is refused
	// instead of becoming infinity, and only the spelled-out "inf" gives infinity. A payload must
	// lie from 1 to 0x7ffffffffffff, the bits below the quiet bit.
	const Case cases[] = {
		{"-5e-324", true, -std::numeric_limits<double>::denorm_min()},
		{"2.2250738585072009e-308", true, std::nextafter(DBL_MIN, 0.0)},
		{"1e-400", true, 0.0},  // rounds to zero: the nearest there is
		{"1e400", false, 0.0},
		{"-1e400", false, 0.0},
		{"", false, 0.0},
		{" 1", false, 0.0},
		{"1 ", false, 0.0},
		{"1x", false, 0.0},
		{"1,2", false, 0.0},
		{"--1", false, 0.0},
		{"inf", true, std::numeric_limits<double>::infinity()},
		{"1e5", true, 1e5},
		{"-snan(0x1)", true, FromBits(0xFFF0000000000001ull)},
		{"snan(0x7ffffffffffff)", true, FromBits(0x7FF7FFFFFFFFFFFFull)},
		{"snan(0x0)", false, 0.0},  // the payload of infinity
		{"snan(0x8000000000000)", false, 0.0},  // the quiet bit
		{"snan(0x)", false, 0.0},
		{"snan(0x1", false, 0.0},
		{"snan(0x1)2", false, 0.0},
		{"snan(1)", false, 0.0},
		{"snan", false, 0.0},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.text);
		// No row expects 7.0, so a result that was never stored cannot pass for the right one.
		double value = 7.0;
		EXPECT_EQ(sim::ParseNumber(test.text, value), test.reads);
		if (test.reads) {
			// Compared as bits because two rows expect NaNs with a given payload.
			EXPECT_EQ(Bits(value), Bits(test.value));
		}
	}
	double value = 7.0;
	// The length 3 is given because a string built from the bare literal would end at the zero
	// byte and read as a plain 1. The literal is split because "\02" would be a single octal
	// escape.
	EXPECT_FALSE(sim::ParseNumber(std::string("1\0" "2", 3), value)) << "a zero byte inside";
}

// Every statement that holds a number, each given the same value.
std::string ProjectWith(const std::string& v)
{
	// The text is spliced in as it stands, so it must hold no space or comma. The arc angles after
	// ~ stay fixed numbers, and the names after @ are what the tests look elements up by.
	return "# Zel Rove project\n"
		   "model3d box=" + v + ",0," + v + ",1," + v + ",2\n"
		   "projection perspective camera=" + v + ",1,2 target=3," + v + ",5\n"
		   "storey 0 level=" + v + " current\n"
		   "toplevel " + v + "\n"
		   "defaults line begin=" + v + "," + v + "\n"
		   "part 1 name=\"P\" type=4 a=" + v + " b=" + v + "\n"
		   "  param A length " + v + " range=" + v + ".." + v + "\n"
		   "  param L length 1x3 " + v + ",1," + v + "\n"
		   "plan current window\n"
		   "  line @line1 begin=" + v + ",16 end=3," + v + "\n"
		   "    quantity 8 " + v + "\n"
		   "  slab @slab1\n"
		   "    polygon 0,0 " + v + ",0 8,6~0.5 0," + v + "\n"
		   "    polygon 1,1 2,1~0.25 2,2 1,2 1," + v + "\n"
		   "  polyline @polyline1\n"
		   "    polygon open " + v + ",22 3,22~0.5 3," + v + "\n"
		   "  wall @wall1 end=8," + v + "\n"
		   "    polygon " + v + ",-0.15 8,-0.15 8,0.15 0,0.15\n"
		   "  mesh @mesh1\n"
		   "    polygon 20,0 28,0 28,8 20,8\n"
		   "    point " + v + ",1,2\n"
		   "  roof @roof1\n"
		   "    pivot 0,0 8,0 8," + v + " 0,6\n"
		   "  zone @zone1 first=" + v + ",1\n"
		   "  sectionmarker @mark1 pointCount=2\n"
		   "    cutline " + v + ",-2 8," + v + "\n"
		   "  object @object1 libIndex=1\n"
		   "    param A length " + v + "\n"
		   "    body box 0,0," + v + " 1,1,1 matrix=1,0,0," + v + ",0,1,0,0,0,0,1,0\n"
		   "section 1,101 scale=" + v + " pixel=" + v + " extent=" + v + ",0,1,1\n";
}

// For each edge value it reads the project, writes it, reads that and writes again. The two
// written texts are compared with each other, not with the input, whose spelling need not be the
// writer's.
TEST(ProjectNumbersTest, EveryStatementReadsWhatTheWriterGaveIt)
{
	for (double value : EdgeValues()) {
		const std::string text = sim::NumberText(value);
		SCOPED_TRACE(text);
		sim::HostStore store;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(ProjectWith(text), store, error)) << error;
		// Written, it opens again and writes the same text: nothing refused, nothing moved.
		const std::string written = sim::WriteProjectFile(store);
		sim::HostStore again;
		ASSERT_TRUE(sim::ReadProjectFile(written, again, error)) << error << "\n" << written;
		EXPECT_EQ(sim::WriteProjectFile(again), written);
		EXPECT_EQ(Bits(again.Elements().storeys.at(0).level), Bits(value));
		EXPECT_EQ(Bits(again.Elements().topLevel), Bits(value));
		const sim::HostElement* line = again.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("line1"));
		ASSERT_NE(line, nullptr);
		// memcmp covers the whole record, so NaNs compare by their bits and a change in a
		// neighbouring field shows too.
		EXPECT_EQ(std::memcmp(&line->record, &store.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("line1"))->record,
							  sizeof line->record),
				  0);
		const sim::HostElement* slab = again.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("slab1"));
		ASSERT_NE(slab, nullptr);
		EXPECT_EQ(slab->memo,
				  store.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("slab1"))->memo);
	}
}

// The host may hold any bits where the file has a raw form: a NaN no text makes keeps them there.
TEST(ProjectNumbersTest, ANaNNoTextMakesKeepsItsBitsInTheRawForm)
{
	sim::HostStore store;
	std::string error;
	// The project is read with a plain 1 everywhere; the odd bits are then put straight into the
	// store, past the reader.
	ASSERT_TRUE(sim::ReadProjectFile(ProjectWith("1"), store, error)) << error;
	const double signalling = FromBits(0x7FF0000000000001ull);
	const sim::HostDatabase plan{1, 0, 0};
	sim::HostElement& line = *store.Elements().Find(plan, sim::NameGuid("line1"));
	// Copied as bytes, not assigned as a double, because some processors quiet a signalling NaN
	// when they load it.
	std::memcpy(reinterpret_cast<char*>(&line.record) + offsetof(LineElementRecord, begin), &signalling,
				sizeof signalling);
	sim::HostElement& slab = *store.Elements().Find(plan, sim::NameGuid("slab1"));
	// Entry 0 of the coordinates is a marker and an entry is two doubles, so double 3 is the
	// second coordinate of the first real point.
	std::memcpy(&slab.memo[MemoField(0)][sizeof(double) * 3], &signalling, sizeof signalling);
	sim::HostElement& mark = *store.Elements().Find(plan, sim::NameGuid("mark1"));
	std::memcpy(&mark.memo.begin()->second[0], &signalling, sizeof signalling);
	const std::string written = sim::WriteProjectFile(store);
	sim::HostStore again;
	ASSERT_TRUE(sim::ReadProjectFile(written, again, error)) << error << "\n" << written;
	// The reopened bytes are compared with the altered ones in the first store, which is why line,
	// slab and mark are references into it.
	EXPECT_EQ(std::memcmp(&again.Elements().Find(plan, sim::NameGuid("line1"))->record, &line.record, sizeof line.record), 0);
	EXPECT_EQ(again.Elements().Find(plan, sim::NameGuid("slab1"))->memo, slab.memo);
	EXPECT_EQ(again.Elements().Find(plan, sim::NameGuid("mark1"))->memo, mark.memo);
	EXPECT_EQ(sim::WriteProjectFile(again), written);
}

}  // namespace project_numbers_test
}  // namespace
