#include "addon/AnnotationReport.h"

#include <memory>

#include "addon/MemberByTag.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/host/Host.h"
#include "framework/core/xml/XMLArrayProxy.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "framework/model/drawings/Project.h"

namespace zellink {

const char AnnotatedModel::Tag[] = "model";
const char AnnotationReport::Tag[] = "zelReport";
const char AnnotationReport::Extension[] = "zaderi";

const char* AnnotatedModel::GetTag() const
{
	return Tag;
}

UInt32 AnnotatedModel::GetCount() const
{
	return 2;
}

morvanix::Shipping* AnnotatedModel::GetChild(UInt32 index, bool)
{
	switch (index) {
	case 0: return new morvanix::XMLTypeProxy<morvanix::String>(&modelPath, "modelPath");
	case 1: return new morvanix::XMLArrayProxy(&annotations);
	default: return nullptr;
	}
}

morvanix::Shipping* AnnotatedModel::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	return MemberByTag(*this, name);
}

void AnnotatedModel::Clear()
{
	modelPath.Clear();
	annotations.Clear();
}

bool AnnotatedModel::Fill(morvanix::ProgressWindow* progress)
{
	modelPath.Clear();
	morvanix::Project* project = morvanix::theHost.GetProject();
	if (project == nullptr)
		return false;
	std::unique_ptr<morvanix::DataFile> file(project->GetProjectFile());
	if (!file)
		return false;
	modelPath = file->GetPathText();
	file.reset();
	annotations.Gather(progress);
	return true;
}

const char* AnnotationReport::GetTag() const
{
	return Tag;
}

UInt32 AnnotationReport::GetCount() const
{
	return 2;
}

morvanix::Shipping* AnnotationReport::GetChild(UInt32 index, bool)
{
	switch (index) {
	case 0: return new morvanix::XMLTypeProxy<morvanix::String>(&zelPath, "zelPath");
	case 1: return new morvanix::XMLAssemblyProxy(&model);
	default: return nullptr;
	}
}

morvanix::Shipping* AnnotationReport::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	return MemberByTag(*this, name);
}

void AnnotationReport::Clear()
{
	zelPath.Clear();
	model.Clear();
}

bool AnnotationReport::Fill(morvanix::ProgressWindow* progress)
{
	zelPath.Clear();
	const ZelRovePrefs* prefs = FindPrefs();
	if (prefs == nullptr)
		return false;
	zelPath = prefs->specificationPath;
	return model.Fill(progress);
}

}  // namespace zellink
