#include "framework/library/Library.h"

namespace morvanix {

namespace {

Library::CreatorMap* creators = nullptr;

}  // namespace

Library::Library(Project* project, Int32 word) : project_(project), word_(word)
{
}

void Library::Reset()
{
}

String Library::GetTypeName() const
{
	return String("Library");
}

void Library::RegisterCreators()
{
	if (creators == nullptr)
		creators = new CreatorMap;
}

void Library::ReleaseCreators()
{
	delete creators;
	creators = nullptr;
}

const Library::CreatorMap* Library::GetCreators()
{
	return creators;
}

}  // namespace morvanix
