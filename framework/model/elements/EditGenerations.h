// The sessions of the host's projects, as far as the framework was told of them: a wrapper or link
// made before the host made, opened or closed a project is known to name nothing of the open one.
// Nothing here asks the host.
//
// Whether an element changed since a wrapper read it is the host's own word, the modification
// stamp of the element's head (Element::GetStamp), which the drawing compares before a change. The
// stamp cannot tell a wrapper of another project: the same project saved and opened again holds
// the same GUIDs, and the file may give an element the stamp an older wrapper read. Only that is
// kept here. A new session starts when the framework is told that the host made, opened or closed a
// project, and whenever the framework makes its project anew.
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

// The project session a wrapper was made, read again or stored in.
struct EditStamp {
	UInt32 session = 0;
};

class EditGenerations {
public:
	EditGenerations() = delete;

	// The stamp of a read made now.
	static EditStamp Now();
	// The open project's session.
	static UInt32 Session();
	// Whether the stamp was taken in the open project's session.
	static bool IsOfSession(const EditStamp& stamp) { return stamp.session == Session(); }
	// The host made, opened or closed a project (or the framework made its project anew): every
	// stamp and link taken before is of another project.
	static void NewSession();
};

}  // namespace morvanix
