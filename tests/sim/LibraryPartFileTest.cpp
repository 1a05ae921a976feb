// Library parts in project files: names, ids, subtypes, details and sections, read and written back.
#include <gtest/gtest.h>

#include <string>

#include "sim/host/HostAttributes.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"

namespace {

const char PartText[] =
	"part 2 name=\"Door\" type=4 a=0.9 b=2.1 file=\"Door.gsm\" id=\"{D}\" kind=3 subtypes=door,window details=0102\n"
	"  section 3DSC \"BLOCK 1,1,1\"\n"
	"  section VLSC missing\n"
	"  section GIFF hex=696d6167652f706e6700\n";

TEST(LibraryPartFileTest, PartsCarryNamesSubtypesAndSections)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(PartText, store, error)) << error;
	const std::vector<sim::HostLibPart>& parts = store.LibraryParts().parts;
	ASSERT_EQ(parts.size(), 2u);
	EXPECT_FALSE(parts[0].given) << "a hole before part 2";
	const sim::HostLibPart& door = parts[1];
	EXPECT_EQ(door.fileName, "Door.gsm");
	EXPECT_EQ(door.ownId, "{D}");
	EXPECT_EQ(door.kind, 3);
	EXPECT_EQ(door.details, std::string("\x01\x02", 2));
	ASSERT_EQ(door.ancestors.size(), 2u);
	EXPECT_EQ(door.ancestors[0], "{11E85B84-8DD1-491B-A2FE-337454A91545}-{9CD857B9-18A7-4F56-80E4-3E80CF98C51C}");
	ASSERT_EQ(door.sections.size(), 3u);
	EXPECT_EQ(door.sections[0].bytes, std::string("BLOCK 1,1,1\0", 12)) << "text and its 0";
	EXPECT_FALSE(door.sections[1].present);
	EXPECT_EQ(door.sections[2].bytes, std::string("image/png\0", 10));

	const std::string written = sim::WriteProjectFile(store);
	sim::HostStore again;
	ASSERT_TRUE(sim::ReadProjectFile(written, again, error)) << error << "\n" << written;
	EXPECT_EQ(sim::WriteProjectFile(again), written);
	EXPECT_EQ(again.LibraryParts().parts[1].sections[0].bytes, door.sections[0].bytes);
	EXPECT_EQ(again.LibraryParts().parts[1].ancestors, door.ancestors);

	for (const char* bad : {"part 1\n  section 3DS \"x\"\n", "part 1\n  section 3DSC\n", "part 1\n  section 3DSC odd=1\n",
							"part 1\n  section 3DSC hex=0g\n", "part 1 details=123\n"}) {
		sim::HostStore failed;
		EXPECT_FALSE(sim::ReadProjectFile(bad, failed, error)) << bad;
	}
}

}  // namespace
