/*
 * Compares files by their locations, not by object identity. FindContaining walks the members and
 * leaves the path test to IsAncestor, while equality rests on Contains, so the order of members
 * plays no part.
 */
#include "framework/library/parts/FileList.h"

#include <string>

#include "platform/io/Location.h"

namespace morvanix {

bool FileList::IsAncestor(const IO::Location& folder, const IO::Location& location)
{
	const std::string& outer = folder.GetPathText();
	const std::string& inner = location.GetPathText();
	// The match is by exact characters, and a path does not hold itself. The size test also keeps
	// inner[outer.size()] in range: for C:\Lib it is index 6, a separator in C:\Lib\a.gsm but 'r'
	// in C:\Library\a.gsm.
	if (outer.empty() || inner.size() <= outer.size() || inner.compare(0, outer.size(), outer) != 0)
		return false;
	// A drive root keeps its separator; any other folder must be followed by one.
	return outer.back() == '\\' || inner[outer.size()] == '\\';
}

UInt32 FileList::FindContaining(const File& file) const
{
	const IO::Location location = file.GetLocation();
	for (UInt32 i = 0; i < GetCount(); ++i) {
		const File* member = (*this)[i];
		if (member != nullptr && member->IsDirectory() && IsAncestor(member->GetLocation(), location))
			return i;
	}
	return GetCount();
}

bool FileList::Contains(const File& file) const
{
	const IO::Location location = file.GetLocation();
	for (UInt32 i = 0; i < GetCount(); ++i)
		if ((*this)[i] != nullptr && (*this)[i]->GetLocation() == location)
			return true;
	return false;
}

bool FileList::operator==(const FileList& other) const
{
	if (GetCount() != other.GetCount())
		return false;
	for (UInt32 i = 0; i < GetCount(); ++i)
		if ((*this)[i] == nullptr || !other.Contains(*(*this)[i]))
			return false;
	return true;
}

}  // namespace morvanix
