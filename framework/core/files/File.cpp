#include "framework/core/files/File.h"

#include "framework/core/text/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Name.h"

#include <cstring>

namespace morvanix {

namespace {

// The host's "deny access" treatment of whole-entry operations.
constexpr Int32 AccessDeniedTreatment = 2;

// The last local name of a location, skipping one trailing "rfs" component.
bool LastName(IO::Location location, IO::Name* name)
{
	if (location.GetLastLocalName(name) != NoError)
		return false;
	if (String(name->ToString()) == "rfs") {
		if (location.DeleteLastLocalName() != NoError || location.GetLastLocalName(name) != NoError)
			return false;
	}
	return true;
}

// Appends separator unless the text already ends with it; never to an empty text.
String WithTrailing(String text, const char* separator)
{
	const Int32 bytes = text.ByteLength();
	if (bytes > 0 && text.CStr()[bytes - 1] != separator[0])
		text += separator;
	return text;
}

} // namespace

File::File() : status(NoError) {}

File::File(const File& other) : status(other.status) {}

File& File::operator=(const File& other)
{
	status = other.status;
	return *this;
}

File::~File() = default;

String File::GetName() const
{
	IO::Name name;
	if (!LastName(GetLocation(), &name))
		return String();
	return String(name.ToString());
}

String File::GetExtension() const
{
	// The extension of the location's own last component: an "rfs" is not passed over here.
	IO::Name name;
	if (GetLocation().GetLastLocalName(&name) != NoError)
		return String();
	return String(name.GetExtension());
}

String File::GetDescription() const
{
	return String();
}

String File::GetPathText() const
{
	GS::UniString path;
	if (GetLocation().ToPath(&path) != NoError)
		return String();
	String text(path);
	return IsDirectory() ? WithTrailing(text, "\\") : text;
}

String File::GetURLText() const
{
	GS::UniString url;
	if (GetLocation().ToURL(&url) != NoError)
		return String();
	String text(url);
	return IsDirectory() ? WithTrailing(text, "/") : text;
}

GSErrCode File::GetStatus() const
{
	return status;
}

bool File::Rename(const String& newName)
{
	status = IO::fileSystem.Rename(GetLocation(), newName.ToName(), AccessDeniedTreatment);
	return status == NoError;
}

bool File::SetLocation(const String& pathText)
{
	return SetLocation(IO::Location(pathText.CStr()));
}

bool File::IsSameLocation(const IO::Location& a, const IO::Location& b)
{
	GS::UniString urlA;
	GS::UniString urlB;
	a.ToURL(&urlA);
	b.ToURL(&urlB);
	return String(urlA) == String(urlB);
}

} // namespace morvanix
