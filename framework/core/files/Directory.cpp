/*
 * Opens, creates, searches and deletes folders through one owned host folder object. The
 * constructors and Reopen all end in IO::Folder::New, whose code becomes the status, and copies
 * open their own object at the same location. GetFolder lends the pointer without giving up
 * ownership; DataFile uses it to reach files inside the folder.
 */
#include "framework/core/files/Directory.h"

#include "framework/core/files/FileNameFinder.h"
#include "framework/core/text/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Folder.h"
#include "platform/io/IOErrors.h"
#include "platform/io/Name.h"

namespace morvanix {

namespace {

constexpr Int32 DataSafety = 1;
constexpr Int32 AccessDeniedTreatment = 2;

Int32 OnNotFound(bool create)
{
	return create ? IO::Folder::Create : IO::Folder::Fail;
}

} // namespace

Directory::Directory() : folder(nullptr) {}

Directory::Directory(const IO::Location& location, bool create) : folder(nullptr)
{
	status = IO::Folder::New(folder, location, OnNotFound(create));
}

Directory::Directory(const String& pathText, bool create) : Directory(IO::Location(pathText.CStr()), create) {}

Directory::Directory(const Directory& parent, const String& name, bool create) : folder(nullptr)
{
	// The parent's own error is not passed on; a parent without a folder gives this code.
	if (parent.folder == nullptr) {
		status = IO::ErrBadLocation;
		return;
	}
	status = IO::Folder::New(folder, *parent.folder, name.ToName(), OnNotFound(create));
}

Directory::Directory(const IO::Folder& hostFolder) : folder(nullptr)
{
	IO::Location location;
	hostFolder.GetLocation(&location);
	Reopen(location);
}

Directory::Directory(const Directory& other) : File(other), folder(nullptr)
{
	if (other.folder != nullptr)
		Reopen(other.GetLocation());
}

Directory& Directory::operator=(const Directory& other)
{
	if (this == &other)
		return *this;
	File::operator=(other);
	Close();
	delete folder;
	folder = nullptr;
	// When other has no folder, this object ends without one too and keeps the status copied
	// above.
	if (other.folder != nullptr)
		Reopen(other.GetLocation());
	return *this;
}

Directory::~Directory()
{
	delete folder;
}

void Directory::Reopen(const IO::Location& location)
{
	delete folder;
	folder = nullptr;
	status = IO::Folder::New(folder, location, IO::Folder::Fail);
}

Directory* Directory::NewSubDirectory(const Directory& parent, const String& name)
{
	// The object exists even when the folder could not be had, so it is tested and deleted here;
	// the reason is lost with it.
	Directory* sub = new Directory(parent, name, true);
	if (sub->IsValid())
		return sub;
	delete sub;
	return nullptr;
}

Directory* Directory::Clone() const
{
	return new Directory(*this);
}

bool Directory::IsValid() const
{
	if (folder == nullptr)
		return false;
	// This overwrites the status of an earlier call: after a failed Delete, read GetStatus before
	// asking IsValid.
	status = folder->GetStatus();
	return status == NoError;
}

IO::Location Directory::GetLocation() const
{
	IO::Location location;
	if (folder != nullptr)
		folder->GetLocation(&location);
	return location;
}

bool Directory::SetLocation(const IO::Location& location)
{
	// The former folder is given up even when the new location fails.
	Close();
	Reopen(location);
	return status == NoError;
}

bool Directory::Contains(const FileNamePattern& pattern, bool matchFiles, bool secondFlag, bool recursive) const
{
	FileNameFinder finder;
	return finder.Find(*this, pattern, matchFiles, secondFlag, recursive);
}

bool Directory::Delete()
{
	// The folder object is kept and goes on naming the deleted place.
	status = IO::fileSystem.Delete(GetLocation(), DataSafety, AccessDeniedTreatment);
	return status == NoError;
}

IO::Folder* Directory::GetFolder() const
{
	return folder;
}

bool Directory::HasFolder() const
{
	return folder != nullptr;
}

bool Directory::Close()
{
	return true;
}

UInt32 Directory::GetFolderState() const
{
	// A result of 0 also comes from a folder without an error; HasFolder tells the two apart.
	return folder != nullptr ? static_cast<UInt32>(folder->GetStatus()) : 0;
}

bool Directory::operator==(const Directory& other) const
{
	return GetPathText() == other.GetPathText();
}

} // namespace morvanix
