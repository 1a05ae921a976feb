/*
 * Reads, writes, creates and deletes a file through one owned host file object. Reads and
 * positioning go through OpenToRead, writes and length changes through Open, and both leave the
 * file open so that the next call goes on from the current position. Host calls leave their code
 * in status, which the next host call overwrites, so a caller must look at it straight after a
 * failure. The static makers and the dialogs return a new object the caller owns, or null. Copies
 * open a host object of their own at the same location and share neither position nor open state.
 */
#include "framework/core/files/DataFile.h"

#include "framework/core/files/Directory.h"
#include "framework/core/memory/Memory.h"
#include "framework/core/text/String.h"
#include "platform/api/HostApi.h"
#include "platform/dg/FileDialog.h"
#include "platform/io/File.h"
#include "platform/io/FileSystem.h"
#include "platform/io/FileTypeManager.h"
#include "platform/io/Folder.h"
#include "platform/io/IOErrors.h"
#include "platform/io/Name.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace morvanix {

namespace {

constexpr Int32 DataSafety = 1;
constexpr Int32 AccessDeniedTreatment = 2;
// Bytes moved per round of CopyFrom: 40000 bytes go as 16384, 16384 and 7232.
constexpr UInt32 CopyChunk = 16384;

Int32 OnNotFound(bool create)
{
	return create ? IO::File::Create : IO::File::Fail;
}

// The size of a host pointer block standing in for a count of 0; 0 for memory the host's manager
// does not know (nothing to transfer rather than a failure).
UInt32 BlockSize(GSConstPtr buffer)
{
	try {
		return static_cast<UInt32>(MemPtrSize(buffer));
	} catch (const std::bad_alloc&) {
		return 0;
	}
}

} // namespace

DataFile::DataFile() : file(nullptr), mode(ReadWriteMode) {}

DataFile::DataFile(const IO::File& hostFile, Int32 openMode) : file(nullptr), mode(openMode)
{
	// Only the location is taken from hostFile, not its position or open state. Reopen does not
	// create, so a missing file gives an error status.
	IO::Location location;
	hostFile.GetLocation(&location);
	Reopen(location);
}

DataFile::DataFile(const IO::Location& location, Int32 openMode, bool create) : file(nullptr), mode(openMode)
{
	status = IO::File::New(file, location, OnNotFound(create));
}

DataFile::DataFile(const String& pathText, Int32 openMode, bool create)
	: DataFile(IO::Location(pathText.CStr()), openMode, create)
{
}

DataFile::DataFile(const Directory& directory, const String& name, Int32 openMode, bool create)
	: file(nullptr), mode(openMode)
{
	const IO::Folder* folder = directory.GetFolder();
	// A Directory that failed to open has no folder to pass by reference, so the host is not asked
	// and the status is set here.
	if (folder == nullptr) {
		status = IO::ErrBadLocation;
		return;
	}
	status = IO::File::New(file, *folder, name.ToName(), OnNotFound(create));
}

DataFile::DataFile(const DataFile& other) : File(other), file(nullptr), mode(other.mode)
{
	// The status copied from other is replaced by that of the new host object; it stays only when
	// other has no file.
	if (other.file != nullptr)
		Reopen(other.GetLocation());
}

DataFile& DataFile::operator=(const DataFile& other)
{
	if (this == &other)
		return *this;
	File::operator=(other);
	// The old host object goes before the new one is opened, so when Reopen fails this object has
	// already given up its former file.
	Drop();
	mode = other.mode;
	if (other.file != nullptr)
		Reopen(other.GetLocation());
	return *this;
}

DataFile::~DataFile()
{
	Drop();
}

void DataFile::Drop()
{
	// The destructor comes here too, where the virtual Close resolves to this class's version and
	// not to an override.
	Close();
	delete file;
	file = nullptr;
}

void DataFile::Reopen(const IO::Location& location)
{
	delete file;
	file = nullptr;
	status = IO::File::New(file, location, IO::File::Fail);
}

// ---- Creating files ----

DataFile* DataFile::Create(const Directory& directory, const String& name, Int32 openMode, GSErrCode& statusOut,
						   const String& extension, UInt32, UInt32)
{
	statusOut = NoError;
	// For "plan.." the last character that is no dot is at index 3, so the base is the first 4
	// characters, "plan", and extension "txt" gives "plan.txt". Inner dots stay: "plan.a" becomes
	// "plan.a.txt".
	const Int32 lastBase = name.FindLastNotOf(".");
	if (lastBase == -1) {
		statusOut = ErrNoBaseName;
		return nullptr;
	}
	String fileName = name.SubString(0, lastBase + 1);
	fileName += ".";
	fileName += extension;

	return MakeIn(directory, fileName, openMode, IO::File::Create, statusOut);
}

DataFile* DataFile::CreateNew(const Directory& directory, const String& name, GSErrCode& statusOut)
{
	return MakeIn(directory, name, ReadWriteMode, IO::File::CreateNew, statusOut);
}

DataFile* DataFile::MakeIn(const Directory& directory, const String& name, Int32 openMode, Int32 onNotFound,
						   GSErrCode& statusOut)
{
	std::unique_ptr<DataFile> created(new DataFile());
	created->mode = openMode;
	const IO::Folder* folder = directory.GetFolder();
	if (folder == nullptr)
		created->status = IO::ErrBadLocation;
	else
		created->status = IO::File::New(created->file, *folder, name.ToName(), onNotFound);
	// The status is copied out before the validity test, because on failure the object holding it
	// is deleted on return.
	statusOut = created->status;
	if (!created->IsValid())
		return nullptr;
	// The host may leave a file open after making it; closing it lets the first read or write open
	// it in its own mode.
	created->Close();
	return created.release();
}

DataFile* DataFile::CreateAt(const IO::Location& location)
{
	// The reason for a failure is lost with the deleted object; callers get only null.
	std::unique_ptr<DataFile> created(new DataFile(location, ReadWriteMode, true));
	return created->IsValid() ? created.release() : nullptr;
}

// ---- File dialogs ----

DataFile* DataFile::Ask(Int32 dialogType, Int32& selectedFilter, const Directory* initialFolder,
						const std::vector<String>& filterTexts, const std::vector<String>& extensions,
						const String& title)
{
	DG::FileDialog dialog(static_cast<DG::FileDialog::Type>(dialogType));
	dialog.SetTitle(title.ToUniString());
	dialog.SetFolder(initialFolder != nullptr ? initialFolder->GetLocation() : IO::Location());

	FTM::FileTypeManager manager("morvanixManager");
	const size_t filterCount = std::min(filterTexts.size(), extensions.size());
	std::vector<UInt32> filterIds;
	for (size_t i = 0; i < filterCount; ++i) {
		const FTM::FileType type(nullptr, extensions[i].CStr(), FourCharCode("????"), FourCharCode("TEXT"), 0, 0,
								 true);
		// A type already registered for the extension is used again, so repeated dialogs do not
		// add it twice.
		FTM::TypeID id = manager.SearchForType(type, FTM::RootGroup);
		if (id == FTM::UnknownType)
			id = manager.AddType(type, FTM::RootGroup);
		const UInt32 filterId = dialog.AddFilter(id, 0);
		dialog.SetFilterText(filterId, filterTexts[i].ToUniString());
		// The position in filterIds equals the caller's filter index, which lets the dialog's id
		// be turned back into an index below.
		filterIds.push_back(filterId);
		// An index outside the list, such as -1, selects nothing here.
		if (static_cast<Int32>(i) == selectedFilter)
			dialog.SelectFilter(filterId);
	}

	// Cancelling leaves selectedFilter as the caller gave it.
	if (!dialog.Invoke())
		return nullptr;
	// Opening and saving both pass through CreateAt, so a chosen file that does not exist is made.
	// The result may be null although the user picked a place; selectedFilter is updated even
	// then.
	DataFile* chosen = CreateAt(dialog.GetSelectedFile());
	const auto used = std::find(filterIds.begin(), filterIds.end(), dialog.GetSelectedFilter());
	if (used != filterIds.end())
		selectedFilter = static_cast<Int32>(used - filterIds.begin());
	return chosen;
}

DataFile* DataFile::AskForFile(Int32& selectedFilter, const Directory* initialFolder,
							   const std::vector<String>& filterTexts, const std::vector<String>& extensions,
							   const String& title)
{
	return Ask(DG::FileDialog::OpenFile, selectedFilter, initialFolder, filterTexts, extensions, title);
}

DataFile* DataFile::AskForNewFile(Int32& selectedFilter, const Directory* initialFolder,
								  const std::vector<String>& filterTexts, const std::vector<String>& extensions,
								  const String& title)
{
	return Ask(DG::FileDialog::Save, selectedFilter, initialFolder, filterTexts, extensions, title);
}

DataFile* DataFile::AskForFile(const Directory* initialFolder, const String& filterText, const String& extension,
							   const String& title)
{
	Int32 selected = 0;
	return AskForFile(selected, initialFolder, {filterText}, {extension}, title);
}

DataFile* DataFile::AskForNewFile(const Directory* initialFolder, const String& filterText,
								  const String& extension, const String& title)
{
	Int32 selected = 0;
	return AskForNewFile(selected, initialFolder, {filterText}, {extension}, title);
}

DataFile* DataFile::AskHostForLocation()
{
	IO::Location location;
	// An answer without an error may still carry an empty location, so both are tested.
	if (HostApi::Environment(FourCharCode("SLPD"), &location, nullptr) != NoError || location.IsEmpty())
		return nullptr;
	return CreateAt(location);
}

// ---- The place ----

DataFile* DataFile::Clone() const
{
	return new DataFile(*this);
}

bool DataFile::IsValid() const
{
	if (file == nullptr)
		return false;
	// An open file counts as valid whatever its host status says. The object's own status is not
	// touched.
	return file->IsOpen() || file->GetStatus() == NoError;
}

IO::Location DataFile::GetLocation() const
{
	IO::Location location;
	if (file != nullptr)
		file->GetLocation(&location);
	return location;
}

bool DataFile::SetLocation(const IO::Location& location)
{
	// The former file is given up even if the new location fails. A missing file is not created.
	Close();
	delete file;
	file = nullptr;
	status = IO::File::New(file, location, IO::File::Fail);
	return status == NoError;
}

Directory* DataFile::GetParentDirectory() const
{
	// "C:\a\b.txt" has its last separator at index 4, so the first 5 characters, "C:\a\", name the
	// folder. It is not created when missing, so the result may be invalid; the caller owns it.
	const String path = GetPathText();
	const Int32 separator = path.FindLast("\\");
	if (separator == -1)
		return nullptr;
	return new Directory(path.SubString(0, separator + 1), false);
}

bool DataFile::operator==(const DataFile& other) const
{
	return GetPathText() == other.GetPathText();
}

// ---- Reading and writing ----

bool DataFile::Open(Int32 openMode)
{
	if (file == nullptr)
		return false;
	// A file already open in the asked mode is left alone, which keeps its position. Another mode
	// needs a close and a new open, and closing gives the position up.
	if (file->IsOpen()) {
		// A file the host left open was opened with the object's mode.
		if (openMode == (openedMode != -1 ? openedMode : mode))
			return true;
		file->Close();
	}
	status = file->Open(openMode, AccessDeniedTreatment);
	openedMode = status == NoError ? openMode : -1;
	return status == NoError;
}

bool DataFile::OpenToRead()
{
	// Without this test Open would find a file opened for reading alone in the wrong mode and
	// close it, and successive reads would not go on from one another.
	if (file != nullptr && file->IsOpen() && openedMode == IO::File::ReadMode)
		return true;
	if (Open(ReadWriteMode))
		return true;
	// A file the user may read but not write still reads; a later write asks for both again.
	if (status != IO::ErrAccessDenied)
		return false;
	return Open(IO::File::ReadMode);
}

bool DataFile::Close()
{
	// The host object is kept, so a later read or write opens the file again. openedMode is left
	// as it is, since it is consulted only while the file is open.
	if (IsFileOpen())
		file->Close();
	return true;
}

bool DataFile::IsFileOpen() const
{
	return file != nullptr && file->IsOpen();
}

UInt32 DataFile::GetFileState()
{
	// This asks for writing too, so a file that can only be read gives 0, and one open for reading
	// alone is closed by the attempt.
	return Open(ReadWriteMode) ? 1 : 0;
}

UInt32 DataFile::GetLength()
{
	if (!OpenToRead())
		return 0;
	// A result of 0 stands for an empty file as well as a failure; GetLength64 tells them apart by
	// its return value.
	UInt32 length = 0;
	status = file->GetDataLength(&length);
	return status == NoError ? length : 0;
}

bool DataFile::GetLength64(UInt64& length)
{
	length = 0;
	if (!OpenToRead())
		return false;
	status = file->GetDataLength(&length);
	if (status != NoError)
		length = 0;
	return status == NoError;
}

bool DataFile::Read(GSPtr buffer, UInt32& count)
{
	if (!OpenToRead())
		return false;
	if (count == 0)
		count = BlockSize(buffer);
	if (count == 0)
		return true;
	UInt32 read = 0;
	status = file->ReadBin(buffer, count, &read);
	// Set on failure too, so count then tells what the host reported as read. If the file could
	// not be opened, count is unchanged.
	count = read;
	return status == NoError;
}

bool DataFile::ReadString(String& text, UInt32& count)
{
	if (!OpenToRead())
		return false;
	text.Clear();
	// Room for no more than the file holds from here: a generous count must not become a block
	// larger than the memory manager gives (or a String holds).
	UInt64 length = 0;
	// With 100 bytes in the file and the position at 90, a count of 4096 becomes 10. At or past
	// the end it becomes 0, which must return before Read, where 0 would mean the block's size.
	UInt64 at = 0;
	if (file->GetDataLength(&length) == NoError && file->GetPosition(&at) == NoError) {
		const UInt64 left = at < length ? length - at : 0;
		if (left < count)
			count = static_cast<UInt32>(left);
	}
	if (count == 0)
		return true;
	// String lengths are Int32: a count of 3000000000 is cut to 2147483646.
	count = std::min<UInt32>(count, static_cast<UInt32>(std::numeric_limits<Int32>::max() - 1));
	text.SetByteLength(static_cast<Int32>(count));
	// The bytes go straight into the text's own storage, which is then cut to the number read, or
	// emptied on failure.
	const bool done = Read(text.At(0), count);
	text.SetByteLength(done ? static_cast<Int32>(count) : 0);
	return done;
}

UInt32 DataFile::Skip(UInt64 count)
{
	if (!OpenToRead())
		return 0;
	UInt64 skipped = 0;
	// A failure shows only in the status. Skipping 4294967301 bytes returns 5, as the upper 32
	// bits are dropped.
	status = file->Skip(count, &skipped);
	return static_cast<UInt32>(skipped);
}

bool DataFile::SetPosition(UInt64 position)
{
	if (!OpenToRead())
		return false;
	status = file->SetPosition(position);
	return status == NoError;
}

bool DataFile::SetLength(UInt64 length)
{
	if (!Open(ReadWriteMode))
		return false;
	status = file->SetDataLength(length);
	return status == NoError;
}

bool DataFile::CopyFrom(DataFile& source)
{
	if (!Open(ReadWriteMode))
		return false;
	// The copy runs from the source's position, which may lie past 4 GiB.
	UInt64 length = 0;
	// GetLength64 also opens the source, which the use of source.file below depends on.
	if (!source.GetLength64(length) || !source.IsFileOpen())
		return false;
	UInt64 position = 0;
	// Failures of the source are kept in its own status, so after a false result the caller has to
	// look at both objects.
	source.status = source.file->GetPosition(&position);
	if (source.status != NoError)
		return false;
	// A position past the end would wrap around in the unsigned subtraction; it counts as nothing
	// left, and the copy succeeds without writing.
	UInt64 left = position < length ? length - position : 0;
	std::unique_ptr<char[]> buffer(new char[CopyChunk]);
	while (left != 0) {
		UInt32 count = static_cast<UInt32>(std::min<UInt64>(left, CopyChunk));
		if (!source.Read(buffer.get(), count))
			return false;
		if (count == 0)
			break; // the source ended early
		// A failure here or in Read leaves the chunks already written in this file.
		if (!Write(buffer.get(), count))
			return false;
		left -= count;
	}
	return true;
}

bool DataFile::Write(GSConstPtr buffer, UInt32 count)
{
	if (!Open(ReadWriteMode))
		return false;
	if (count == 0)
		count = BlockSize(buffer);
	if (count == 0)
		return true;
	status = file->WriteBin(buffer, count);
	return status == NoError;
}

// Empty text must not reach Write, which would take the count of 0 as a request for the size of a
// host pointer block.
bool DataFile::WriteString(const String& text)
{
	// Like every read and write it needs the file open, even with nothing to write.
	if (text.IsEmpty())
		return Open(ReadWriteMode);
	return Write(text.CStr(), static_cast<UInt32>(text.ByteLength()));
}

bool DataFile::Delete()
{
	// Closed first so that this object does not hold the file open while the host deletes it. The
	// object still names the old place afterwards.
	Close();
	status = IO::fileSystem.Delete(GetLocation(), DataSafety, AccessDeniedTreatment);
	return status == NoError;
}

GSErrCode DataFile::Flush()
{
	// Unlike a read or write, this does not open the file.
	if (file == nullptr)
		return NoError;
	status = file->Flush();
	return status;
}

} // namespace morvanix
