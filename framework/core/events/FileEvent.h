// A host file notification ('HOST', 'FILE'): a file type, the file (owned), a text, a word and a
// byte. File3DEvent also holds one reference to a shared host object.
#pragma once

#include "framework/core/events/HostEvent.h"
#include "framework/core/text/String.h"

namespace morvanix {

class DataFile;

class FileEvent : public HostEvent {
public:
	static constexpr UInt32 Code = FourCharCode("FILE");

	// The event takes the file (null allowed).
	FileEvent(UInt32 hostParameter, Int16 fileType, DataFile* file, const String& text, UInt32 word, UInt8 byte,
			  void* argument = nullptr);
	// A copy has a file object of its own (none when the other has none).
	FileEvent(const FileEvent& other);
	FileEvent& operator=(const FileEvent& other);
	~FileEvent() override;

	virtual Int16 GetFileType() const;
	DataFile* GetFile() const { return file; }
	const String& GetText() const { return text; }
	UInt32 GetWord() const { return word; }
	UInt8 GetByte() const { return byte; }

private:
	Int16 fileType;
	DataFile* file;
	String text;
	UInt32 word;
	UInt8 byte;
};

// A host object shared by reference count, kept in its second 32-bit word; the host frees it.
struct HostCountedObject {
	Int32 header;
	volatile Int32 references;
};

class File3DEvent : public FileEvent {
public:
	// Takes one reference to shared (null allowed).
	File3DEvent(UInt32 hostParameter, Int16 fileType, DataFile* file, const String& text, UInt32 word, UInt8 byte,
				HostCountedObject* shared, void* argument = nullptr);
	File3DEvent(const File3DEvent& other);
	File3DEvent& operator=(const File3DEvent& other);
	~File3DEvent() override;

	HostCountedObject* GetShared() const { return shared; }

private:
	HostCountedObject* shared;
};

}  // namespace morvanix
