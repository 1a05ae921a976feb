/*
 * Holds a place as one normalised Windows path and derives names, URLs and Linux paths from it,
 * with MachineFolder mapping between the two path forms. Text enters through SetFromText, which
 * leaves the path normalised or empty, and the methods rely on that: empty is no place, and three
 * characters are a drive root. The errno mapping used by the other IO classes and the counted
 * location copies live here as well.
 */
#include "platform/io/Location.h"

#include "platform/io/IOErrors.h"
#include "platform/io/MachineFolder.h"
#include "platform/io/Name.h"

#include <cerrno>

namespace IO {

GSErrCode ErrorFromErrno(int error)
{
	switch (error) {
		case 0:
			return NoError;
		case ENOENT:
			return ErrNotFound;
		case ENOTDIR:
			return ErrNotAFolder;
		case EISDIR:
			return ErrIsAFolder;
		case EEXIST:
		case ENOTEMPTY:
			return ErrAlreadyExists;
		case EACCES:
		case EPERM:
		case EROFS:
		case EBUSY:
			return ErrAccessDenied;
		case ENAMETOOLONG:
		case EINVAL:
			return ErrBadName;
		case EFBIG:
		case EOVERFLOW:
			return ErrTooLarge;
		case ENOSPC:
		case EDQUOT:
			return ErrWriteFailed;
		// Values without a case of their own end here, among them the ELOOP that
		// LinuxPath::FollowLinks gives for too many links.
		default:
			return ErrReadFailed;
	}
}

namespace {

std::string ToUtf8(const GS::UniString& text)
{
	return text.ToCStr(CHUTF8Code);
}

GS::UniString FromUtf8(const std::string& text)
{
	return GS::UniString(text.c_str(), static_cast<USize>(text.size()), CHUTF8Code);
}

} // namespace

Location::Location(const GS::UniString& pathText)
{
	SetFromText(ToUtf8(pathText));
}

Location::Location(const char* pathText)
{
	if (pathText != nullptr)
		SetFromText(pathText);
}

Location::Location(const std::string& pathText)
{
	SetFromText(pathText);
}

bool Location::IsUtf8(const std::string& text)
{
	const auto* p = reinterpret_cast<const unsigned char*>(text.data());
	const std::size_t size = text.size();
	for (std::size_t i = 0; i < size;) {
		const unsigned char lead = p[i];
		// The leading one bits of the first byte give the length; 0 marks a byte that cannot start
		// a character, such as a continuation byte (0x80 to 0xBF).
		std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
		if (length == 0 || size - i < length)
			return false;
		// The mask keeps the payload bits of the lead byte. For 0xC3 0xA9 the length is 2 and the
		// mask 0x1F, leaving 3; the next byte adds 0x29, so the code is 3 * 64 + 0x29 = 0xE9.
		unsigned long code = length == 1 ? lead : lead & (0x7F >> length);
		for (std::size_t k = 1; k < length; ++k) {
			if ((p[i + k] & 0xC0) != 0x80)
				return false;
			code = (code << 6) | (p[i + k] & 0x3F);
		}
		// The smallest code that needs each length, indexed by length: 0xC0 0x80 decodes to 0,
		// below 0x80, and is refused as overlong.
		static const unsigned long least[5] = {0, 0, 0x80, 0x800, 0x10000};
		if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
			return false;
		i += length;
	}
	return true;
}

void Location::SetFromText(const std::string& text)
{
	std::string normal;
	// A path that is no UTF-8 names no place: read as Unicode, two such names would become one.
	if (IsUtf8(text) && MachineFolder::NormalizeWindowsPath(text, &normal))
		path_ = normal;
	else
		path_.clear();
}

Location Location::FromLinuxPath(const std::string& linuxPath)
{
	Location location;
	std::string windows;
	// The result goes through SetFromText so that the UTF-8 check and the normalising hold for it
	// too; if the mapping fails, the location stays empty.
	if (MachineFolder::ToWindowsPath(linuxPath, &windows))
		location.SetFromText(windows);
	return location;
}

GSErrCode Location::GetLastLocalName(Name* name) const
{
	if (path_.empty())
		return ErrBadLocation;
	// A root such as "C:\" is three characters long, so a longer path has a name after its last
	// backslash.
	if (path_.size() <= 3)
		return ErrNoLocalName;
	if (name != nullptr)
		*name = Name(FromUtf8(path_.substr(path_.rfind('\\') + 1)));
	return NoError;
}

GSErrCode Location::DeleteLastLocalName()
{
	if (path_.empty())
		return ErrBadLocation;
	if (path_.size() <= 3)
		return ErrNoLocalName;
	size_t slash = path_.rfind('\\');
	// In "C:\a" the last backslash is at index 2, and cutting there would leave "C:", so three
	// characters are kept. In "C:\a\b" it is at index 4, which leaves "C:\a".
	path_.erase(slash < 3 ? 3 : slash);
	return NoError;
}

bool Location::IsLegalComponent(const std::string& component)
{
	if (component.empty() || component == "." || component == ".." || !IsUtf8(component))
		return false;
	// Read as unsigned, the bytes of multi-byte characters are 0x80 and up and pass; as signed
	// values they would fall below 0x20 and be refused.
	for (unsigned char c : component)
		if (c < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
			c == '>' || c == '|')
			return false;
	return true;
}

GSErrCode Location::AppendToLocal(const Name& name)
{
	if (path_.empty())
		return ErrBadLocation;
	std::string component = ToUtf8(name.ToString());
	if (!IsLegalComponent(component))
		return ErrBadName;
	// A root already ends in its separator; a second one would break the normalised form that
	// operator== compares. The path is touched only after the name has passed, so a refused name
	// leaves the location as it was.
	if (path_.size() > 3)
		path_ += '\\';
	path_ += component;
	return NoError;
}

GSErrCode Location::ToPath(GS::UniString* path) const
{
	if (path_.empty())
		return ErrBadLocation;
	if (path != nullptr)
		*path = FromUtf8(path_);
	return NoError;
}

GSErrCode Location::ToURL(GS::UniString* url) const
{
	if (path_.empty())
		return ErrBadLocation;
	static const char hex[] = "0123456789ABCDEF";
	std::string out = "file:///";
	// Works on the UTF-8 bytes: a space becomes "%20" and a character stored as 0xC3 0xA9 becomes
	// "%C3%A9". The colon stays plain for the drive letter.
	for (unsigned char c : path_) {
		bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
					 c == '.' || c == '_' || c == '~' || c == ':';
		if (c == '\\') {
			out += '/';
		} else if (plain) {
			out += static_cast<char>(c);
		} else {
			out += '%';
			out += hex[c >> 4];
			out += hex[c & 15];
		}
	}
	if (url != nullptr)
		*url = FromUtf8(out);
	return NoError;
}

GSErrCode Location::ToLinuxPath(std::string* linuxPath) const
{
	if (path_.empty())
		return ErrBadLocation;
	// Filled apart from the caller's string, which therefore keeps its value when the mapping
	// fails.
	std::string out;
	if (!MachineFolder::ToLinuxPath(path_, &out))
		return ErrBadLocation;
	if (linuxPath != nullptr)
		*linuxPath = out;
	return NoError;
}

namespace {

// Copies made and not yet freed. Freeing one with a plain delete would leave the count too high.
Int64 liveCopies = 0;

} // namespace

Location* NewLocationCopy(const Location& source)
{
	Location* copy = new Location(source);
	++liveCopies;
	return copy;
}

void DeleteLocationCopy(Location* location)
{
	if (location == nullptr)
		return;
	delete location;
	--liveCopies;
}

Int64 LiveLocationCopies()
{
	return liveCopies;
}

} // namespace IO
