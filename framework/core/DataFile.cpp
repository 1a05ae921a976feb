/*
 * Reads, writes and positions one host file, opening it on demand: each operation on the data
 * calls Open first and gives up with 0 or false when that fails. The host's result goes to status,
 * which the next host call overwrites, so GetStatus must be asked before another operation.
 */
#include "framework/core/DataFile.h"

#include "framework/core/Memory.h"
#include "framework/core/String.h"
#include "platform/io/File.h"
#include "platform/io/Location.h"

namespace morvanix {

DataFile::DataFile() : status(NoError), file(nullptr), mode(ReadWriteMode) {}

DataFile::DataFile(const IO::Location& location, Int32 openMode, bool create)
	: status(NoError), file(nullptr), mode(openMode)
{
	// The pointer is null until New sets it, so the destructor can delete it even when no file
	// object was made.
	status = IO::File::New(file, location, create ? IO::File::Create : IO::File::Fail);
}

DataFile::DataFile(const String& pathText, Int32 openMode, bool create)
	: DataFile(IO::Location(pathText.CStr()), openMode, create)
{
}

DataFile::~DataFile()
{
	Close();
	delete file;
}

bool DataFile::IsValid() const
{
	if (file == nullptr)
		return false;
	return file->IsOpen() || file->GetStatus() == NoError;
}

bool DataFile::Open(Int32 openMode)
{
	if (file == nullptr)
		return false;
	if (file->IsOpen()) {
		if (openMode == mode)
			return true;
		file->Close();
	}
	status = file->Open(openMode, 2);
	return status == NoError;
}

bool DataFile::Close()
{
	if (IsFileOpen())
		file->Close();
	return true;
}

bool DataFile::IsFileOpen() const
{
	return file != nullptr && file->IsOpen();
}

UInt32 DataFile::GetLength()
{
	if (!Open(ReadWriteMode))
		return 0;
	UInt32 length = 0;
	status = file->GetDataLength(&length);
	return status == NoError ? length : 0;
}

bool DataFile::Read(GSPtr buffer, UInt32& count)
{
	if (!Open(ReadWriteMode))
		return false;
	if (count == 0)
		count = static_cast<UInt32>(MemPtrSize(buffer));
	if (count == 0)
		return true;
	UInt32 read = 0;
	status = file->ReadBin(buffer, count, &read);
	// Set before the status is tested, so the caller learns of a partial read even on failure: if
	// 100 bytes were asked and 40 came, count is 40.
	count = read;
	return status == NoError;
}

bool DataFile::Write(GSConstPtr buffer, UInt32 count)
{
	if (!Open(ReadWriteMode))
		return false;
	if (count == 0)
		count = static_cast<UInt32>(MemPtrSize(buffer));
	if (count == 0)
		return true;
	status = file->WriteBin(buffer, count);
	return status == NoError;
}

bool DataFile::WriteString(const String& text)
{
	// Write takes a count of 0 to mean the size of the pointer block, so an empty text must not
	// reach it.
	if (text.IsEmpty())
		return true;
	return Write(text.CStr(), static_cast<UInt32>(text.ByteLength()));
}

UInt32 DataFile::Skip(UInt64 count)
{
	if (!Open(ReadWriteMode))
		return 0;
	UInt64 skipped = 0;
	status = file->Skip(count, &skipped);
	// The cast drops the high half: a skip of 4294967301 bytes answers 5. A host error shows only
	// in the status.
	return static_cast<UInt32>(skipped);
}

bool DataFile::SetPosition(UInt64 position)
{
	if (!Open(ReadWriteMode))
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

} // namespace morvanix
