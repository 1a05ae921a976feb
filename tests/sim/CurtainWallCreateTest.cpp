// The stand-in host creating a curtain wall: its parts come from the memo's part blocks as new
// parts of the new wall (identities of their own, frames of a segment the new segment's, a segment
// with its source's contour), the source wall and parts untouched; a block of a size that is no
// multiple of its record refuses the create with nothing made.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/CurtainWallRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHost.h"

namespace {
namespace curtain_wall_create_test {

const char* const Project =
	"plan current window\n"
	"  curtainwall @cw1 memoFlag=1 begin=0,0 end=6,0 pens=3,4,5 id=\"CW-1\"\n"
	"    polygon 0,0 6,0 6,0.2 0,0.2\n"
	"    segment @s1 id=\"S1\" begin=0,0 end=3,0\n"
	"      polygon 0,0 3,0 3,3~0.5 0,3\n"
	"      frame @f1 id=\"F1\"\n"
	"    segment @s2 id=\"S2\"\n"
	"    frame @f2 id=\"F2\"\n"
	"    panel @p1 value=1.5\n"
	"    junction @j1\n"
	"    accessory @a1\n";

const sim::HostDatabase plan{1, 0, 0};
constexpr UInt32 PartBlocks = 0x0F800000u;

GS::Guid GuidOf(const UInt8 (&bytes)[16])
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), bytes, sizeof bytes);
	return guid;
}

GS::Guid OwnerOf(const sim::HostElement& part)
{
	return GuidOf(reinterpret_cast<const CurtainWallPartHead&>(part.record).ownerGuid);
}

class CurtainWallCreateTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(Project, host_.Store(), error)) << error;
		host_.Install();
	}
	void TearDown() override { host_.Uninstall(); }

	sim::HostElements& Elements() { return host_.Store().Elements(); }
	const sim::HostElement& Named(const char* name) { return *Elements().Find(plan, sim::NameGuid(name)); }
	// The parts of a type in the plan, in index order.
	std::vector<const sim::HostElement*> PartsOfType(Int32 type)
	{
		std::vector<const sim::HostElement*> parts;
		for (const auto& part : Elements().byDatabase.at(plan).byType[static_cast<std::size_t>(type)]) {
			if (part != nullptr)
				parts.push_back(part.get());
		}
		return parts;
	}

	sim::SimHost host_;
};

TEST_F(CurtainWallCreateTest, ANewWallsPartsAreNewPartsOfTheNewWall)
{
	const sim::HostElement source = Named("cw1");
	const std::vector<const char*> originals = {"cw1", "s1", "s2", "f1", "f2", "p1", "j1", "a1"};
	std::vector<std::string> before;
	for (const char* name : originals)
		before.emplace_back(reinterpret_cast<const char*>(&Named(name).record), sizeof(ElementRecord));

	ElementMemoRecord memo{};
	ASSERT_EQ(HostApi::GetElementMemo(sim::NameGuid("cw1"), &memo, 0xEFFFFFFFu | PartBlocks), NoError);
	ElementRecord record = source.record;
	record.head.index = 0;
	std::memset(record.head.guid, 0, sizeof record.head.guid);
	ASSERT_EQ(HostApi::CreateElement(&record, &memo), NoError);
	HostApi::DisposeElementMemo(&memo);
	const GS::Guid wall = GuidOf(record.head.guid);
	ASSERT_NE(Elements().Find(plan, wall), nullptr);

	std::set<GS::Guid> oldGuids;
	for (const char* name : originals)
		oldGuids.insert(sim::NameGuid(name));
	const struct {
		Int32 type;
		std::size_t count;
	} kinds[] = {{38, 2}, {39, 2}, {40, 1}, {41, 1}, {42, 1}};
	std::set<GS::Guid> newSegments;
	for (const auto& kind : kinds) {
		SCOPED_TRACE(kind.type);
		const std::vector<const sim::HostElement*> parts = PartsOfType(kind.type);
		ASSERT_EQ(parts.size(), 2 * kind.count);
		for (std::size_t i = kind.count; i < parts.size(); ++i) {
			const sim::HostElement& made = *parts[i];
			const sim::HostElement& from = *parts[i - kind.count];
			const GS::Guid guid = GuidOf(made.record.head.guid);
			EXPECT_EQ(oldGuids.count(guid), 0u);
			EXPECT_EQ(made.record.head.index, static_cast<Int32>(i + 1));
			// What the part is, its id and fields, is the source part's.
			EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&made.record) + 112,
								  reinterpret_cast<const char*>(&from.record) + 112, 16),
					  0);
			if (kind.type == 38) {
				newSegments.insert(guid);
				EXPECT_EQ(OwnerOf(made), wall);
				// The contour of its source.
				EXPECT_EQ(made.memo, from.memo);
			} else if (kind.type == 39 && OwnerOf(from) != sim::NameGuid("cw1")) {
				EXPECT_EQ(newSegments.count(OwnerOf(made)), 1u);
			} else {
				EXPECT_EQ(OwnerOf(made), wall);
			}
		}
	}
	EXPECT_FALSE(Named("s1").memo.empty());
	for (std::size_t i = 0; i < originals.size(); ++i)
		EXPECT_EQ(std::string(reinterpret_cast<const char*>(&Named(originals[i]).record), sizeof(ElementRecord)),
				  before[i])
			<< originals[i];
}

TEST_F(CurtainWallCreateTest, ABlockOfAWrongSizeRefusesTheCreateWithNothingMade)
{
	ElementMemoRecord memo{};
	ASSERT_EQ(HostApi::GetElementMemo(sim::NameGuid("cw1"), &memo, 0xEFFFFFFFu | PartBlocks), NoError);
	// One panel record and a few bytes more.
	GSPtr panels = BMAllocatePtr(CurtainWallPanelRecord::Size + 8, BMFlagClear, 0);
	BMKillPtr(reinterpret_cast<GSPtr*>(&memo.fields[MemoField(136)]));
	memo.fields[MemoField(136)] = reinterpret_cast<GSHandle>(panels);
	const UInt32 created = host_.Store().Services().createdElements;
	ElementRecord record = Named("cw1").record;
	record.head.index = 0;
	std::memset(record.head.guid, 0, sizeof record.head.guid);
	EXPECT_EQ(HostApi::CreateElement(&record, &memo), HostErrBadParameters);
	HostApi::DisposeElementMemo(&memo);
	EXPECT_EQ(host_.Store().Services().createdElements, created);
	EXPECT_EQ(Elements().byDatabase.at(plan).byType[37].size(), 1u);
	EXPECT_EQ(PartsOfType(40).size(), 1u);
}

}  // namespace curtain_wall_create_test
}  // namespace
