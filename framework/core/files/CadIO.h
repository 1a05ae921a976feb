// The stream state shared by the data buffers (a virtual base of both).
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class CadIO {
public:
	// Bits of the state: 0 is good.
	static constexpr UInt16 StateFault = 1;
	static constexpr UInt16 StateEnd = 2;     // nothing more to load
	static constexpr UInt16 StateFailed = 4;  // a read or write of the target failed

	// Bit of the flags: booleans are written as "true"/"false" instead of "1"/"0".
	static constexpr UInt32 FlagBoolWords = 1;

	CadIO();
	virtual ~CadIO();

	// The error code of the underlying target.
	virtual GSErrCode GetError() const = 0;

	UInt32 GetFlags() const { return flags; }
	void SetFlags(UInt32 value) { flags = value; }
	UInt16 GetState() const { return state; }
	// No transfer has failed (the end of the data is no failure).
	bool IsGood() const { return (state & (StateFault | StateFailed)) == 0; }

protected:
	CadIO(const CadIO&) = default;
	CadIO& operator=(const CadIO&) = default;

	UInt32 flags;
	UInt16 state;
};

} // namespace morvanix
