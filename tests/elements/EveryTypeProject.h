// every-type.zrp (one element of every wrapped type) in the stand-in host, every element factory
// registered and nothing read yet: the state a caller has before its first lookup.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/elements/ElementFactories.h"
#include "framework/elements/ifc/IFCData.h"
#include "framework/model/drawings/Drawing.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/model/ElementTestSupport.h"
#include "tests/support/SourceText.h"

namespace elementtest {

inline std::string EveryTypeText()
{
	return zeltest::SourceText("sim/host/projects/every-type.zrp");
}

class EveryTypeProject : public modeltest::ElementFixture {
protected:
	// more: statements read after the project's own.
	explicit EveryTypeProject(const std::string& more = std::string())
	{
		const std::string text = EveryTypeText();
		read_ = !text.empty() && sim::ReadProjectFile(text + more, host_.Store(), error_);
		morvanix::Drawing::ReleaseCreators();
		morvanix::Drawing::RegisterCoreCreators();
		morvanix::RegisterElementFactories();
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
	}
	~EveryTypeProject() override { morvanix::IFCData::ClearCaches(); }
	// A project that did not read stops the test before its body, which expects its elements.
	void SetUp() override { ASSERT_TRUE(read_) << error_; }

private:
	bool read_ = false;
	std::string error_;
};

}  // namespace elementtest
