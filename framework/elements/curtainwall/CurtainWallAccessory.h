// The wrapper of a curtain wall's accessory (element type 42): its accessory record of the curtain wall's
// memo, or the element of its own the drawing lists.
#pragma once

#include "framework/elements/curtainwall/CurtainWallPart.h"

namespace morvanix {

class CurtainWallAccessory : public CurtainWallPart {
public:
	static constexpr UInt8 TypeID = 42;
	static constexpr std::size_t RecordSize = CurtainWallAccessoryRecord::Size;
	using Record = CurtainWallAccessoryRecord;

	// Takes the leading bytes of the record, the part record.
	CurtainWallAccessory(const ElementRecord& record, const ElementRove& rove);
	// A record of a memo block; the link from its head and the drawing.
	CurtainWallAccessory(const Record& record, const Drawing* drawing);
	CurtainWallAccessory(const CurtainWallAccessory& other) = default;

	// The factory: a CurtainWallAccessory for a record of type 42, null otherwise.
	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	CurtainWallAccessory* Clone() const override { return new CurtainWallAccessory(*this); }

	// Rereads the host's record (no memo) and takes its part record; the host's answer.
	virtual bool Refresh() { return RefreshRecord(); }

	const CurtainWallAccessoryRecord& AccessoryRecord() const { return reinterpret_cast<const CurtainWallAccessoryRecord&>(record); }
	CurtainWallAccessoryRecord& AccessoryRecord() { return reinterpret_cast<CurtainWallAccessoryRecord&>(record); }
};

}  // namespace morvanix
