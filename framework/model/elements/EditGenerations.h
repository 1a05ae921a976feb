// The edit generations of the open project's elements: which element the framework edited when,
// so that a wrapper read before an edit of its element is known to be older than it, and the
// session of the open project, so that a wrapper or link of a project closed since is known to name
// nothing of the open one. Nothing here asks the host.
//
// Every edit the framework makes of an element (a store or change of its record, a transformation,
// an element tool operation, a header change, a delete) moves the element's generation past every
// stamp taken so far. A wrapper takes a stamp when it is made (from the host's record), when the
// drawing reads it again after an edit, and when its own store or change went through. A new
// session starts when the framework is told that the host made, opened or closed a project, and
// whenever the framework makes its project anew; the generations of the session before are
// forgotten.
#pragma once

#include <cstdint>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/Guid.h"

namespace morvanix {

// When a wrapper read its element: the session and the edit generation of that moment.
struct EditStamp {
	UInt32 session = 0;
	std::uint64_t generation = 0;
};

class EditGenerations {
public:
	EditGenerations() = delete;

	// The stamp of a read made now.
	static EditStamp Now();
	// The open project's session.
	static UInt32 Session();
	// The element of the GUID was edited (nothing for the null GUID): its generation is now newer
	// than every stamp taken before. The stamp of the moment after the edit.
	static EditStamp Edited(const GS::Guid& guid);
	// Whether the element of the GUID was edited after the stamp was taken (false for the null GUID
	// and for an element the session never edited).
	static bool IsOlder(const EditStamp& stamp, const GS::Guid& guid);
	// Whether the stamp was taken in the open project's session.
	static bool IsOfSession(const EditStamp& stamp) { return stamp.session == Session(); }
	// The host made, opened or closed a project (or the framework made its project anew): every
	// stamp and link taken before is of another project.
	static void NewSession();
};

}  // namespace morvanix
