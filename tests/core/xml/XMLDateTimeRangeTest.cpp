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

// The record "r" holding value twice, as the date-time attribute "at" and element "el" of a form.
struct DateTimeRecord {
	DateTimeRecord(Time& value, UInt32 form) : record("r")
	{
		record.AddNode("at", [&value, form]() -> morvanix::Shipping* {
			auto* node = new XMLDateTime(&value, "at", true);
			node->SetForm(form);
			return node;
		});
		record.AddNode("el", [&value, form]() -> morvanix::Shipping* {
			auto* node = new XMLDateTime(&value, "el");
			node->SetForm(form);
			return node;
		});
	}
	xmltest::Record record;
};

bool WriteOne(morvanix::XMLShipping* root, std::string& document)
{
	String text;
	bool ok;
	{
		morvanix::DataBufferOut out(text);
		morvanix::XMLWriter writer(&out);
		ok = writer.Write(root, false, false, false, false);
	}
	document = text.CStr();
	return ok;
}

bool ReadOne(const std::string& document, morvanix::XMLShipping* root)
{
	morvanix::DataBufferIn in(document.data(), static_cast<Int32>(document.size()), 0);
	morvanix::XMLReader reader(&in);
	return reader.Read(root);
}

// A Time whose date was cleared, or that was read from a time-only text, holds the empty date: in
// a form with a date it is written "0000-00-00" and read back as itself, as an element and as an
// attribute, so that the document it is in can always be read.
TEST_F(XMLDateTimeRangeTest, EmptyDatesAreWrittenAsTheyReadBack)
{
	Time cleared(2012, 3, 5, 9, 7, 3);
	cleared.ClearDate();
	Time fromTimeOnly(1999, 1, 1, 1, 1, 1);
	{
		XMLDateTime timeOnly(&fromTimeOnly, "t");
		timeOnly.SetForm(XMLDateTime::TimeOnly);
		ASSERT_TRUE(timeOnly.SetText(String("09:07:03")));
	}
	for (const Time& start : {cleared, fromTimeOnly}) {
		for (UInt32 form = 0; form <= 4; ++form) {
			SCOPED_TRACE(form);
			Time value = start;
			DateTimeRecord written(value, form);
			std::string document;
			ASSERT_TRUE(WriteOne(&written.record, document));
			if (form == 0) {
				EXPECT_EQ("<r at=\"0000-00-00T09:07:03\"><el>0000-00-00T09:07:03</el></r>", document);
			}
			Time back(1999, 1, 1, 1, 1, 1);
			DateTimeRecord read(back, form);
			ASSERT_TRUE(ReadOne(document, &read.record)) << document;
			const bool time = form != XMLDateTime::DateOnly;
			EXPECT_EQ(0u, back.GetYear());
			EXPECT_EQ(0u, back.GetMonth());
			EXPECT_EQ(0u, back.GetDay());
			EXPECT_EQ(time ? 9u : 0u, back.GetHour());
			EXPECT_EQ(time ? 7u : 0u, back.GetMinute());
			EXPECT_EQ(time ? 3u : 0u, back.GetSecond());
		}
	}
	// Only the whole empty date is taken: a month or a day of 0 beside a real field is not.
	Time target(1999, 1, 1, 1, 1, 1);
	XMLDateTime node(&target, "when");
	for (const char* text : {"0000-00-05T09:07:03", "0000-03-00T09:07:03", "2012-00-00T09:07:03"})
		EXPECT_FALSE(node.SetText(String(text))) << text;
	EXPECT_TRUE(Time(1999, 1, 1, 1, 1, 1) == target);
}

// Fields that a Time holds but no text carries (a month 13, a day 0 beside a month, an hour 24, a
// minute or second of 60 and up, a zone of a day or more) give no text: the write fails, as an
// element and as an attribute alike, instead of writing what the reader refuses or an empty value.
TEST_F(XMLDateTimeRangeTest, FieldsNoTextCarriesFailTheWriteAsElementAndAttribute)
{
	Time wideZone(2012, 3, 5, 9, 7, 3);
	wideZone.SetZoneOffset(24, 0);
	const struct {
		const char* name;
		Time value;
		bool dateBad;
		bool timeBad;
		bool zoneBad;
	} cases[] = {
		{"month 13", Time(2012, 13, 5, 9, 7, 3), true, false, false},
		{"month 0", Time(2012, 0, 5, 9, 7, 3), true, false, false},
		{"day 0", Time(2012, 3, 0, 9, 7, 3), true, false, false},
		{"hour 24", Time(2012, 3, 5, 24, 7, 3), false, true, false},
		{"minute 60", Time(2012, 3, 5, 9, 60, 3), false, true, false},
		{"second 63", Time(2012, 3, 5, 9, 7, 63), false, true, false},
		{"zone 24:00", wideZone, false, false, true},
		{"all fine", Time(2012, 3, 5, 9, 7, 3), false, false, false},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		for (UInt32 form = 0; form <= 4; ++form) {
			SCOPED_TRACE(form);
			const bool hasDate = form == 0 || form == 1 || form == 3;
			const bool hasTime = form != 1;
			const bool hasZone = form == 3 || form == 4;
			const bool writable = !(c.dateBad && hasDate) && !(c.timeBad && hasTime) && !(c.zoneBad && hasZone);
			for (bool attribute : {false, true}) {
				Time value = c.value;
				xmltest::Record record("r");
				record.AddNode("when", [&value, form, attribute]() -> morvanix::Shipping* {
					auto* node = new XMLDateTime(&value, "when", attribute);
					node->SetForm(form);
					return node;
				});
				std::string document;
				EXPECT_EQ(writable, WriteOne(&record, document)) << document;
				if (!writable) {
					EXPECT_EQ(std::string::npos, document.find("when=")) << document;
					continue;
				}
				Time back;
				xmltest::Record again("r");
				again.AddNode("when", [&back, form, attribute]() -> morvanix::Shipping* {
					auto* node = new XMLDateTime(&back, "when", attribute);
					node->SetForm(form);
					return node;
				});
				EXPECT_TRUE(ReadOne(document, &again)) << document;
			}
		}
	}
}

} // namespace xml_date_time_range_test
} // namespace
