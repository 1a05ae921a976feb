// The project file's tool defaults: the record with every byte (those no field shows, a value no
// text reads back to), the tool's memo parts and parameters, and parameters of a tool without a
// record, save and open as the host held them; malformed ones fail with their line.
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/api/ElementRecords.h"
#include "sim/host/HostParameters.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/sim/ProjectFileTestSupport.h"

namespace {
namespace project_tool_defaults_test {

// Changes the store behind the reader's back, to values no statement was written for, then checks
// the saved text, the reopened store and a second save against it.
TEST(ProjectToolDefaultsTest, EveryByteMemoPartAndParameterOpensAgain)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile("defaults text layer=3\ndefaults line variation=2 pen=4\n"
									 "part 1 name=\"Chair\"\n  param A length 0.5\n  param note text \"x\"\n",
									 store, error))
		<< error;
	sim::HostServices& services = store.Services();
	// The key is the tool's type number and its variation; a defaults line without a variation
	// gives 0. The call to at would throw if the line had made no record.
	ElementRecord& text = services.toolDefaults.at(std::make_pair(UInt8(15), 0u));
	unsigned char* bytes = reinterpret_cast<unsigned char*>(&text);
	// Starts behind the head, which stays as read, and marks every 37th byte with the low byte of
	// its offset: offset 300 would hold 44. The odd step lands at changing places within the
	// fields.
	for (std::size_t i = sizeof(ElementHeadRecord); i < ElementRecord::Size; i += 37)
		bytes[i] = static_cast<unsigned char>(i);
	// A signalling NaN, which has no decimal text that reads back to the same bits. It is copied
	// as bytes, after the loop so that no mark falls into it.
	const unsigned long long signalling = 0x7FF0000000000001ull;
	std::memcpy(bytes + 200, &signalling, sizeof signalling);
	// The length is given because the part begins with a zero byte, where a plain C string would
	// end.
	services.toolMemos[std::make_pair(UInt8(15), 0u)][3] = std::string("\0\x01\n\xFF", 4);
	sim::HostParameterRows rows = store.LibraryParts().parts.at(0).parameters;
	// Neither this key nor the next has a record in toolDefaults, which is why the save has to
	// call the tool unset.
	store.LibraryParts().toolParameters[std::make_pair(UInt8(16), 5u)] = rows;
	store.LibraryParts().toolParameters[std::make_pair(UInt8(20), 2u)] = rows;

	const std::string saved = sim::WriteProjectFile(store);
	EXPECT_NE(saved.find("defaults label variation=5 unset parameters="), std::string::npos) << saved;
	sim::HostStore opened;
	ASSERT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error << "\n" << saved;
	EXPECT_EQ(sim::WriteProjectFile(opened), saved);
	ASSERT_EQ(opened.Services().toolDefaults.size(), 2u) << "no record where the host had none";
	for (const auto& tool : services.toolDefaults) {
		const auto found = opened.Services().toolDefaults.find(tool.first);
		ASSERT_NE(found, opened.Services().toolDefaults.end());
		// Compared as bytes, since a NaN is unequal even to itself.
		EXPECT_EQ(std::memcmp(&found->second, &tool.second, sizeof tool.second), 0);
	}
	EXPECT_EQ(opened.Services().toolMemos, services.toolMemos);
	ASSERT_EQ(opened.LibraryParts().toolParameters.size(), 2u);
	for (const auto& tool : store.LibraryParts().toolParameters)
		EXPECT_EQ(sim::EncodeParameters(opened.LibraryParts().toolParameters.at(tool.first)),
				  sim::EncodeParameters(tool.second));

	// Opening another project leaves none of them behind.
	ASSERT_TRUE(sim::ReadProjectFile("layer 1\n", opened, error)) << error;
	// The same store is read into again, so these show that a read replaces what was there and
	// does not add to it.
	EXPECT_TRUE(opened.Services().toolDefaults.empty());
	EXPECT_TRUE(opened.Services().toolMemos.empty());
	EXPECT_TRUE(opened.LibraryParts().toolParameters.empty());
}

TEST(ProjectToolDefaultsTest, AMalformedToolFailsWithItsLine)
{
	struct Bad {
		const char* line;
		const char* message;
	};
	// Offset 4 lies in the record's head, which the bytes field does not accept. Offset 2800 is
	// accepted as a start, but its run of bytes is too long. The last case fails on its second
	// line, after a good first one.
	const Bad cases[] = {
		{"defaults text unset layer=3", "line 1: an unset tool takes no record fields"},
		{"defaults text parameters=00", "line 1: parameter bytes that are no parameter records"},
		{"defaults text memo.99=00", "line 1: number out of range: 99"},
		{"defaults text memo.3=00 memo.3=01", "line 1: memo field 3 given twice"},
		{"defaults text bytes.4=00", "line 1: number out of range: 4"},
		{"defaults text bytes.2800=00000000000000000000000000000000000000000000000000000000000000000000000000",
		 "line 1: bytes past the end of the record"},
		{"defaults text memo.1=00\ndefaults text unset", "line 2: defaults text twice"},
	};
	for (const Bad& bad : cases) {
		SCOPED_TRACE(bad.line);
		sim::HostStore store;
		projectfiletest::ExpectReadFails(std::string(bad.line) + "\n", bad.message, store);
		// Holds for the last case too, so the memo part from its good first line must not remain.
		EXPECT_TRUE(store.Services().toolDefaults.empty());
		EXPECT_TRUE(store.Services().toolMemos.empty());
	}
}

}  // namespace project_tool_defaults_test
}  // namespace
