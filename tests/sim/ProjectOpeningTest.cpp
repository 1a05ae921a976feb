// Skylights in the project file: their record fields by name, read, written back and read again to
// the same file (their bad lines are in ProjectFileTest's table).
#include <cstring>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/api/JoineryRecords.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"

namespace {
namespace project_opening_test {

namespace {

// Throws instead of returning null because it hands out a reference, and a fatal assertion cannot
// be used in a function that returns a value. The cast is right only for a name that belongs to a
// skylight.
const SkylightElementRecord& Skylight(const sim::HostStore& store, const char* name)
{
	const sim::HostElement* element = store.Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid(name));
	if (element == nullptr)
		throw std::runtime_error("no element");
	return reinterpret_cast<const SkylightElementRecord&>(element->record);
}

// Reads named fields, checks where they land in the record, then compares the record bytes after a
// write and a second read.
TEST(ProjectOpeningTest, SkylightFieldsReadAndWriteBack)
{
	const std::string project =
		"plan current window\n"
		"  roof @r1 kind=0 elevation=3\n"
		"  skylight @s1 owner=@r1 value1=3 value2=-4 value3=5 anchor=1,2,3.5 length1=0.5 length2=0.75 width=1.1 "
		"height=0.9 libIndex=7 id=\"SK-1\"\n"
		"model\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(project, store, error)) << error;
	const SkylightElementRecord& skylight = Skylight(store, "s1");
	EXPECT_EQ(skylight.head.typeID, 44);
	GS::Guid owner;
	// The record keeps the owner as raw bytes, so it is copied into a Guid before comparing.
	std::memcpy(static_cast<void*>(&owner), skylight.owner, sizeof owner);
	EXPECT_EQ(owner, sim::NameGuid("r1"));
	// The file counts value1 to value3 from one and the array from zero, so value2=-4 is
	// values[1]; length1 and length2 work the same way.
	EXPECT_EQ(skylight.values[0], 3);
	EXPECT_EQ(skylight.values[1], -4);
	EXPECT_EQ(skylight.values[2], 5);
	EXPECT_EQ(skylight.anchor.z, 3.5);
	EXPECT_EQ(skylight.lengths[1], 0.75);
	EXPECT_EQ(skylight.opening.width, 1.1);
	EXPECT_EQ(skylight.opening.libIndex, 7);
	EXPECT_STREQ(skylight.opening.id, "SK-1");

	const std::string written = sim::WriteProjectFile(store);
	// Without this a writer that dropped the skylight would still agree with itself in the
	// comparison of the two texts.
	EXPECT_NE(written.find("skylight @s1"), std::string::npos) << written;
	sim::HostStore again;
	ASSERT_TRUE(sim::ReadProjectFile(written, again, error)) << error << "\n" << written;
	EXPECT_EQ(sim::WriteProjectFile(again), written);
	EXPECT_EQ(std::memcmp(&Skylight(again, "s1"), &skylight, sizeof skylight), 0);
}

TEST(ProjectOpeningTest, SkylightToolDefaultsRead)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile("defaults skylight value2=6 length1=1.25 libIndex=3\n", store, error)) << error;
	// The line names no variation, so the defaults are found under variation 0 of type 44, the
	// type the first test reads from a skylight's head.
	const ElementRecord* defaults = store.Services().FindToolDefaults(44, 0);
	ASSERT_NE(defaults, nullptr);
	const SkylightElementRecord& skylight = reinterpret_cast<const SkylightElementRecord&>(*defaults);
	EXPECT_EQ(skylight.values[1], 6);
	EXPECT_EQ(skylight.lengths[0], 1.25);
	EXPECT_EQ(skylight.opening.libIndex, 3);
}

}  // namespace

}  // namespace project_opening_test
}  // namespace
