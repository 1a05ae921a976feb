// The stand-in host's library list and host texts: 'LLIB' takes whole location records or nothing,
// keeps the marked library where it is still listed; 'ALIB' appends once; 'GLUI' fills its buffer.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/HostApi.h"
#include "platform/api/LibPartRecords.h"
#include "platform/gsroot/BM.h"
#include "platform/io/Location.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace host_library_test {

namespace {

// Calls the host through HostApi::Automation, Environment and Goodies, then compares the answer
// and the library state in its store with what the call should leave. Locations builds the input
// handle and Free takes it apart after the call, so the test owns its records throughout. The list
// test is one running sequence in which a step starts from the list the step before it left. The
// text test puts a host text straight into the store and asks for it by code.
class HostLibraryTest : public sim::SimHostTest {
protected:
	sim::HostLibraryParts& Parts() { return host_.Store().LibraryParts(); }
	// A handle of location records for the paths (an empty path: a record without a location).
	static GSHandle Locations(const std::vector<std::string>& paths, std::size_t extraBytes = 0)
	{
		GSHandle handle = BMAllocateHandle(static_cast<GSSize>(paths.size() * sizeof(HostLibraryLocation) + extraBytes),
										   BMFlagClear, 0);
		for (std::size_t i = 0; i < paths.size(); ++i) {
			if (!paths[i].empty())
				reinterpret_cast<HostLibraryLocation*>(*handle)[i].location = IO::NewLocationCopy(IO::Location(paths[i]));
		}
		return handle;
	}
	static void Free(GSHandle& handle, std::size_t count)
	{
		// The count is that of the paths, not worked out from the handle's size, because a handle
		// may carry extra bytes at its end. The location copies go before the handle, since its
		// records hold the pointers to them.
		for (std::size_t i = 0; i < count; ++i)
			IO::DeleteLocationCopy(reinterpret_cast<HostLibraryLocation*>(*handle)[i].location);
		BMKillHandle(&handle);
	}
};

TEST_F(HostLibraryTest, LibraryListsAllOrNothing)
{
	Parts().libraries = {"C:\\A", "C:\\B"};
	Parts().markedLibrary = 1;
	// The rows share one store, so their order matters. C:\B is marked at index 1 and the first
	// row moves it to index 0. The next two rows are refused, for a record without a location and
	// for 10 stray bytes, and keep list and mark. The last row drops C:\B, so the mark becomes -1.
	const struct {
		std::vector<std::string> paths;
		std::size_t extra;
		GSErrCode error;
		std::vector<std::string> after;
		Int32 marked;
	} cases[] = {
		{{"C:\\B", "C:\\C"}, 0, NoError, {"C:\\B", "C:\\C"}, 0},
		{{"C:\\D", ""}, 0, HostErrBadParameters, {"C:\\B", "C:\\C"}, 0},
		{{"C:\\D"}, 10, HostErrBadParameters, {"C:\\B", "C:\\C"}, 0},
		{{"C:\\D"}, 0, NoError, {"C:\\D"}, -1},
	};
	for (const auto& c : cases) {
		GSHandle handle = Locations(c.paths, c.extra);
		EXPECT_EQ(HostApi::Automation(FourCharCode("LLIB"), handle, nullptr), c.error);
		EXPECT_EQ(Parts().libraries, c.after);
		EXPECT_EQ(Parts().markedLibrary, c.marked);
		Free(handle, c.paths.size());
	}
	EXPECT_EQ(HostApi::Automation(FourCharCode("LLIB"), nullptr, nullptr), NoError) << "no handle: no libraries";
	EXPECT_TRUE(Parts().libraries.empty());

	IO::Location added("C:\\E");
	EXPECT_EQ(HostApi::Environment(FourCharCode("ALIB"), &added, nullptr), NoError);
	EXPECT_EQ(HostApi::Environment(FourCharCode("ALIB"), &added, nullptr), NoError);
	EXPECT_EQ(Parts().libraries, std::vector<std::string>{"C:\\E"}) << "listed once";
	IO::Location empty;
	EXPECT_EQ(HostApi::Environment(FourCharCode("ALIB"), &empty, nullptr), HostErrBadParameters);
	EXPECT_EQ(HostApi::Environment(FourCharCode("ALIB"), nullptr, nullptr), HostErrBadParameters);
	// Refused calls count too: two adds, an empty location and a null one make 4, and the four
	// rows plus the null handle make 5.
	EXPECT_EQ(host_.CountCalls("Environment ALIB"), 4u);
	EXPECT_EQ(host_.CountCalls("Automation LLIB"), 5u);
}

TEST_F(HostLibraryTest, HostTextsByCode)
{
	Parts().hostTexts[3] = "Door";
	char text[HostTextSize];
	// The filler shows that the host writes the text and its terminator itself.
	std::memset(text, 'x', sizeof text);
	Int16 code = 3;
	ASSERT_EQ(HostApi::Goodies(FourCharCode("GLUI"), &code, text), NoError);
	EXPECT_STREQ(text, "Door");
	code = 4;
	// Code 4 has no text, yet the buffer is still written: it held "Door" and comes back empty.
	EXPECT_EQ(HostApi::Goodies(FourCharCode("GLUI"), &code, text), HostErrMissing);
	EXPECT_STREQ(text, "");
	EXPECT_EQ(HostApi::Goodies(FourCharCode("GLUI"), nullptr, text), HostErrBadParameters);
	EXPECT_EQ(HostApi::Goodies(FourCharCode("GLUI"), &code, nullptr), HostErrBadParameters);
}

}  // namespace

}  // namespace host_library_test
}  // namespace
