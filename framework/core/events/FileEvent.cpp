/*
 * Copies, assigns and destroys file events that own their file object, and keeps the count of the
 * shared host object in step with the 3D events that point to it. The destructor deletes the file,
 * so a copy clones it; sharing the pointer would delete it twice. The shared object is only
 * counted, up on construction and down on destruction.
 */
#include "framework/core/events/FileEvent.h"

#include <memory>

#include "framework/core/files/DataFile.h"
#include "platform/gsroot/Atomic.h"

namespace morvanix {

namespace {

DataFile* CopyOf(const DataFile* file)
{
	return file != nullptr ? new DataFile(*file) : nullptr;
}

void Take(HostCountedObject* shared)
{
	if (shared != nullptr)
		GSAtomicIncrement(&shared->references);
}

void Release(HostCountedObject* shared)
{
	if (shared != nullptr)
		GSAtomicDecrement(&shared->references);
}

}  // namespace

FileEvent::FileEvent(UInt32 hostParameter, Int16 fileType, DataFile* file, const String& text, UInt32 word,
					 UInt8 byte, void* argument)
	: HostEvent(Code, hostParameter, argument), fileType(fileType), file(file), text(text), word(word), byte(byte)
{
}

FileEvent::FileEvent(const FileEvent& other)
	: HostEvent(other), fileType(other.fileType), file(CopyOf(other.file)), text(other.text), word(other.word),
	  byte(other.byte)
{
}

FileEvent& FileEvent::operator=(const FileEvent& other)
{
	if (this != &other) {
		// The clone is made before any member changes. If the text assignment then throws, the
		// guard frees the clone and the old file is still in place.
		std::unique_ptr<DataFile> copy(CopyOf(other.file));
		text = other.text;
		HostEvent::operator=(other);
		fileType = other.fileType;
		word = other.word;
		byte = other.byte;
		delete file;
		file = copy.release();
	}
	return *this;
}

FileEvent::~FileEvent()
{
	delete file;
}

Int16 FileEvent::GetFileType() const
{
	return fileType;
}

File3DEvent::File3DEvent(UInt32 hostParameter, Int16 fileType, DataFile* file, const String& text, UInt32 word,
						 UInt8 byte, HostCountedObject* shared, void* argument)
	: FileEvent(hostParameter, fileType, file, text, word, byte, argument), shared(shared)
{
	Take(shared);
}

File3DEvent::File3DEvent(const File3DEvent& other) : FileEvent(other), shared(other.shared)
{
	Take(shared);
}

File3DEvent& File3DEvent::operator=(const File3DEvent& other)
{
	FileEvent::operator=(other);
	// With equal pointers, self-assignment included, the event already holds its one reference: a
	// count of 2 stays 2. Otherwise the new reference is taken before the old one is dropped.
	if (shared != other.shared) {
		Take(other.shared);
		Release(shared);
		shared = other.shared;
	}
	return *this;
}

File3DEvent::~File3DEvent()
{
	Release(shared);
}

}  // namespace morvanix
