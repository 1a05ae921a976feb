// What long operations report their progress to. This base takes the reports and does nothing
// with them, so an operation can run with or without a window to show them.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class ProgressMonitor {
public:
	ProgressMonitor() = default;
	virtual ~ProgressMonitor();

	// The bar's value within the current phase.
	virtual void SetValue(Int32 value);
	virtual void Increase(Int32 step);
	// One step on.
	virtual void Advance();

protected:
	ProgressMonitor(const ProgressMonitor&) = default;
	ProgressMonitor& operator=(const ProgressMonitor&) = default;
};

}  // namespace morvanix
