// Every element of every drawing of every-type.zrp and demo.zrp written back unchanged, as an
// add-on that walks the project and stores each element does: through the drawing's own
// store-on-release iterator, and found by its link and stored through the drawing walked. Both
// leave the host byte for byte as it was, and make nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/model/drawings/DrawingIteration.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/elements/Element.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/DemoProject.h"
#include "tests/elements/EveryTypeProject.h"
#include "tests/elements/HostSnapshot.h"

namespace {
namespace write_back_walk_test {

using morvanix::Drawing;
using morvanix::Element;

enum class Way { Iterator, FindAndStore };

// Walks every drawing the host lists (proxies followed, as a default filter does) and writes each
// element back; answers how many elements were met.
std::size_t WriteEverythingBack(sim::SimHost& host, Way way)
{
	std::size_t met = 0;
	const std::vector<sim::HostDatabaseEntry> databases = host.Store().Services().databases;
	for (const sim::HostDatabaseEntry& database : databases) {
		Drawing* drawing = morvanix::theHost.GetProject()->GetDatabase(database.type, database.index, database.id);
		if (drawing == nullptr)
			continue;
		SCOPED_TRACE("database " + std::to_string(database.type) + "," + std::to_string(database.index) + "," +
					 std::to_string(database.id));
		const Drawing::Filter any(false, false);
		if (way == Way::Iterator) {
			for (Drawing::iterator it = drawing->begin(true, any); !it.AtEnd(); ++it)
				++met;
		} else {
			for (Drawing::const_iterator it = drawing->cbegin(any); !it.AtEnd(); ++it) {
				++met;
				std::unique_ptr<Element> found(drawing->FindElement(it->GetRove()));
				if (found == nullptr) {
					ADD_FAILURE() << "an element met is not found again";
					continue;
				}
				if (!drawing->StoreElement(*found, false)) {
					// Refused (a dimension's memo no part writes): it says why.
					EXPECT_NE(drawing->GetLastError(), NoError);
				}
			}
		}
	}
	return met;
}

// The project file without the elements' modification stamps, which every store renews.
std::string WithoutStamps(std::string file)
{
	for (const std::string key : {" stamp=", " head.stamp="}) {
		for (std::size_t at = file.find(key); at != std::string::npos; at = file.find(key, at)) {
			std::size_t end = at + key.size();
			while (end < file.size() && file[end] >= '0' && file[end] <= '9')
				++end;
			// A zone category's stamp="name" is no modification stamp.
			if (end == at + key.size())
				at = end;
			else
				file.erase(at, end - at);
		}
	}
	return file;
}

template <class Project>
class WriteBackWalkTest : public Project {
protected:
	void WalkBothWays()
	{
		for (Way way : {Way::Iterator, Way::FindAndStore}) {
			SCOPED_TRACE(way == Way::Iterator ? "iterator" : "find and store");
			const std::map<std::string, std::string> before = elementtest::HostSnapshot(this->host_.Store().Elements());
			const std::string file = WithoutStamps(sim::WriteProjectFile(this->host_.Store()));
			const UInt32 created = this->host_.Store().Services().createdElements;
			EXPECT_GT(WriteEverythingBack(this->host_, way), 10u);
			EXPECT_EQ(this->host_.Store().Services().createdElements, created) << "nothing made";
			EXPECT_EQ(elementtest::SnapshotDifference(before, elementtest::HostSnapshot(this->host_.Store().Elements())),
					  "");
			// The walk leaves another database current: the file names the one current before.
			ASSERT_TRUE(morvanix::theHost.GetPlanDatabase()->MakeCurrent());
			EXPECT_EQ(WithoutStamps(sim::WriteProjectFile(this->host_.Store())), file);
		}
	}
};

class EveryTypeWriteBackTest : public WriteBackWalkTest<elementtest::EveryTypeProject> {};
class DemoWriteBackTest : public WriteBackWalkTest<elementtest::DemoProject> {};

TEST_F(EveryTypeWriteBackTest, EveryElementWrittenBackLeavesTheHostAsItWas)
{
	WalkBothWays();
}

TEST_F(DemoWriteBackTest, EveryElementWrittenBackLeavesTheHostAsItWas)
{
	WalkBothWays();
}

}  // namespace write_back_walk_test
}  // namespace
