// The host's loaded library: finds library parts by name, makes the source object of a part's
// kind through the creator registries (keyed by the host's part type code), classifies parts by
// the host's standard subtypes, and walks the parts forward or backward through a filter.
#pragma once

#include <map>
#include <vector>

#include "framework/core/files/FileNamePattern.h"
#include "framework/core/text/String.h"
#include "framework/model/attributes/Database.h"
#include "framework/model/elements/ComponentRove.h"
#include "platform/gsroot/GSTypes.h"

struct HostLibPartRecord;

namespace morvanix {

class ComponentSource;
class Directory;
class File;
class FileList;
class ParametricSource;
class Project;

class Library : public Database {
public:
	// What makes the source of one part kind from a host record and its link; null for none.
	typedef ComponentSource* (*Creator)(const HostLibPartRecord& record, const ComponentRove& link);
	// Type code to creators, asked in registration order.
	typedef std::multimap<UInt32, Creator> CreatorList;

	// Why StorePart refused a source (its last result), besides the host's own codes: a source
	// without parameters and sections; one whose part could not be read whole, with no host code
	// to tell why; parameters that no parameter section can keep (a value the records cannot hold,
	// or two names that the records' name field makes one).
	static constexpr GSErrCode NotParametricError = static_cast<GSErrCode>(0x8106F201u);
	static constexpr GSErrCode PartNotReadError = static_cast<GSErrCode>(0x8106F202u);
	static constexpr GSErrCode ParametersNotKeptError = static_cast<GSErrCode>(0x8106F203u);
	// A source of a part the library holds whose record fields (names, file name, ids, kind, flags)
	// differ from the part's: the host keeps a part's record when its sections are replaced.
	static constexpr GSErrCode RecordNotKeptError = static_cast<GSErrCode>(0x8106F204u);

	// Which parts a walk or a lookup accepts: a name pattern and a type code (0: any).
	class Filter {
	public:
		Filter(const String& pattern, UInt32 typeID, bool reuseCount, bool flag2);
		Filter(const Filter& other) = default;
		virtual ~Filter() = default;
		virtual Filter* Clone() const { return new Filter(*this); }
		// True in the base; a subclass may refuse a made source.
		virtual bool Accept(const ComponentSource& source) const;

		bool Matches(const String& name) const;
		UInt32 GetTypeID() const { return typeID_; }
		bool ReusesCount() const { return reuseCount_; }
		bool GetFlag2() const { return flag2_; }
		Int32 GetStoredCount() const { return storedCount_; }
		void SetStoredCount(Int32 count) { storedCount_ = count; }

	private:
		FileNamePattern pattern_;
		UInt32 typeID_;
		bool reuseCount_;
		bool flag2_;
		Int32 storedCount_ = 0;
	};

	// Walks the parts a filter accepts, owning the current source and its own filter.
	class iterator {
	public:
		// From index 0 forward (or from the part count backward when backward is set).
		iterator(Library& library, const Filter& filter, bool writeBack, bool backward = false);
		iterator(const iterator&) = delete;
		iterator& operator=(const iterator&) = delete;
		~iterator();

		ComponentSource* Get() const { return current_; }
		bool AtEnd() const { return current_ == nullptr; }
		// The next (or previous) accepted part.
		iterator& operator++();
		// Drops the current source, storing it first when the walk writes back; false when that
		// store was refused.
		bool ReleaseCurrent();
		// The last result of the first write-back the walk's library refused (NoError when none
		// was): later steps do not hide it.
		GSErrCode GetWriteBackError() const { return writeBackError_; }
		// How many write-backs were refused.
		UInt32 GetRefusedCount() const { return refused_; }

	private:
		Library& library_;
		Filter* filter_;
		ComponentSource* current_ = nullptr;
		ComponentRove at_;
		bool writeBack_;
		bool backward_;
		GSErrCode writeBackError_ = NoError;
		UInt32 refused_ = 0;
	};

	Library(Project* project, Int32 word);
	~Library() override;
	Library(const Library&) = delete;
	Library& operator=(const Library&) = delete;

	void Reset() override;
	String GetTypeName() const override;
	// A new source of the linked part (the caller's), null when none is made.
	virtual ComponentSource* GetSource(const ComponentRove& link);
	// The index of the part of that name (0 when none): as document name of the type, of any type,
	// then as file name + ".gsm". The type becomes the part's classified type.
	virtual Int32 FindPartByFileName(const String& key, UInt32& typeID);
	virtual void ClassifyById(const char* id, UInt32& typeID);
	virtual void ClassifyById(const String& id, UInt32& typeID);
	// As above; the word rides in the classified record beside the id.
	virtual void ClassifyById(const char* id, UInt32& typeID, Int32 word);
	virtual void ClassifyById(const String& id, UInt32& typeID, Int32 word);
	virtual Int32 GetPartCount(UInt32 typeID = 0);
	virtual Int32 GetLastResult() const { return lastResult_; }
	virtual Int32 SetLastResult(Int32 result) { return lastResult_ = result; }
	// The next (or previous) part after the link's index that yields a source, or null.
	virtual ComponentSource* Step(const ComponentRove& link, bool forward, Filter* filter);
	// A new source of the linked part when the filter (may be null) accepts it.
	virtual ComponentSource* MakeSource(const ComponentRove& link, Filter* filter);
	bool Exists(const ComponentRove& link);
	// Writes a parametric source into the library: a new part (index 0 or another library's
	// link; the source then links to it) or this library's part, section by section, its
	// parameters (with A, B and the details record) always when it holds any or the part had any,
	// and the sections it removed written empty. False, with the reason as the last result, for
	// any other source, for one the part keeps less of than it holds (a part it could not read
	// whole, parameters no section keeps, record fields an update cannot change), and at the first
	// host failure. A refused source is left as the caller had it.
	virtual bool StorePart(ComponentSource& source);
	// A new source of the library-part file, registered with the host under the type code (the
	// word kept in its record); null for a file that is not open or a host failure.
	ComponentSource* CreateSourceAt(UInt32 typeID, const File& file, Int32 word);

	// The loaded libraries, last of the host's first (asked once until Reset); the library keeps it.
	// whole (when given) is false when the host's answer failed or its count passed its records:
	// the list then holds what could be read.
	const FileList& GetFolders(bool* whole = nullptr);
	// A new copy of the folder the host marks, the caller's; null when none is marked.
	Directory* GetMarkedFolder();
	// True when a library folder holds the file.
	bool ContainsFolder(const File& file);
	// Hands the host its own library list back so that it loads it again; false when the list
	// cannot be had or the host refuses it.
	bool ReloadLibraries();
	// Makes these folders the loaded libraries; true when the host takes them.
	bool SetLibraries(const FileList& folders);
	// Adds one library folder; false for a folder that is not open or a host refusal.
	bool AddLibrary(const File& folder);
	// The host's text for a code (empty when it has none).
	static String GetHostText(Int16 code);

	// The part's default parameters (a new handle the caller frees; null when the part has none,
	// the link no index, the host fails or count is null) and its default sizes A and B, each
	// written when its out is given.
	static GSHandle FindPartBounds(const ComponentRove& part, Int32* count, double* a, double* b);
	Project* GetProject() const { return project_; }

	// The first standard subtype the part derives from (door before window), else the default.
	static UInt32 ClassifyPart(const char* id, UInt32 defaultType);

	// The registries: the default one filled at framework start, the additional one made by the
	// first RegisterCreator and asked first; both released at framework end.
	static void RegisterCreators();
	static void ReleaseCreators();
	static void RegisterCreator(UInt32 typeID, Creator creator);
	static const CreatorList* GetCreators();

private:
	// One section to write: its code and content; a parameter handle made for it is ours.
	struct PendingSection {
		UInt32 code;
		GSHandle handle;
		bool made;
	};
	// The sections to write in code order, those without content left out; false (the reason as
	// the last result) when the parameters cannot be made into a handle. Made handles are in the
	// list even then.
	bool CollectSections(ParametricSource& source, std::vector<PendingSection>& sections);
	// Writes them (new part when index is 0; the part's sizes go with its parameters); false at
	// the first failure.
	bool WriteSections(const std::vector<PendingSection>& sections, const HostLibPartRecord& record, Int32 index,
					   double a, double b, const void* details);
	ComponentSource* Create(HostLibPartRecord& record, ComponentRove& link);

	Project* project_;
	FileList* folders_ = nullptr;
	Int32 markedPosition_ = -1;
	Int32 word_;
	Int32 lastResult_ = 0;
	// Whether the cached folder list holds every record the host counted.
	bool foldersWhole_ = false;
};

}  // namespace morvanix
