// The wrapper of a host door (element type 5): a joinery placing a door part (library kind 3).
#pragma once

#include "framework/elements/openings/Joinery.h"

namespace morvanix {

class Library;

class Door : public Joinery {
public:
	static constexpr UInt8 TypeID = 5;
	static constexpr UInt32 PartKind = 3;

	// The host tool's defaults (with withMemo also its memo: gables and parameters), then the part
	// they name.
	explicit Door(bool withMemo = false);
	// The host tool's defaults on the drawing, keeping the part link empty.
	explicit Door(Drawing* drawing);
	// The defaults placing the part the library (the host's when null) finds for the key.
	Door(const String& key, Library* library, Drawing* drawing = nullptr);
	// The record's part in the host's current library.
	Door(const ElementRecord& record, const ElementRove& rove);
	Door(const Door& other);
	~Door() override;

	// A Door for a record of type 5, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new Door(*this); }
	// Door parts only (kind 0 is taken as one); another kind leaves everything as it was.
	bool SetComponent(const ComponentRove& component, bool full, bool reload) override;

	virtual bool LoadDefaults();
};

}  // namespace morvanix
