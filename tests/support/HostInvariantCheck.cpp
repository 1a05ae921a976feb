// Fails every test during which a stand-in host found a breach of its own invariants
// (sim/host/HostInvariants.h), fixture or not: the host records the first breach of its life when
// a call finds it or when the host goes, and this listener takes them at the end of each test.
#include <string>

#include <gtest/gtest.h>

#include "sim/host/session/SimHost.h"

namespace {

class HostInvariantCheck : public ::testing::EmptyTestEventListener {
public:
	// Runs after the test's fixture is gone (its host checked once more), while the test is still
	// the current one: a failure here is the test's own.
	void OnTestEnd(const ::testing::TestInfo&) override
	{
		for (const std::string& breach : sim::SimHost::TakeBreaches())
			ADD_FAILURE() << "the stand-in host's invariants broke " << breach;
	}
};

const bool installed = [] {
	::testing::UnitTest::GetInstance()->listeners().Append(new HostInvariantCheck);
	return true;
}();

}  // namespace
