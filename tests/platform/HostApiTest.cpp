/*
 * Checks the HostApi functions against a simulated host. Calls go through a function table that
 * host_ installs; tests blank, replace or remove entries, or order failures, and check which code
 * comes back. The host also logs calls and keeps string lists per module, so a test can check
 * which module answered and in what order calls arrived. Changes to the table last until
 * RestoreTable and ordered failures until ClearFailures.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/HostApi.h"
#include "platform/api/TextLineLengthRecord.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace host_api_test {

namespace {

class HostApiTest : public sim::SimHostTest {
protected:
	// Only the text and the second measure vary. The host's code is returned, and length keeps the
	// caller's value when the query fails.
	GSErrCode LineLength(const char* text, double measure, double& length)
	{
		TextLineLengthRecord record;
		// Clears the fields not set below, so the host never reads leftover stack bytes.
		std::memset(&record, 0, sizeof record);
		record.measure1 = 1.0;
		record.measure2 = measure;
		record.text = text;
		return HostApi::Environment(FourCharCode("GTLL"), &record, &length);
	}
};

TEST_F(HostApiTest, EmptyEntriesAndNoTableAnswerTheMissingFunctionCode)
{
	EXPECT_EQ(HostErrMissingFunction, static_cast<GSErrCode>(0x81060387u));
	host_.Table().GetResourceString = nullptr;
	char text[HostResourceStringSize] = "untouched";
	EXPECT_EQ(HostApi::GetResourceString(1, 1, text), HostErrMissingFunction);
	// A missing function leaves the buffer alone, whereas a missing string empties it.
	EXPECT_STREQ(text, "untouched");
	host_.RestoreTable();
	host_.Uninstall();
	double length = 0.0;
	EXPECT_EQ(HostApi::Environment(FourCharCode("GTLL"), nullptr, &length), HostErrMissingFunction);
	EXPECT_EQ(HostApi::SetActiveResourceModule(nullptr), HostErrMissingFunction);
	EXPECT_EQ(HostApi::RestoreResourceModule(0), HostErrMissingFunction);
	host_.Install();
	EXPECT_EQ(HostApi::GetFunctionTable(), &host_.Table());
}

TEST_F(HostApiTest, TextLineLengthIsCharactersTimesSizeTimesTheFactor)
{
	const struct {
		const char* text;
		double measure;
		double length;
	} cases[] = {
		{"abcd", 2.5, 4 * 2.5 * sim::SimHost::TextLineLengthFactor},
		{"a\xC3\xA9\xE2\x82\xAC", 1.0, 3 * sim::SimHost::TextLineLengthFactor},  // characters, not bytes
		{"", 3.0, 0.0},
	};
	for (const auto& c : cases) {
		// Starts at -1 so that the 0.0 expected for the empty text proves the host wrote it.
		double length = -1.0;
		EXPECT_EQ(LineLength(c.text, c.measure, length), NoError);
		EXPECT_DOUBLE_EQ(length, c.length) << c.text;
	}
	double length = 0.0;
	EXPECT_EQ(LineLength(nullptr, 1.0, length), HostErrBadParameters);
	EXPECT_EQ(HostApi::Environment(FourCharCode("GTLL"), nullptr, &length), HostErrBadParameters);
	// Three rows and two refused calls: a refused query is logged too.
	EXPECT_EQ(host_.CountCalls("Environment GTLL"), 5u);
}

TEST_F(HostApiTest, TestsCanMakeCallsFail)
{
	host_.FailEnvironment(FourCharCode("GTLL"), HostErrMissing);
	double length = 0.0;
	EXPECT_EQ(LineLength("abc", 1.0, length), HostErrMissing);
	EXPECT_EQ(length, 0.0) << "a failed query leaves the result";
	host_.FailEntry("GetResourceString", HostErrBadParameters);
	char text[HostResourceStringSize];
	EXPECT_EQ(HostApi::GetResourceString(1, 1, text), HostErrBadParameters);
	host_.ClearFailures();
	EXPECT_EQ(LineLength("abc", 1.0, length), NoError);

	// A replaced entry answers in the host's place.
	host_.Table().Environment = [](UInt32, void*, void*) -> GSErrCode { return 77; };
	EXPECT_EQ(HostApi::Environment(FourCharCode("GTLL"), nullptr, nullptr), 77);
	host_.RestoreTable();
	// The restored host knows no such selector and answers bad parameters, not missing function.
	EXPECT_EQ(HostApi::Environment(FourCharCode("XXXX"), nullptr, nullptr), HostErrBadParameters);
}

TEST_F(HostApiTest, ResourceStringsComeFromTheActiveModule)
{
	sim::HostStore& store = host_.Store();
	// The two-byte character takes bytes 255 and 256. Only the 254 x's come back, so it is dropped
	// whole and not split.
	const std::string longText = std::string(254, 'x') + "\xC3\xA9" + "tail";
	store.SetStringList(store.AddonModule(), 32528, {"first", "Zel Rove", longText});
	// The same list number in both modules, with different texts, shows which module answered.
	store.SetStringList(sim::HostStore::HostModule, 32528, {"host's own"});

	char text[HostResourceStringSize];
	ASSERT_EQ(HostApi::GetResourceString(32528, 1, text), NoError);
	EXPECT_STREQ(text, "host's own");

	GSResModule previous = -1;
	ASSERT_EQ(HostApi::SetActiveResourceModule(&previous), NoError);
	EXPECT_EQ(previous, sim::HostStore::HostModule);
	ASSERT_EQ(HostApi::GetResourceString(32528, 2, text), NoError);
	EXPECT_STREQ(text, "Zel Rove");
	ASSERT_EQ(HostApi::GetResourceString(32528, 3, text), NoError);
	EXPECT_EQ(std::string(text), std::string(254, 'x')) << "cut before a character that does not fit";
	// Items count from 1 and the list has three, so 0, 4 and -1 all lie outside it.
	for (Int32 item : {0, 4, -1}) {
		EXPECT_EQ(HostApi::GetResourceString(32528, item, text), HostErrMissing);
		EXPECT_STREQ(text, "");
	}
	EXPECT_EQ(HostApi::GetResourceString(1, 1, text), HostErrMissing);
	ASSERT_EQ(HostApi::RestoreResourceModule(previous), NoError);
	EXPECT_EQ(store.ActiveModule(), sim::HostStore::HostModule);

	// Failed lookups appear as well, and the final 0 is the module number saved in previous.
	const std::vector<std::string> expected = {
		"GetResourceString 32528 1", "SetActiveResourceModule",    "GetResourceString 32528 2",
		"GetResourceString 32528 3", "GetResourceString 32528 0",  "GetResourceString 32528 4",
		"GetResourceString 32528 -1", "GetResourceString 1 1",     "RestoreResourceModule 0"};
	EXPECT_EQ(host_.CallLog(), expected);
}

}  // namespace

}  // namespace host_api_test
}  // namespace
