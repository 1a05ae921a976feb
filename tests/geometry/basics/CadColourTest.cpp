/*
 * Checks how a colour converts between 16-bit channels and the doubles it works with, how it
 * compares and clones, and how it exchanges host colour records. A channel goes in, is read as a
 * fraction of 65535, and must come back unchanged through GetChannels. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "framework/geometry/basics/CadColour.h"

namespace morvanix {
namespace {
namespace cad_colour_test {

TEST(CadColour, EveryChannelRoundTrips)
{
	// The counter is wider than the channel: a UInt16 would wrap from 65535 to 0 and the loop
	// would not end.
	for (UInt32 value = 0; value <= 65535; ++value) {
		const UInt16 channel = static_cast<UInt16>(value);
		const CadColour colour(channel, static_cast<UInt16>(65535 - value), channel);
		UInt16 r = 0, g = 0, b = 0;
		colour.GetChannels(r, g, b);
		ASSERT_EQ(r, channel);
		ASSERT_EQ(g, 65535 - value);
		ASSERT_EQ(b, channel);
	}
}

TEST(CadColour, ChannelsAndDoubles)
{
	// The explicit UInt16 casts select the channel constructor; plain int literals would fit the
	// double one equally well.
	const CadColour colour(UInt16(65535), UInt16(0), UInt16(32768));
	EXPECT_EQ(colour.GetRed(), 1.0);
	EXPECT_EQ(colour.GetGreen(), 0.0);
	EXPECT_EQ(colour.GetBlue(), 0.5000076295109483);

	struct Row {
		double value;
		UInt16 channel;
	};
	const double nan = std::numeric_limits<double>::quiet_NaN();
	const double inf = std::numeric_limits<double>::infinity();
	// The fraction is dropped, not rounded: 0.5 * 65535 = 32767.5 gives 32767.
	const Row rows[] = {
		{0.5, 32767}, {1.0, 65535}, {0.0, 0}, {-0.0, 0},
		// Outside 0..1 the channel is clamped rather than cast out of range.
		{-0.5, 0}, {1.5, 65535}, {1e300, 65535}, {-inf, 0}, {inf, 65535}, {nan, 0},
	};
	for (const Row& row : rows) {
		// No row expects 1, so an output left unwritten shows up as a failure.
		UInt16 r = 1, g = 1, b = 1;
		CadColour(row.value, row.value, row.value).GetChannels(r, g, b);
		EXPECT_EQ(r, row.channel) << row.value;
		EXPECT_EQ(g, row.channel) << row.value;
		EXPECT_EQ(b, row.channel) << row.value;
	}
}

TEST(CadColour, EqualityIsExact)
{
	const CadColour a(0.25, 0.5, 0.75);
	EXPECT_TRUE(a.IsEqual(CadColour(0.25, 0.5, 0.75)));
	EXPECT_FALSE(a.IsEqual(CadColour(0.25, 0.5 + 1e-12, 0.75)));
	EXPECT_FALSE(a.IsEqual(CadColour(0.25, 0.5, 0.75 - 1e-12)));
	std::unique_ptr<CadColour> clone(a.Clone());
	EXPECT_TRUE(clone->IsEqual(a));
}

TEST(CadColour, HostRecords)
{
	const HostRGB rgb = {0.1, 0.2, 0.3};
	const CadColour fromRecord(rgb);
	const double array[3] = {0.1, 0.2, 0.3};
	EXPECT_TRUE(fromRecord.IsEqual(CadColour(array)));
	HostRGB out = {};
	fromRecord.GetRGB(out);
	EXPECT_EQ(out.red, 0.1);
	EXPECT_EQ(out.green, 0.2);
	EXPECT_EQ(out.blue, 0.3);
	EXPECT_EQ(fromRecord.GetRGB().blue, 0.3);
	CadColour assigned(0.0, 0.0, 0.0);
	assigned = rgb;
	EXPECT_TRUE(assigned.IsEqual(fromRecord));
}

}  // namespace cad_colour_test
}  // namespace
}  // namespace morvanix
