/*
 * Finds library parts and their default parameters through the host, turning host errors into 0 or
 * null. The creators map is shared by the whole program and kept apart from any Library object, so
 * it must be registered before use and released at the end.
 */
#include "framework/library/Library.h"

#include "framework/library/ParameterList.h"

#include "framework/model/elements/ComponentRove.h"
#include "framework/model/elements/CreatorRegistry.h"
#include "platform/api/HostApi.h"
#include "platform/gsroot/BM.h"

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

Int32 Library::FindPartByFileName(const String& key, UInt32& typeID)
{
	if (key.IsEmpty())
		return 0;
	Int32 index = 0;
	UInt32 found = 0;
	if (HostApi::SearchLibPart(key.CStr(), &index, &found) != NoError)
		return 0;
	// The caller's type code is replaced only after a successful search; on failure it keeps its
	// value.
	typeID = found;
	return index;
}

GSHandle Library::FindPartBounds(const ComponentRove& part, Int32* count, double* a, double* b)
{
	if (count == nullptr)
		return nullptr;
	GSHandle parameters = nullptr;
	double ownA = 0.0;
	double ownB = 0.0;
	const GSErrCode error = HostApi::GetLibPartParams(part.GetIndex(), &ownA, &ownB, count, &parameters);
	// The sizes are written before the error is looked at, so callers must judge success by the
	// returned handle.
	if (a != nullptr)
		*a = ownA;
	if (b != nullptr)
		*b = ownB;
	if (error != NoError) {
		// A failing host may have made the handle all the same.
		ParameterList::DisposeHostHandle(parameters);
		return nullptr;
	}
	return parameters;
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
