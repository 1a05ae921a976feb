#include "framework/model/elements/EditGenerations.h"

#include <map>

namespace morvanix {

namespace {

// The host's single thread makes these the one state of the open project. The generation counts
// on across sessions: a stamp is never newer than an edit it did not see.
UInt32 session = 1;
std::uint64_t generation = 0;

std::map<GS::Guid, std::uint64_t>& LastEdits()
{
	static std::map<GS::Guid, std::uint64_t> edits;
	return edits;
}

}  // namespace

EditStamp EditGenerations::Now()
{
	EditStamp stamp;
	stamp.session = session;
	stamp.generation = generation;
	return stamp;
}

UInt32 EditGenerations::Session()
{
	return session;
}

EditStamp EditGenerations::Edited(const GS::Guid& guid)
{
	if (guid != GS::Guid())
		LastEdits()[guid] = ++generation;
	return Now();
}

bool EditGenerations::IsOlder(const EditStamp& stamp, const GS::Guid& guid)
{
	if (guid == GS::Guid())
		return false;
	const auto found = LastEdits().find(guid);
	return found != LastEdits().end() && found->second > stamp.generation;
}

void EditGenerations::NewSession()
{
	++session;
	LastEdits().clear();
}

}  // namespace morvanix
