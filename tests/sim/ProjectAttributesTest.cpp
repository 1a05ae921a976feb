// The project file's attributes: every attribute the host holds, of every type, is saved and opened
// as it was; layers and zone categories that their own lines tell keep those lines; a malformed
// "attribute" line fails with its line.
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/api/AttributeRecords.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/sim/ProjectFileTestSupport.h"

namespace {
namespace project_attributes_test {

// Saves and opens attributes of each type with random contents and compares the records byte by
// byte. The two lines here have a short form of their own, which the writer may use only while it
// tells the whole record; a field that the form cannot express rules it out. A second test feeds
// in malformed or repeated attribute lines and expects the exact message and an empty store.
const char* const project = "layer 1 name=\"Model\" hidden\nzonecategory 2 name=\"Office\" stamp=\"Zone Stamp\"\n";

// Equal counts, together with finding each held entry in the opened store, mean that the opened
// one has no extra entries either. The ASSERTs come before the iterators are used, because an end
// iterator must not be read.
void ExpectSame(const sim::HostAttributes& held, const sim::HostAttributes& opened)
{
	ASSERT_EQ(held.byType.size(), opened.byType.size());
	for (const auto& ofType : held.byType) {
		const auto found = opened.byType.find(ofType.first);
		ASSERT_NE(found, opened.byType.end()) << ofType.first;
		ASSERT_EQ(ofType.second.size(), found->second.size());
		for (const auto& entry : ofType.second) {
			SCOPED_TRACE(std::to_string(ofType.first) + " " + std::to_string(entry.first));
			const auto other = found->second.find(entry.first);
			ASSERT_NE(other, found->second.end());
			// Compares raw memory, so stray bytes in fields that no one set count too, and a
			// pointer in a record must be the same on both sides.
			EXPECT_EQ(std::memcmp(&entry.second.record, &other->second.record, sizeof entry.second.record), 0);
			EXPECT_EQ(entry.second.definitions, other->second.definitions);
			EXPECT_EQ(entry.second.hasTextureLocation, other->second.hasTextureLocation);
			EXPECT_EQ(entry.second.texturePath, other->second.texturePath);
		}
	}
}

TEST(ProjectAttributesTest, EveryTypeSavesAndOpensAsItWas)
{
	// A fixed seed gives the same numbers on each run, so a failing round can be repeated.
	std::mt19937 random(51);
	for (int round = 0; round < 20; ++round) {
		SCOPED_TRACE(round);
		sim::HostStore store;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(project, store, error)) << error;
		sim::HostAttributes& attributes = store.Attributes();
		for (Int32 type = 1; type <= HostAttributeTypeCount; ++type) {
			// Indexes start at 3, clear of the layer at 1 and the zone category at 2 from the
			// project text. The quotes and the line break in the name must be escaped to stay
			// within one line.
			sim::HostAttribute& made = attributes.Put(type, static_cast<Int16>(3 + round), "Made \"" + std::to_string(type) + "\"\n");
			// Random bytes after the header, as a caller's record may hold them.
			for (std::size_t i = HostAttributeHeaderSize; i < sizeof made.record.bytes; ++i)
				made.record.bytes[i] = random() % 3 == 0 ? static_cast<char>(random()) : '\0';
			if (type == 6) {
				// Has to come after the random fill, which may have left garbage in this pointer.
				// An address means nothing in a file; the location is kept as texturePath and its
				// flag.
				made.record.material.textureLocation = nullptr;
				made.hasTextureLocation = true;
				made.texturePath = "C:\\Textures\\Brick \"1\".png";
			}
			// Only even rounds add a definition, so attributes without any are covered too. The
			// keys run from 0 to 33, and 34 is refused in the next test.
			if (round % 2 == 0)
				made.definitions[static_cast<UInt32>(random() % 34)] = std::string("\0\x01\xFF", 3);
		}
		// The layer and zone category of their own lines, with a field their lines do not tell.
		if (round % 3 == 0) {
			// The layer line has no word for this field, nor the zone category line for the code
			// below.
			attributes.byType.at(2).at(1).record.layer.hostFields[0] = 7;
			std::strcpy(attributes.byType.at(9).at(2).record.zoneCategory.code, "Z-1");
		}
		const std::string saved = sim::WriteProjectFile(store);
		// In rounds 0, 3, 6 and so on the short line must be gone, as it would lose the added
		// field; in round 1 or 2 it must still be there word for word.
		EXPECT_EQ(saved.find("layer 1 name=\"Model\" hidden\n") != std::string::npos, round % 3 != 0) << saved;
		EXPECT_EQ(saved.find("zonecategory 2 name=\"Office\"") != std::string::npos, round % 3 != 0) << saved;
		sim::HostStore opened;
		ASSERT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error << "\n" << saved;
		ExpectSame(attributes, opened.Attributes());
		EXPECT_EQ(sim::WriteProjectFile(opened), saved);
	}
}

TEST(ProjectAttributesTest, AMalformedAttributeLineFailsWithItsLine)
{
	struct Bad {
		const char* line;
		const char* message;
	};
	// 40000 does not fit the 16-bit index, whose top is 32767. The last two cases name the same
	// layer once by its own line and once raw, in both orders: the second line is the one refused.
	const Bad cases[] = {
		{"attribute", "line 1: \"attribute\" takes a type from 1 to 17 and an index"},
		{"attribute 18 1", "line 1: \"attribute\" takes a type from 1 to 17 and an index"},
		{"attribute 1 40000", "line 1: \"attribute\" takes a type from 1 to 17 and an index"},
		{"attribute 1 1 bytes=0", "line 1: odd number of hex digits"},
		{"attribute 1 1 bytes=ZZ", "line 1: bad hex digit"},
		{"attribute 1 1 colour=00", "line 1: unknown key \"colour\" of an attribute"},
		{"attribute 1 1 definitions.34=00", "line 1: unknown key \"definitions.34\" of an attribute"},
		{"attribute 1 1 loose", "line 1: unknown word \"loose\" of an attribute"},
		{"attribute 2 1\nlayer 1", "line 2: layer 1 twice"},
		{"layer 1\nattribute 2 1", "line 2: attribute 2 1 twice"},
	};
	for (const Bad& bad : cases) {
		SCOPED_TRACE(bad.line);
		sim::HostStore store;
		projectfiletest::ExpectReadFails(std::string(bad.line) + "\n", bad.message, store);
		// A refused file leaves nothing behind, not even the good first line of the last two
		// cases.
		EXPECT_TRUE(store.Attributes().byType.empty());
	}
	sim::HostStore store;
	std::string error;
	// Two digits make a byte, so these 1970 digits are 985 bytes, more than the record can take.
	// The reader must refuse them and not write past its end.
	EXPECT_FALSE(sim::ReadProjectFile("attribute 1 1 bytes=" + std::string(2 * 985, '1') + "\n", store, error));
	EXPECT_EQ(error, "line 1: bytes past the end of the attribute record");
}

}  // namespace project_attributes_test
}  // namespace
