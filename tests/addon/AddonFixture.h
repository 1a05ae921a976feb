// The real add-on in-process: the stand-in host serving the add-on's compiled string lists, a
// fresh machine folder, no alert shown yet, and nothing of the add-on left afterwards.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "framework/core/addonbase/Addon.h"
#include "framework/core/host/Host.h"
#include "platform/api/ResourceTable.h"
#include "platform/dg/Alert.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/session/ResourceModule.h"
#include "sim/host/session/SimHostFixture.h"

extern "C" const ResourceTable ZelAddonResources;

namespace addontest {

class RealAddonTest : public sim::SimHostTest {
protected:
	RealAddonTest()
	{
		std::string error;
		EXPECT_TRUE(resources_.Load(&ZelAddonResources, host_.Store(), host_.Store().AddonModule(), error)) << error;
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		morvanix::Addon::ResetOnceGuards();
		DGTest::ClearAlerts();
	}
	~RealAddonTest() override
	{
		EXPECT_EQ(morvanix::Addon::GetGlobal(), nullptr) << "the add-on outlived the test";
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		DGTest::ClearAlerts();
		resources_.Unload(host_.Store());
	}

	IO::TemporaryMachineFolder machine_;
	sim::ResourceModule resources_;
};

// The internal-error text of string list 32524, item 1.
inline std::string InternalErrorText()
{
	return "An internal error has occurred in the Zel Rove add-on. Please e-mail the steps that led to it to "
		   "support@duvuzuzivurez.com.";
}

}  // namespace addontest
