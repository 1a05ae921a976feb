#include "framework/library/Library.h"

#include "framework/model/CreatorRegistry.h"

namespace morvanix {

namespace {

CreatorRegistry<Library::CreatorMap> creators;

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

Int32 Library::FindPartByFileName(const String&, UInt32&)
{
	return 0;
}

void Library::RegisterCreators()
{
	creators.Make();
}

void Library::ReleaseCreators()
{
	creators.Release();
}

const Library::CreatorMap* Library::GetCreators()
{
	return creators.Get();
}

}  // namespace morvanix
