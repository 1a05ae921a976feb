// The wrapper of a host window (element type 4): a joinery placing a window part (library kind 2).
#pragma once

#include "framework/elements/openings/Joinery.h"

namespace morvanix {

class Window : public Joinery {
public:
	static constexpr UInt8 TypeID = 4;
	static constexpr UInt32 PartKind = 2;

	// The host tool's defaults, then the part they name (parameters reset and reloaded).
	Window();
	// The host tool's defaults on the drawing, keeping the part link empty.
	explicit Window(Drawing* drawing);
	// The record's part in the host's current library.
	Window(const ElementRecord& record, const ElementRove& rove);
	Window(const Window& other);
	~Window() override;

	// A Window for a record of type 4, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Window(*this); }
	// Window parts only (kind 0 is taken as one); another kind leaves everything as it was.
	bool SetComponent(const ComponentRove& component, bool full, bool reload) override;

	virtual bool LoadDefaults();
};

}  // namespace morvanix
