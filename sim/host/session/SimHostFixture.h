// Test fixtures over the stand-in host. Include only from tests (needs GoogleTest).
#pragma once

#include <gtest/gtest.h>

#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHost.h"

namespace sim {

// Live handle and pointer counts of the memory manager at one moment.
struct LiveCounts {
	Int64 handles = BMTest::LiveHandleCount();
	Int64 pointers = BMTest::LivePointerCount();
};

// A test that must leave no host memory behind: the counts when the fixture is made must be the
// counts when it is destroyed (after the test's own members), and every failure switch of the
// memory manager is cleared before and after.
class MemoryCheckedTest : public ::testing::Test {
protected:
	MemoryCheckedTest() { ResetSwitches(); }
	~MemoryCheckedTest() override
	{
		ResetSwitches();
		const LiveCounts end;
		EXPECT_EQ(end.handles, start_.handles) << "host handles left live by the test";
		EXPECT_EQ(end.pointers, start_.pointers) << "host pointer blocks left live by the test";
	}

private:
	static void ResetSwitches()
	{
		BMTest::ClearFailures();
		BMTest::SetMoveOnEveryResize(true);
	}

	LiveCounts start_;
};

// The stand-in host installed as the host for the test (host_), with the memory check above. Like
// every host it checks its own invariants (sim/host/session/SimHost.h); the suites fail the test
// during which it found a breach.
class SimHostTest : public MemoryCheckedTest {
protected:
	SimHostTest() { host_.Install(); }
	~SimHostTest() override { host_.Uninstall(); }

	SimHost host_;
};

}  // namespace sim
