#include "framework/model/elements/EditGenerations.h"

namespace morvanix {

namespace {

// The host's single thread makes this the one state of the open project.
UInt32 session = 1;

}  // namespace

EditStamp EditGenerations::Now()
{
	EditStamp stamp;
	stamp.session = session;
	return stamp;
}

UInt32 EditGenerations::Session()
{
	return session;
}

void EditGenerations::NewSession()
{
	++session;
}

}  // namespace morvanix
