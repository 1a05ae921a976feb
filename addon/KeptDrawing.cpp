#include "addon/KeptDrawing.h"

#include "framework/core/host/Host.h"

namespace zellink {

KeptDrawing::KeptDrawing() : drawing(morvanix::theHost.GetCurrentDatabase()) {}

KeptDrawing::~KeptDrawing()
{
	if (drawing == nullptr)
		return;
	try {
		morvanix::theHost.SetCurrentDatabase(drawing);
	} catch (...) {
		// A destructor must not throw; the host keeps the drawing it has.
	}
}

}  // namespace zellink
