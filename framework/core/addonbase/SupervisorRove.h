// The command through which another add-on of the framework joins this add-on's group: 'GSUP',
// version 1, answered with the address of the add-on global's group.
#pragma once

#include "framework/core/events/CommandSubscriber.h"

namespace morvanix {

class SupervisorRove : public CommandSubscriber {
public:
	static constexpr UInt32 Command = FourCharCode("GSUP");
	static constexpr UInt32 Version = 1;

	SupervisorRove();

	// Takes 'GSUP' version 1 only: the result pointer (an AddonGroup**) receives the group.
	bool Handle(CommandEvent& event) override;
};

}  // namespace morvanix
