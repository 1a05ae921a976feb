/*
 * Keeps the project pointer and word it is given and lets Reset do nothing; the three static
 * creator calls forward to one registry local to this file, so all specifications share a single
 * map.
 */
#include "framework/model/Specification.h"

#include "framework/model/CreatorRegistry.h"

namespace morvanix {

namespace {

CreatorRegistry<Specification::CreatorMap> creators;

}  // namespace

Specification::Specification(Project* project, Int32 word) : project_(project), word_(word)
{
}

void Specification::Reset()
{
}

String Specification::GetTypeName() const
{
	return String("Specification");
}

void Specification::RegisterCreators()
{
	creators.Make();
}

void Specification::ReleaseCreators()
{
	creators.Release();
}

const Specification::CreatorMap* Specification::GetCreators()
{
	return creators.Get();
}

}  // namespace morvanix
