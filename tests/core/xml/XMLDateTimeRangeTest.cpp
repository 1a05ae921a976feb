// XMLDateTime at the edges of what a Time holds: years of five digits, the expanded form's sign,
// years a Time cannot hold, and zone offsets no text can carry.
#include "tests/core/xml/XMLTestRecords.h"

#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/time/Time.h"
#include "framework/core/xml/XMLDateTime.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "sim/host/session/SimHostFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
namespace xml_date_time_range_test {

using morvanix::String;
using morvanix::Time;
using morvanix::XMLDateTime;

class XMLDateTimeRangeTest : public sim::MemoryCheckedTest {};

TEST_F(XMLDateTimeRangeTest, YearsPast9999ComeBack)
{
	const struct {
		UInt32 year;
		const char* date;
	} cases[] = {{29671, "29671-05-31"}, {10000, "10000-05-31"}, {32767, "32767-05-31"}, {9999, "9999-05-31"},
				 {5, "0005-05-31"}, {0, "0000-05-31"}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.year);
		for (UInt32 form : {0u, 1u, 3u}) {
			Time target(c.year, 5, 31, 11, 11, 25);
			XMLDateTime node(&target, "when");
			node.SetForm(form);
			String text;
			ASSERT_TRUE(node.GetText(text));
			EXPECT_EQ(0, std::string(text.CStr()).find(c.date));
			target = Time(1999, 1, 1, 0, 0, 0);
			ASSERT_TRUE(node.SetText(text)) << text.CStr();
			EXPECT_EQ(c.year, target.GetYear());
			EXPECT_EQ(5u, target.GetMonth());
			EXPECT_EQ(31u, target.GetDay());
			EXPECT_EQ(form == 1 ? 0u : 11u, target.GetHour());
			EXPECT_EQ(form == 1 ? 0u : 25u, target.GetSecond());
		}
	}
}

TEST_F(XMLDateTimeRangeTest, ExpandedFormAndYearsNoTimeHolds)
{
	const struct {
		const char* text;
		bool accepted;
		UInt32 year;
	} cases[] = {
		{"+29671-05-31T11:11:25", true, 29671},
		{"+2012-03-05T09:07:03", true, 2012},
		{"32768-05-31T11:11:25", false, 0},   // past what a Time holds
		{"99999-05-31T11:11:25", false, 0},
		{"123456-05-31T11:11:25", false, 0},  // six digits
		{"-2012-03-05T09:07:03", false, 0},   // no year before 0
		{"++2012-03-05T09:07:03", false, 0},
		{"201-03-05T09:07:03xxx", false, 0},  // three digits
		{"29671-05-31T11:11", false, 0},      // cut
		{"29671-05-31", false, 0},
		{"29671-5-31T11:11:25", false, 0},
		{"2967a-05-31T11:11:25", false, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		Time target(1999, 1, 2, 3, 4, 5);
		XMLDateTime node(&target, "when");
		EXPECT_EQ(c.accepted, node.SetText(String(c.text)));
		EXPECT_EQ(c.accepted, node.WasRead());
		EXPECT_EQ(c.accepted ? c.year : 1999u, target.GetYear());
		if (!c.accepted) {
			EXPECT_TRUE(Time(1999, 1, 2, 3, 4, 5) == target);
		}
	}
	// A date alone of five digits is as long as a date and time must be: it still needs its time.
	Time target(1999, 1, 2, 3, 4, 5);
	XMLDateTime dateOnly(&target, "when");
	dateOnly.SetForm(XMLDateTime::DateOnly);
	EXPECT_TRUE(dateOnly.SetText(String("29671-05-31")));
	EXPECT_EQ(29671u, target.GetYear());
	EXPECT_FALSE(dateOnly.SetText(String("29671-05-3")));
}

// A zone offset of a day or more has no text the reader takes: the writer refuses it, and the
// write fails, rather than write what no one reads back.
TEST_F(XMLDateTimeRangeTest, ZonesBeyondADayAreNotWritten)
{
	const struct {
		Int16 minutes;
		bool written;
		const char* zone;
	} cases[] = {{0, true, "Z"},		 {-30, true, "-00:30"},		{23 * 60 + 59, true, "+23:59"},
				 {-(23 * 60 + 59), true, "-23:59"}, {24 * 60, false, ""}, {-1500, false, ""}, {32767, false, ""}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.minutes);
		Time when(2012, 3, 5, 9, 7, 3);
		// The minutes carry the sign only when the hours are 0.
		const Int32 hours = c.minutes / 60;
		when.SetZoneOffset(hours, hours == 0 ? c.minutes : std::abs(c.minutes % 60));
		ASSERT_EQ(c.minutes, when.GetZoneOffset());
		for (UInt32 form : {3u, 4u}) {
			XMLDateTime node(&when, "when");
			node.SetForm(form);
			String text;
			EXPECT_EQ(c.written, node.GetText(text));
			if (c.written) {
				const std::string written = text.CStr();
				EXPECT_EQ(written.size() - std::string(c.zone).size(), written.rfind(c.zone)) << written;
				Time back;
				XMLDateTime reader(&back, "when");
				reader.SetForm(form);
				ASSERT_TRUE(reader.SetText(text)) << written;
				EXPECT_EQ(c.minutes, back.GetZoneOffset());
			}
			// Through the writer: the document is refused whole.
			Time member = when;
			xmltest::Record record("r");
			record.AddNode("when", [&member, form]() -> morvanix::Shipping* {
				auto* proxy = new XMLDateTime(&member, "when");
				proxy->SetForm(form);
				return proxy;
			});
			String document;
			morvanix::DataBufferOut out(document);
			morvanix::XMLWriter writer(&out);
			EXPECT_EQ(c.written, writer.Write(&record, false, false, false, false));
		}
	}
}

} // namespace xml_date_time_range_test
} // namespace
