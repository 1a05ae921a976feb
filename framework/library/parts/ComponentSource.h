// One library part in memory: the host's library-part record (with its own copy of the part's
// file location) and the link naming the part. Parts without parameters use the plain sources
// below; parts with parameters and scripts derive from ParametricSource.
#pragma once

#include "framework/model/elements/ComponentRove.h"
#include "platform/api/LibPartRecords.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class DataFile;
class File;
class String;

class ComponentSource : public GS::HostAllocated {
public:
	// A part not read from the host: a cleared record with the link's type and index, marked.
	explicit ComponentSource(const ComponentRove& link);
	// A copy of the record, its location copied when set.
	ComponentSource(const HostLibPartRecord& record, const ComponentRove& link);
	ComponentSource(const ComponentSource& other);
	ComponentSource& operator=(const ComponentSource&) = delete;
	virtual ~ComponentSource();
	virtual ComponentSource* Clone() const = 0;

	virtual Int32 GetIndex() const;
	virtual String GetUniqueId() const;
	virtual String GetSecondId() const;
	virtual const HostLibPartRecord& GetRecord() const;

	String GetName() const;
	String GetFileName() const;
	// The name cut before its last dot; whole without one.
	String GetNameWithoutExtension() const;
	// Each keeps what fits its field (255 wide characters, 127 bytes for ids).
	void SetName(const String& name);
	void SetFileName(const String& name);
	void SetUniqueId(const String& id);
	void SetSecondId(const String& id);
	const ComponentRove& GetRove() const { return link_; }
	// A link to another part (index or library) first lets the source read what it holds of the
	// part it names now (Relinking).
	void SetRove(const ComponentRove& link);
	bool IsFlag1() const { return record_.flag1 != 0; }
	bool IsFlag2() const { return record_.flag2 != 0; }
	void SetFlag1(bool on) { record_.flag1 = on ? 1 : 0; }
	void SetFlag2(bool on) { record_.flag2 = on ? 1 : 0; }
	Int16 GetKind() const { return record_.kind; }
	void SetKind(Int16 kind) { record_.kind = kind; }
	// Asks the host whether the part derives from the subtype of that id; false on any error.
	bool IsSubtypeOf(const String& id) const;
	// Read from the host, with a valid link that names a library.
	bool IsStored() const;
	// The file's location (kept only when set); both names become the file's name.
	void SetFile(const File& file);
	// A file over the part's location (mode 3), the caller's; null without one.
	DataFile* GetFile() const;

	// Record texts: read within their field (terminated or not), written cut to whole characters.
	static String ReadWide(const char16_t* field, std::size_t size);
	static void WriteWide(const String& text, char16_t* field, std::size_t size);
	static String ReadBytes(const char* field, std::size_t size);

	// Copies the other's location into the record, dropping an unset one (null stays null).
	static IO::Location* CopyLocation(const IO::Location* location);

protected:
	// Called before the link moves to another part: the last moment the source can read its own
	// part. Nothing in the base.
	virtual void Relinking() {}

	HostLibPartRecord record_;
	ComponentRove link_;
};

// A macro part: no parameters used.
class MacroSource : public ComponentSource {
public:
	using ComponentSource::ComponentSource;
	MacroSource(const MacroSource& other) = default;
	~MacroSource() override = default;
	ComponentSource* Clone() const override { return new MacroSource(*this); }
};

// A picture part.
class PictureSource : public ComponentSource {
public:
	using ComponentSource::ComponentSource;
	PictureSource(const PictureSource& other) = default;
	~PictureSource() override = default;
	ComponentSource* Clone() const override { return new PictureSource(*this); }
};

}  // namespace morvanix
