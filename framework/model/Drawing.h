// One drawing database of the host project: the floor plan, the 3D model, or a drawing of another
// kind, known by its database type and its id (16-bit index, 32-bit id; both 0 for the plan and
// the model). Drawings belong to their project.
#pragma once

#include <map>

#include "framework/model/Database.h"
#include "platform/gsroot/GSTypes.h"

namespace GS {
class Guid;
}

namespace morvanix {

struct element_id;
class Library;
class Project;
class Specification;

struct DatabaseId {
	Int16 index = 0;
	Int32 id = 0;
	bool operator==(const DatabaseId& other) const { return index == other.index && id == other.id; }
	bool operator!=(const DatabaseId& other) const { return !(*this == other); }
};

class Drawing : public Database {
public:
	// What makes an element wrapper of one host element type.
	typedef void* (*Creator)();
	typedef std::map<Int32, Creator> CreatorMap;

	Drawing(Project* project, Int32 databaseType, Int16 index, Int32 id);
	~Drawing() override;
	Drawing(const Drawing&) = delete;
	Drawing& operator=(const Drawing&) = delete;

	void Reset() override;
	String GetTypeName() const override;

	virtual Int32 GetDatabaseType() const { return databaseType_; }
	virtual DatabaseId GetDatabaseId() const { return databaseId_; }
	virtual Int32 GetLastError() const { return lastError_; }
	virtual void SetLastError(Int32 error) { lastError_ = error; }
	virtual Library* GetLibrary() const;
	virtual Specification* GetSpecification() const;
	virtual Drawing* AsDrawing() { return this; }

	Project* GetProject() const { return project_; }
	// Makes this the host's current database through the project; false when that fails.
	bool MakeCurrent();

	// The index of the element of that GUID here ('GIDH'), its type (variation 0) and variation
	// word into the out arguments; 0, the arguments untouched, when the host fails or knows none.
	virtual Int32 GetElementIds(const GS::Guid& guid, element_id& type, UInt32& word);
	// The GUID of the element of that type and index here; the null GUID when this cannot be made
	// current or the host fails (its answer goes to the last error).
	GS::Guid GetGuidOf(element_id type, Int32 index);

	// The static map from host element type to factory: made at framework start, released at its
	// end.
	static void RegisterCoreCreators();
	static void ReleaseCreators();
	static const CreatorMap* GetCreators();

private:
	Project* project_;
	Int32 databaseType_;
	DatabaseId databaseId_;
	Int32 lastError_ = 0;
};

}  // namespace morvanix
