/*
 * Exposes a command's fields to the XML reader and writer as numbered members, each wrapped in a
 * newly made proxy that points at the field itself. Derived classes extend the numbering: they
 * answer for their own indexes and pass the lower ones to their base. Paths are taken from the
 * preferences and the host at construction, so a command describes the project as it stood then.
 */
#include "addon/Command.h"

#include <cstring>

#include "addon/ZelRovePrefs.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "platform/api/HostApi.h"
#include "platform/api/ProjectInfoRecord.h"
#include "platform/io/Location.h"

namespace zellink {

namespace {

const char CommandIDName[] = "commandID";
const char ZelPathName[] = "zelPath";
const char ModelPathName[] = "modelPath";

// The project file's path text from the host's project query; empty for a project never saved.
morvanix::String ProjectFilePath()
{
	ProjectInfoRecord info{};
	morvanix::String path;
	if (HostApi::Environment(FourCharCode("PROJ"), &info, nullptr) == NoError && info.location != nullptr)
		path = morvanix::String(info.location->GetPathText().c_str());
	// info starts zeroed, so both deletes do nothing if the query fails without filling it.
	delete info.location;
	delete info.sharedLocation;
	return path;
}

}  // namespace

Command::Command(UInt32 commandID) : commandID(commandID) {}

Command::~Command() = default;

UInt32 Command::GetCommandID() const
{
	return commandID;
}

void Command::SetCommandID(UInt32 value)
{
	commandID = value;
}

bool Command::AllowsAttributes() const
{
	return true;
}

UInt32 Command::GetCount() const
{
	return 1;
}

morvanix::Shipping* Command::GetChild(UInt32 index, bool)
{
	if (index == 0)
		return new morvanix::XMLTypeProxy<UInt32>(&commandID, CommandIDName, true);
	return nullptr;
}

morvanix::Shipping* Command::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	// The virtual GetCount and GetChild make this search cover derived members too. For
	// "modelPath" in a path command, the proxies 0 and 1 are made and deleted, and proxy 2 goes to
	// the caller, who then owns it.
	for (UInt32 i = 0; i < GetCount(); ++i) {
		morvanix::Shipping* member = GetChild(i, false);
		const auto* named = dynamic_cast<const morvanix::XMLShipping*>(member);
		if (named != nullptr && std::strcmp(named->GetTag(), name.CStr()) == 0)
			return member;
		delete member;
	}
	return nullptr;
}

void Command::Clear()
{
	commandID = 0;
}

PathCommand::PathCommand(UInt32 commandID) : Command(commandID)
{
	FillPaths();
}

UInt32 PathCommand::GetCount() const
{
	return 3;
}

morvanix::Shipping* PathCommand::GetChild(UInt32 index, bool attributePass)
{
	switch (index) {
	// Without the third argument of the commandID proxy, these two are child elements, not
	// attributes.
	case 1: return new morvanix::XMLTypeProxy<morvanix::String>(&zelPath, ZelPathName);
	case 2: return new morvanix::XMLTypeProxy<morvanix::String>(&modelPath, ModelPathName);
	default: return Command::GetChild(index, attributePass);
	}
}

void PathCommand::Clear()
{
	// commandID keeps its value here, since Command::Clear is not called.
	FillPaths();
}

void PathCommand::FillPaths()
{
	// Emptied first so that no old path survives when there are no preferences.
	zelPath.Clear();
	modelPath.Clear();
	if (const ZelRovePrefs* prefs = FindPrefs())
		zelPath = prefs->specificationPath;
	modelPath = ProjectFilePath();
}

AnnotatedCommand::AnnotatedCommand(UInt32 commandID) : PathCommand(commandID) {}

UInt32 AnnotatedCommand::GetCount() const
{
	return 4;
}

morvanix::Shipping* AnnotatedCommand::GetChild(UInt32 index, bool attributePass)
{
	if (index == 3) {
		morvanix::Shipping* member = new morvanix::XMLAssemblyProxy(&annotation);
		// Index 3 stays occupied without an annotation, so the count remains 4; the disabled proxy
		// keeps the element out.
		if (!hasAnnotation)
			member->SetEnabled(false);
		return member;
	}
	return PathCommand::GetChild(index, attributePass);
}

void AnnotatedCommand::Clear()
{
	PathCommand::Clear();
	// The annotation's old content stays in place; the flag alone decides whether it is sent.
	hasAnnotation = false;
}

const char SelectAnnotationCommand::Tag[] = "selectAnnotation";

SelectAnnotationCommand::SelectAnnotationCommand(UInt32 commandID) : PathCommand(commandID) {}

Command* SelectAnnotationCommand::Clone() const
{
	// The copy takes over the paths as they stand, without running FillPaths again.
	return new SelectAnnotationCommand(*this);
}

const char* SelectAnnotationCommand::GetTag() const
{
	return Tag;
}

}  // namespace zellink
