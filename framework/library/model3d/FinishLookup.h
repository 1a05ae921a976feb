// What answers a surface material by its position in a body's finish list.
#pragma once

#include "framework/model/attributes/Finish.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class FinishLookup {
public:
	virtual ~FinishLookup() = default;
	// The first form answers through the second.
	virtual Finish FindFinish(Int32 index) const { return LookUpFinish(index); }
	virtual Finish LookUpFinish(Int32 index) const = 0;
};

}  // namespace morvanix
