#include "framework/model/Specification.h"

namespace morvanix {

namespace {

Specification::CreatorMap* creators = nullptr;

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
	if (creators == nullptr)
		creators = new CreatorMap;
}

void Specification::ReleaseCreators()
{
	delete creators;
	creators = nullptr;
}

const Specification::CreatorMap* Specification::GetCreators()
{
	return creators;
}

}  // namespace morvanix
