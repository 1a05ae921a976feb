// Members of every value type written by the writer and read back by the reader, as attributes and
// as elements: seeded random values and the edges of each type come back as they were.
#include "tests/core/xml/XMLTestRecords.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "sim/host/session/SimHostFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {
namespace xml_value_round_trip_test {

using morvanix::String;

class XMLValueRoundTripTest : public sim::MemoryCheckedTest {};

template <typename T>
struct Members {
	T attribute{};
	T element{};
	xmltest::Record record{"r"};
	Members() { record.Add(&attribute, "a", true).Add(&element, "e"); }
};

template <typename T>
bool RoundTrip(const T& value, T& attribute, T& element, std::string& document)
{
	Members<T> out;
	out.attribute = value;
	out.element = value;
	String text;
	{
		morvanix::DataBufferOut buffer(text);
		morvanix::XMLWriter writer(&buffer);
		if (!writer.Write(&out.record, true, true, true, false))
			return false;
	}
	document = text.CStr();
	Members<T> in;
	morvanix::DataBufferIn buffer(document.data(), static_cast<Int32>(document.size()), 0);
	morvanix::XMLReader reader(&buffer);
	const bool read = reader.Read(&in.record);
	attribute = in.attribute;
	element = in.element;
	return read;
}

bool SameDouble(double a, double b)
{
	return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// The value written as an attribute and an element reads back as the same double in both (with
// its sign too when signed, which a NaN's sameness leaves out).
void ExpectDoubleComesBack(double value, bool signed_ = false)
{
	double attribute = 7, element = 7;
	std::string document;
	ASSERT_TRUE(RoundTrip(value, attribute, element, document));
	EXPECT_TRUE(SameDouble(value, attribute)) << document;
	EXPECT_TRUE(SameDouble(value, element)) << document;
	if (signed_) {
		EXPECT_EQ(std::signbit(value), std::signbit(element)) << document;
	}
}

// The value written as an attribute and an element reads back equal in both, over members that
// held start before.
template <typename T>
void ExpectComesBack(const T& value, const T& start)
{
	T attribute = start, element = start;
	std::string document;
	ASSERT_TRUE(RoundTrip(value, attribute, element, document));
	EXPECT_EQ(value, attribute) << document;
	EXPECT_EQ(value, element) << document;
}

TEST_F(XMLValueRoundTripTest, DoublesComeBackBitForBit)
{
	std::vector<double> values = {0.0,
								  -0.0,
								  1.0,
								  -1.5,
								  0.1,
								  1.0 / 3.0,
								  1e-5,
								  123456789.123456789,
								  std::numeric_limits<double>::max(),
								  -std::numeric_limits<double>::max(),
								  std::numeric_limits<double>::min(),
								  std::numeric_limits<double>::denorm_min(),
								  -std::numeric_limits<double>::denorm_min(),
								  std::nextafter(0.0, -1.0),
								  std::numeric_limits<double>::epsilon(),
								  9007199254740993.0,
								  1e300,
								  1e-300};
	std::mt19937_64 random(51);
	for (int i = 0; i < 500; ++i) {
		uint64_t bits = random();
		double value;
		std::memcpy(&value, &bits, sizeof value);
		if (std::isfinite(value))
			values.push_back(value);
	}
	for (double value : values) {
		SCOPED_TRACE(value);
		ASSERT_NO_FATAL_FAILURE(ExpectDoubleComesBack(value));
	}
}

// The writer writes "inf", "-inf" and "nan" for the values that are not finite: they read back as
// those values, not as 0; XML Schema's forms of them too.
TEST_F(XMLValueRoundTripTest, ValuesThatAreNotFiniteComeBack)
{
	for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
						 std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()}) {
		SCOPED_TRACE(value);
		ASSERT_NO_FATAL_FAILURE(ExpectDoubleComesBack(value, true));
	}
	const struct {
		const char* text;
		double value;
	} cases[] = {{"INF", std::numeric_limits<double>::infinity()},
				 {"-INF", -std::numeric_limits<double>::infinity()},
				 {" Infinity", std::numeric_limits<double>::infinity()},
				 {"NaN", std::numeric_limits<double>::quiet_NaN()},
				 {"in", 0},
				 {"na", 0},
				 {"-", 0},
				 {"information", std::numeric_limits<double>::infinity()},  // reading stops where the word ends
				 {"1.5", 1.5}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		double member = 7;
		xmltest::Record record("r");
		record.Add(&member, "e");
		const std::string document = std::string("<r><e>") + c.text + "</e></r>";
		morvanix::DataBufferIn buffer(document.data(), static_cast<Int32>(document.size()), 0);
		morvanix::XMLReader reader(&buffer);
		ASSERT_TRUE(reader.Read(&record));
		EXPECT_TRUE(SameDouble(c.value, member)) << member;
	}
}

TEST_F(XMLValueRoundTripTest, IntegersAndFlagsComeBack)
{
	for (UInt32 value : {0u, 1u, 9u, 10u, 4294967295u, 2147483648u, 123456789u}) {
		SCOPED_TRACE(value);
		ASSERT_NO_FATAL_FAILURE(ExpectComesBack<UInt32>(value, 7));
	}
	for (Int16 value : {Int16(0), Int16(-1), Int16(32767), Int16(-32768), Int16(1234)}) {
		SCOPED_TRACE(value);
		ASSERT_NO_FATAL_FAILURE(ExpectComesBack<Int16>(value, 7));
	}
	for (bool value : {false, true}) {
		ASSERT_NO_FATAL_FAILURE(ExpectComesBack(value, !value));
	}
}

} // namespace xml_value_round_trip_test
} // namespace
