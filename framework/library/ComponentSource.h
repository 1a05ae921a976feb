// The in-memory form of one library part of the host's library: its link and its document name.
// Only what the component elements ask of it so far.
#pragma once

#include "framework/core/text/String.h"
#include "framework/model/elements/ComponentRove.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class ComponentSource : public GS::HostAllocated {
public:
	ComponentSource(const ComponentRove& rove, const String& name) : rove(rove), name(name) {}
	ComponentSource(const ComponentSource& other) = default;
	virtual ~ComponentSource() = default;
	virtual ComponentSource* Clone() const { return new ComponentSource(*this); }
	virtual Int32 GetIndex() const { return rove.GetIndex(); }

	String GetName() const { return name; }
	void SetName(const String& value) { name = value; }
	const ComponentRove& GetRove() const { return rove; }

private:
	ComponentRove rove;
	String name;
};

}  // namespace morvanix
