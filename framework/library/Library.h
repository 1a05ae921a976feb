// The host's library-part database. For now it holds nothing of the host's; the creators map from
// library-part type code to creator is made at framework start and released at its end.
#pragma once

#include <map>

#include "framework/model/attributes/Database.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class ComponentRove;
class ComponentSource;
class Project;

class Library : public Database {
public:
	// What makes a wrapper of one library-part type.
	typedef void* (*Creator)();
	typedef std::map<UInt32, Creator> CreatorMap;

	Library(Project* project, Int32 word);
	~Library() override = default;
	Library(const Library&) = delete;
	Library& operator=(const Library&) = delete;

	void Reset() override;
	String GetTypeName() const override;
	// A new source of the part of the link (the caller owns it); none while the library keeps no
	// part sources of its own.
	virtual ComponentSource* GetSource(const ComponentRove& link);
	// The index of the library part of that key, 0 when none; may replace the type code. The
	// loaded library's part sources come later: for now the host finds the part by its name.
	virtual Int32 FindPartByFileName(const String& key, UInt32& typeID);
	// The part's default parameters (a new handle the caller frees; null when the part has none,
	// the link no index, the host fails or count is null) and its default sizes A and B, each
	// written when its out is given.
	static GSHandle FindPartBounds(const ComponentRove& part, Int32* count, double* a, double* b);
	Project* GetProject() const { return project_; }

	// The static creators map: made once at framework start, released at its end.
	static void RegisterCreators();
	static void ReleaseCreators();
	static const CreatorMap* GetCreators();

private:
	Project* project_;
	Int32 word_;
};

}  // namespace morvanix
