// Every test of an executable that installs this check ends with as many live host handles and
// pointer blocks as it began with, fixture or not: a listener compares the memory manager's counts
// around each test and fails the test that left blocks behind.
#pragma once

#include <gtest/gtest.h>

#include "platform/gsroot/BM.h"

namespace zeltest {

class LiveBlockCheck : public ::testing::EmptyTestEventListener {
public:
	void OnTestStart(const ::testing::TestInfo&) override
	{
		handles_ = BMTest::LiveHandleCount();
		pointers_ = BMTest::LivePointerCount();
	}

	// Runs while the test is still the current one, so a failure here is the test's own.
	void OnTestEnd(const ::testing::TestInfo&) override
	{
		EXPECT_EQ(BMTest::LiveHandleCount(), handles_) << "host handles left live by the test";
		EXPECT_EQ(BMTest::LivePointerCount(), pointers_) << "host pointer blocks left live by the test";
	}

private:
	Int64 handles_ = 0;
	Int64 pointers_ = 0;
};

// For a namespace-scope initialiser of one source of the executable; the listener list takes
// ownership.
inline bool InstallLiveBlockCheck()
{
	::testing::UnitTest::GetInstance()->listeners().Append(new LiveBlockCheck);
	return true;
}

}  // namespace zeltest
