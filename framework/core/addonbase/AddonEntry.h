// The four entries through which the host drives the add-on. Each forwards to the add-on object
// in the add-on global (made by zellink::CreateAddon, deleted by zellink::DestroyAddon) and runs
// inside a catch-all: an exception shows the internal-error alert and the entry answers 0.
#pragma once

#include "platform/gsroot/GSTypes.h"

struct EnvironmentRecord;

namespace morvanix {

class AddonEntry {
public:
	// Starts the framework and makes the add-on, which writes its name and description (string
	// list 32528, items 2 and 3) into the record; the add-on kind (2), or 0 to decline.
	static Int32 CheckEnvironment(EnvironmentRecord* environment);
	// The add-on's phases when there is an add-on; 0 whatever they answered.
	static GSErrCode RegisterInterface();
	static GSErrCode Initialize();
	// Deletes the add-on and shuts the framework down; without an add-on only answers 0.
	static GSErrCode FreeData();
};

}  // namespace morvanix
