// The host's current drawing as an act of the add-on found it, made current again when the act
// ends, however it ends. The framework's element calls make each element's drawing current, so an
// act that reads or changes elements of other drawings would otherwise leave the user in one of
// them: the next annotation would be placed there, the user's next edits would act there.
#pragma once

namespace morvanix {
class Drawing;
}

namespace zellink {

class KeptDrawing {
public:
	// Asks the host for its current drawing.
	KeptDrawing();
	KeptDrawing(const KeptDrawing&) = delete;
	KeptDrawing& operator=(const KeptDrawing&) = delete;
	// Makes it current again (nothing when there was none).
	~KeptDrawing();

	// The drawing that was current; null when the host named none.
	morvanix::Drawing* Get() const { return drawing; }

private:
	morvanix::Drawing* drawing;
};

}  // namespace zellink
