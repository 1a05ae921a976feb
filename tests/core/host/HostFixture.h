// Tests of the host services object: the stand-in host installed, a fresh machine folder, and the
// one host object reset before and emptied after each test, so no project outlives it.
#pragma once

#include "framework/core/host/Host.h"
#include "platform/io/MachineFolder.h"
#include "sim/host/session/SimHostFixture.h"

class HostFixture : public sim::SimHostTest {
protected:
	HostFixture()
	{
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
	}
	~HostFixture() override
	{
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
	}

	sim::HostServices& Services() { return host_.Store().Services(); }

	IO::TemporaryMachineFolder machine_;
};
