/*
 * Checks how an XMLDateTime node turns a Time into text and back. The node works through a pointer
 * on a Time the test owns, so a test sets the Time and looks at the text, or hands over a text and
 * looks at the Time. A form number picks the parts: 0 is date and time, 1 the date, 2 the time,
 * while 3 and 4 add a zone to 0 and 2. The last test sends such nodes through the writer and the
 * reader, as an element and as an attribute.
 */
#include "tests/core/xml/XMLReaderTestSupport.h"

#include "framework/core/files/DataBufferOut.h"
#include "framework/core/xml/XMLDateTime.h"
#include "framework/core/xml/XMLWriter.h"
#include "platform/win/Clock.h"
#include "sim/host/session/SimHostFixture.h"

#include <string>

namespace {
namespace xml_date_time_test {

using morvanix::String;
using morvanix::Time;
using morvanix::XMLDateTime;

namespace {

class XMLDateTimeTest : public sim::MemoryCheckedTest {};

// A refused write is recorded as a failure but does not stop the test; whatever text there is
// still comes back for the comparison.
std::string TextOf(XMLDateTime& node)
{
	String text;
	EXPECT_TRUE(node.GetText(text));
	return text.CStr();
}

Time WithOffset(Time time, Int16 minutes)
{
	// The hours carry the sign and the minutes are given as a positive number: -330 becomes -5 and
	// 30. Under an hour the hours are 0 and have no sign, so -30 is passed as 0 and -30; without
	// this branch it would turn into +30.
	if (minutes < 0 && minutes > -60)
		time.SetZoneOffset(0, minutes);
	else
		time.SetZoneOffset(minutes / 60, minutes % 60 < 0 ? -(minutes % 60) : minutes % 60);
	return time;
}

TEST_F(XMLDateTimeTest, WritesEachForm)
{
	Time time(2012, 3, 5, 9, 7, 3);
	XMLDateTime node(&time, "when");
	const struct {
		UInt32 form;
		Int16 offset;
		const char* text;
	} cases[] = {
		{0, 0, "2012-03-05T09:07:03"},
		{1, 0, "2012-03-05"},
		{2, 0, "09:07:03"},
		{3, 330, "2012-03-05T09:07:03+05:30"},
		{3, -330, "2012-03-05T09:07:03-05:30"},
		{3, 0, "2012-03-05T09:07:03Z"},
		{3, -30, "2012-03-05T09:07:03-00:30"},
		{4, 60, "09:07:03+01:00"},
		{4, 0, "09:07:03Z"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		// The node points at this variable, so assigning to it changes what the next GetText
		// writes.
		time = WithOffset(Time(2012, 3, 5, 9, 7, 3), c.offset);
		EXPECT_EQ(c.form, node.SetForm(c.form));
		EXPECT_EQ(c.text, TextOf(node));
	}
	// A year below 1000 is padded with zeros to four digits.
	Time early(5, 1, 2, 0, 0, 0);
	XMLDateTime earlyNode(&early, "when");
	EXPECT_EQ("0005-01-02T00:00:00", TextOf(earlyNode));
}

TEST_F(XMLDateTimeTest, ReadsEachForm)
{
	// Parts outside the form are dropped on reading: form 0 takes a text with +05:30 but leaves
	// the offset 0, and form 1 ignores the time. A zone may lack its minutes (+02 is 120) or be
	// left out altogether, which gives 0. A fraction becomes microseconds, .25 being 250000.
	const struct {
		UInt32 form;
		const char* text;
		Time expected;
		Int16 offset;
		UInt32 microseconds;
	} cases[] = {
		{0, "2012-03-05T09:07:03", Time(2012, 3, 5, 9, 7, 3), 0, 0},
		{0, "2012-03-05T09:07:03+05:30", Time(2012, 3, 5, 9, 7, 3), 0, 0},  // no zone in this form
		{1, "2012-03-05", Time(2012, 3, 5, 0, 0, 0), 0, 0},
		{1, "2012-03-05T09:07:03", Time(2012, 3, 5, 0, 0, 0), 0, 0},
		{2, "09:07:03", Time(0, 0, 0, 9, 7, 3), 0, 0},
		{2, "23:59:59", Time(0, 0, 0, 23, 59, 59), 0, 0},
		{3, "2012-03-05T09:07:03+05:30", Time(2012, 3, 5, 9, 7, 3), 330, 0},
		{3, "2012-03-05T09:07:03-05:30", Time(2012, 3, 5, 9, 7, 3), -330, 0},
		{3, "2012-03-05T09:07:03Z", Time(2012, 3, 5, 9, 7, 3), 0, 0},
		{3, "2012-03-05T09:07:03-00:30", Time(2012, 3, 5, 9, 7, 3), -30, 0},
		{3, "2012-03-05T09:07:03+02", Time(2012, 3, 5, 9, 7, 3), 120, 0},
		{3, "2012-03-05T09:07:03.5z", Time(2012, 3, 5, 9, 7, 3), 0, 500000},
		{3, "2012-03-05T09:07:03.25-01:00", Time(2012, 3, 5, 9, 7, 3), -60, 250000},
		{4, "09:07:03-05:30", Time(0, 0, 0, 9, 7, 3), -330, 0},
		{4, "00:00:00", Time(0, 0, 0, 0, 0, 0), 0, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		// All the fields start at something other than 0, except the microseconds, so that a part
		// the form lacks is seen to be set to 0 and not merely left alone.
		Time target(1999, 1, 1, 1, 1, 1);
		XMLDateTime node(&target, "when");
		node.SetForm(c.form);
		EXPECT_TRUE(node.SetText(String(c.text)));
		Time expected = c.expected;
		expected.SetMicroseconds(c.microseconds);
		EXPECT_TRUE(expected == target);
		EXPECT_EQ(c.expected.GetYear(), target.GetYear());
		// Comparing two Times ignores the zone offset, so it needs a check of its own.
		EXPECT_EQ(c.offset, target.GetZoneOffset());
		EXPECT_TRUE(node.WasRead());
		EXPECT_FALSE(node.HoldsDefault());
	}
}

TEST_F(XMLDateTimeTest, RefusedTextsLeaveTheTarget)
{
	// Months run from 1 to 12, days from 1 to 31, hours to 23, minutes and seconds to 59. Each
	// field needs both its digits, and a point needs a digit after it. The last case has a
	// well-formed text but a form outside 0 to 4.
	const struct {
		UInt32 form;
		const char* text;
	} cases[] = {
		{1, "2012-13-05"},
		{1, "2012-00-05"},
		{1, "2012-03-00"},
		{1, "2012-03-32"},
		{0, "2012-03-05T24:00:00"},
		{0, "2012-03-05T09:60:00"},
		{0, "2012-03-05T09:07:60"},
		{1, "2012/03/05"},
		{0, "2012-03-05 09:07:03"},
		{0, "2012-03-05T09.07.03"},
		{1, "2O12-03-05"},
		{1, "2012-03-0"},
		{0, "2012-03-05T09:07:0"},
		{2, "9:07:03"},
		{2, ""},
		{4, "09:07:03+0"},
		{4, "09:07:03+05:3"},
		{4, "09:07:03+24:00"},
		{4, "09:07:03+05:60"},
		{3, "2012-03-05T09:07:03.Z"},
		{3, "2012-03-05T09:07:03+x5:00"},
		{5, "2012-03-05T09:07:03"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.text);
		// The offset of 90 is there to show that a refused text leaves the zone alone as well as
		// the date and time.
		Time target = WithOffset(Time(1999, 1, 2, 3, 4, 5), 90);
		XMLDateTime node(&target, "when");
		node.SetForm(c.form);
		EXPECT_FALSE(node.SetText(String(c.text)));
		EXPECT_TRUE(Time(1999, 1, 2, 3, 4, 5) == target);
		EXPECT_EQ(90, target.GetZoneOffset());
		EXPECT_FALSE(node.WasRead());
		EXPECT_TRUE(node.HoldsDefault());
	}
}

// Clear puts the present moment into the parts the form has and 0 into the others, so a cleared
// node does not hold an empty Time.
TEST_F(XMLDateTimeTest, ClearTakesTheClock)
{
	// The clock stands still within this scope; otherwise the time taken for now could differ from
	// the one Clear takes a moment later.
	zelwin::FakeClock::Scope clock(2012, 3, 5, 9, 7, 3);
	Time now;
	now.Now();
	const struct {
		UInt32 form;
		bool keepsDate;
		bool keepsTime;
	} cases[] = {{0, true, true}, {1, true, false}, {2, false, true}, {3, true, true}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.form);
		Time target;
		XMLDateTime node(&target, "when");
		node.SetForm(c.form);
		// A successful read comes first, so that WasRead has something to lose when Clear is
		// called.
		ASSERT_TRUE(node.SetText(String(c.form == 2 ? "01:02:03" : "2001-02-03T01:02:03Z")));
		node.Clear();
		EXPECT_FALSE(node.WasRead());
		EXPECT_TRUE(node.HoldsDefault());
		EXPECT_EQ(c.keepsDate ? now.GetYear() : 0u, target.GetYear());
		EXPECT_EQ(c.keepsDate ? now.GetMonth() : 0u, target.GetMonth());
		EXPECT_EQ(c.keepsDate ? now.GetDay() : 0u, target.GetDay());
		EXPECT_EQ(c.keepsTime ? now.GetHour() : 0u, target.GetHour());
		EXPECT_EQ(c.keepsTime ? now.GetMinute() : 0u, target.GetMinute());
		EXPECT_EQ(c.keepsTime ? now.GetSecond() : 0u, target.GetSecond());
	}
}

TEST_F(XMLDateTimeTest, RoundTripThroughWriterAndReader)
{
	Time written = WithOffset(Time(2012, 3, 5, 9, 7, 3), -330);
	Time writtenAttribute = WithOffset(Time(1999, 12, 31, 23, 59, 59), 60);
	// Builds the same record for writing and for reading; only the Times behind the nodes differ.
	// The lambdas make a new node at each call and keep just the pointers, so the Times must
	// outlive the record.
	auto record = [](Time* element, Time* attribute) {
		auto* r = new xmltest::Record("r");
		r->AddNode("when", [element]() -> morvanix::Shipping* {
			auto* node = new XMLDateTime(element, "when");
			node->SetForm(XMLDateTime::DateTimeAndZone);
			return node;
		});
		r->AddNode("at", [attribute]() -> morvanix::Shipping* {
			auto* node = new XMLDateTime(attribute, "at", true);
			node->SetForm(XMLDateTime::TimeAndZone);
			return node;
		});
		return std::unique_ptr<xmltest::Record>(r);
	};
	String text;
	{
		morvanix::DataBufferOut out(text);
		morvanix::XMLWriter writer(&out);
		EXPECT_TRUE(writer.Write(record(&written, &writtenAttribute).get(), false, false, false, false));
	}
	// The attribute was added after the element but stands in the start tag, ahead of it.
	EXPECT_STREQ("<r at=\"23:59:59+01:00\"><when>2012-03-05T09:07:03-05:30</when></r>", text.CStr());

	Time read;
	Time readAttribute;
	EXPECT_TRUE(xmlreadtest::ReadDocument(text.CStr(), record(&read, &readAttribute).get()));
	EXPECT_TRUE(written == read);
	EXPECT_EQ(-330, read.GetZoneOffset());
	// The attribute's form carries no date, so 1999-12-31 is lost on the way and comes back as
	// zeros.
	EXPECT_TRUE(Time(0, 0, 0, 23, 59, 59) == readAttribute);
	EXPECT_EQ(60, readAttribute.GetZoneOffset());

	// A text the form refuses fails the read.
	EXPECT_FALSE(xmlreadtest::ReadDocument("<r><when>2012-03-05</when></r>", record(&read, &readAttribute).get()));
}

} // namespace

}  // namespace xml_date_time_test
}  // namespace
