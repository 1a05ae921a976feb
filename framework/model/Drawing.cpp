#include "framework/model/Drawing.h"

#include "framework/model/CreatorRegistry.h"
#include "framework/model/Project.h"

namespace morvanix {

namespace {

CreatorRegistry<Drawing::CreatorMap> creators;

}  // namespace

Drawing::Drawing(Project* project, Int32 databaseType, Int16 index, Int32 id)
	: project_(project), databaseType_(databaseType)
{
	databaseId_.index = index;
	databaseId_.id = id;
}

Drawing::~Drawing() = default;

void Drawing::Reset()
{
}

String Drawing::GetTypeName() const
{
	return String("Drawing");
}

Library* Drawing::GetLibrary() const
{
	return project_ != nullptr ? project_->GetLibrary() : nullptr;
}

Specification* Drawing::GetSpecification() const
{
	return project_ != nullptr ? project_->GetSpecification() : nullptr;
}

bool Drawing::MakeCurrent()
{
	return project_ != nullptr && project_->SetCurrentDatabase(AsDrawing());
}

void Drawing::RegisterCoreCreators()
{
	creators.Make();
}

void Drawing::ReleaseCreators()
{
	creators.Release();
}

const Drawing::CreatorMap* Drawing::GetCreators()
{
	return creators.Get();
}

}  // namespace morvanix
