// The stand-in host's preference blocks ('GPRF' 0, 2 and 3) and project query ('PROJ').
#include "platform/api/HostApi.h"
#include "platform/api/PreferenceRecords.h"
#include "platform/api/ProjectInfoRecord.h"
#include "sim/host/session/SimHostFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
namespace preferences_test {

namespace {

const UInt32 GPRF = FourCharCode("GPRF");
const UInt32 PROJ = FourCharCode("PROJ");

// The fixture changes settings directly in the host's store and reads them back through
// HostApi::Environment, so a test compares the two ends of the call.
class PreferencesTest : public sim::SimHostTest {
protected:
	sim::HostPreferences& Preferences() { return host_.Store().Preferences(); }

	// A record filled with 0xAA first, so that untouched bytes show.
	template <typename Record>
	Record Ask(UInt32 selector, Int32 block, GSErrCode expected = NoError)
	{
		// A wrong error code only records a failure; the record is still returned, which lets
		// callers inspect what a refused call left in it.
		Record record;
		std::memset(&record, 0xAA, sizeof record);
		EXPECT_EQ(HostApi::Environment(selector, &record, PreferencesBlockArgument(block)), expected);
		return record;
	}
};

// Stops at the first non-zero byte. A field still holding the 0xAA fill fails, while a count of
// zero gives true.
bool AllZero(const char* bytes, size_t count)
{
	for (size_t i = 0; i < count; ++i) {
		if (bytes[i] != 0)
			return false;
	}
	return true;
}

} // namespace

TEST_F(PreferencesTest, BlocksCarryTheUnitsAtTheirOffsets)
{
	struct Case {
		Int32 length;
		Int16 area;
		Int32 volume;
	};
	// The middle three cases give the units three different values, so a block answering with
	// another block's unit would show. The last case checks that -1 keeps its sign, also in the
	// 16-bit area unit.
	for (const Case& c : {Case{0, 1, 0}, Case{3, 9, 4}, Case{6, 5, 7}, Case{2, 3, 10}, Case{-1, -1, -1}}) {
		Preferences().lengthUnit = c.length;
		Preferences().areaUnit = c.area;
		Preferences().volumeUnit = c.volume;

		const auto length = Ask<LengthPreferences>(GPRF, LengthPreferencesBlock);
		const auto area = Ask<AreaPreferences>(GPRF, AreaPreferencesBlock);
		const auto volume = Ask<VolumePreferences>(GPRF, VolumePreferencesBlock);

		// Read at the raw byte offsets the framework relies on.
		Int32 lengthUnit = 0, volumeUnit = 0;
		Int16 areaUnit = 0;
		// Comparing by member name would still pass if a field moved, because test and host share
		// the struct. Copying from fixed offsets 0, 104 and 32 fails as soon as the layout shifts.
		std::memcpy(&lengthUnit, reinterpret_cast<const char*>(&length) + 0, 4);
		std::memcpy(&areaUnit, reinterpret_cast<const char*>(&area) + 104, 2);
		std::memcpy(&volumeUnit, reinterpret_cast<const char*>(&volume) + 32, 4);
		EXPECT_EQ(lengthUnit, c.length);
		EXPECT_EQ(areaUnit, c.area);
		EXPECT_EQ(volumeUnit, c.volume);

		// The host fills the whole block; what it does not keep is zero.
		EXPECT_TRUE(AllZero(length.hostFields, sizeof length.hostFields));
		EXPECT_TRUE(AllZero(area.hostFields, sizeof area.hostFields));
		EXPECT_TRUE(AllZero(area.moreHostFields, sizeof area.moreHostFields));
		EXPECT_TRUE(AllZero(volume.hostFields, sizeof volume.hostFields));
		EXPECT_TRUE(AllZero(volume.moreHostFields, sizeof volume.moreHostFields));
	}
	// Five cases with three queries each make 15 calls, so no query was answered without reaching
	// the host.
	EXPECT_EQ(host_.CountCalls("Environment GPRF"), 15u);
}

TEST_F(PreferencesTest, DefaultsAreMetric)
{
	// Nothing is set beforehand, so these are the values the store starts with.
	EXPECT_EQ(Ask<LengthPreferences>(GPRF, LengthPreferencesBlock).lengthUnit, 0);
	EXPECT_EQ(Ask<AreaPreferences>(GPRF, AreaPreferencesBlock).areaUnit, 1);
	EXPECT_EQ(Ask<VolumePreferences>(GPRF, VolumePreferencesBlock).volumeUnit, 0);
}

TEST_F(PreferencesTest, OtherBlocksAndMissingRecordsAreRefused)
{
	// The valid blocks are 0, 2 and 3: 1 falls in the gap, 4 lies just past the end and -1 just
	// below the start.
	for (Int32 block : {1, 4, -1, 1000}) {
		const auto record = Ask<VolumePreferences>(GPRF, block, HostErrBadParameters);
		// The cast matters where char is signed: there the byte 0xAA would read as -86 and never
		// equal 0xAA.
		EXPECT_EQ(static_cast<unsigned char>(record.hostFields[0]), 0xAAu) << "block " << block;
	}
	// Block 0 is valid, so the refusal here comes from the null record alone.
	EXPECT_EQ(HostApi::Environment(GPRF, nullptr, PreferencesBlockArgument(0)), HostErrBadParameters);
	EXPECT_EQ(HostApi::Environment(PROJ, nullptr, nullptr), HostErrBadParameters);

	// An armed failure answers before anything is written.
	host_.FailEnvironment(GPRF, HostErrMissing);
	// The same query succeeds without the armed failure, so the error can only come from
	// FailEnvironment.
	const auto length = Ask<LengthPreferences>(GPRF, LengthPreferencesBlock, HostErrMissing);
	EXPECT_EQ(length.lengthUnit, static_cast<Int32>(0xAAAAAAAAu));
}

TEST_F(PreferencesTest, ProjectQueryAnswersTheProjectState)
{
	// An ordinary open project: no shared flag, no user, no objects.
	auto info = Ask<ProjectInfoRecord>(PROJ, 0);
	// The record was filled with 0xAA before the call, so zeros and null pointers here were
	// written by the host.
	EXPECT_EQ(info.projectFlag, 0);
	EXPECT_EQ(info.sharedFlag, 0);
	EXPECT_EQ(info.userId, 0);
	EXPECT_EQ(info.infoWord, 0u);
	EXPECT_EQ(info.location, nullptr);
	EXPECT_EQ(info.sharedLocation, nullptr);
	EXPECT_TRUE(AllZero(info.hostFields, sizeof info.hostFields));

	Preferences().projectFlag = 1;
	Preferences().sharedProject = true;
	Preferences().teamworkUserId = 7;
	// Four different bytes, so a truncated or shifted word cannot pass.
	Preferences().projectInfoWord = 0xDEADBEEFu;
	info = Ask<ProjectInfoRecord>(PROJ, 0);
	const char* bytes = reinterpret_cast<const char*>(&info);
	// The expected layout is one byte for each flag, the 16-bit user id at offset 2 and the 32-bit
	// word at offset 4.
	EXPECT_EQ(bytes[0], 1);
	EXPECT_EQ(bytes[1], 1);
	Int16 user = 0;
	UInt32 word = 0;
	std::memcpy(&user, bytes + 2, 2);
	std::memcpy(&word, bytes + 4, 4);
	EXPECT_EQ(user, 7);
	EXPECT_EQ(word, 0xDEADBEEFu);

	// No project: the host's own error, the record left alone.
	Preferences().projectOpen = false;
	// Ask starts from a freshly filled record, so the 0xDEADBEEF of the previous answer cannot
	// linger and hide a write.
	info = Ask<ProjectInfoRecord>(PROJ, 0, HostErrNoOpenProject);
	EXPECT_EQ(static_cast<UInt32>(HostErrNoOpenProject), 0x810600CBu);
	EXPECT_EQ(info.infoWord, 0xAAAAAAAAu);

	// The preferences answer whether or not a project is open.
	EXPECT_EQ(Ask<LengthPreferences>(GPRF, LengthPreferencesBlock).lengthUnit, 0);
	// The refused query counts too: two answered and one refused make three.
	EXPECT_EQ(host_.CountCalls("Environment PROJ"), 3u);
}

// A plain TEST without the fixture, so no simulated host is set up for the call to reach.
TEST(PreferencesWithoutHost, CallsAnswerMissingFunction)
{
	LengthPreferences record{};
	EXPECT_EQ(HostApi::Environment(FourCharCode("GPRF"), &record, PreferencesBlockArgument(0)),
			  HostErrMissingFunction);
}

}  // namespace preferences_test
}  // namespace
