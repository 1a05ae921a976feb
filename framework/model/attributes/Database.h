// The base of the framework's host databases: the drawings and the attribute database.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Database : public GS::HostAllocated {
public:
	virtual ~Database() = default;
	// Drops what was cached from the host.
	virtual void Reset() {}
	virtual String GetTypeName() const = 0;

protected:
	Database() = default;
};

}  // namespace morvanix
