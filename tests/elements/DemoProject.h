// demo.zrp (the house of the review road) in the stand-in host, every element factory registered
// and nothing read yet: the state a caller has before its first lookup.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/elements/ElementFactories.h"
#include "framework/elements/ifc/IFCData.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/model/ElementTestSupport.h"
#include "tests/support/SourceText.h"

namespace elementtest {

class DemoProject : public modeltest::ElementFixture {
protected:
	DemoProject()
	{
		std::string error;
		const std::string text = zeltest::SourceText("sim/host/projects/demo.zrp");
		EXPECT_FALSE(text.empty()) << "set ZEL_SOURCE_DIR";
		EXPECT_TRUE(sim::ReadProjectFile(text, host_.Store(), error)) << error;
		morvanix::Drawing::ReleaseCreators();
		morvanix::Drawing::RegisterCoreCreators();
		morvanix::RegisterElementFactories();
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
	}
	~DemoProject() override { morvanix::IFCData::ClearCaches(); }

	morvanix::Drawing* DatabaseOf(const sim::HostDatabase& database)
	{
		return morvanix::theHost.GetProject()->GetDatabase(database.type, database.index, database.id);
	}
};

}  // namespace elementtest
