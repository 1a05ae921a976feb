/*
 * Converts a status number to its XML text and back through one table of names, in which a name's
 * index is its number.
 */
#include "addon/Status.h"

#include <cstring>

#include "framework/core/text/String.h"

namespace zellink {

namespace {

const char* const Names[Status::Count] = {"noError",		 "badXML",		 "badParameters",		  "noCommand",
										  "noResponse",		 "noZelExecutable", "generalError",
										  "specificationNotFound", "clauseNotFound", "userCancelled"};

}  // namespace

Status::Status(UInt32* field) : field(field)
{
	SetAttribute(true);
}

// Being unsigned, the value needs only the upper check: 9 gives userCancelled, 10 gives null.
const char* Status::NameOf(UInt32 value)
{
	return value < Count ? Names[value] : nullptr;
}

bool Status::GetText(morvanix::String& out) const
{
	const char* name = NameOf(*field);
	if (name == nullptr)
		return false;
	out = name;
	return true;
}

bool Status::SetText(const morvanix::String& text)
{
	for (UInt32 i = 0; i < Count; ++i) {
		// Case counts: "NoError" matches no entry.
		if (std::strcmp(text.CStr(), Names[i]) == 0) {
			*field = i;
			return true;
		}
	}
	return false;
}

void Status::Clear()
{
	*field = noError;
}

const char* Status::GetTag() const
{
	return "error";
}

}  // namespace zellink
