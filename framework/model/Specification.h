// The project's attribute database. For now it holds nothing of the host's; the creators map
// from attribute type to factory is made at framework start and released at its end.
#pragma once

#include <map>

#include "framework/model/Database.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Project;

class Specification : public Database {
public:
	// What makes an attribute wrapper of one host attribute type.
	typedef void* (*Creator)();
	typedef std::map<Int32, Creator> CreatorMap;

	Specification(Project* project, Int32 word);
	~Specification() override = default;
	Specification(const Specification&) = delete;
	Specification& operator=(const Specification&) = delete;

	void Reset() override;
	String GetTypeName() const override;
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
