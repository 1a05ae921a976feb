/*
 * Exposes the project's preferences to the XML layer as eight child elements, each a proxy that is
 * given the address of a field in the record itself. The index ties the two directions together:
 * CreateChild turns a name into an index, and GetChild turns the index into the proxy. The
 * annotator's path and its flag have no index and so stay out of the XML.
 */
#include "addon/ZelRovePrefs.h"

#include <cstring>

#include "framework/core/host/Host.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "framework/model/drawings/Project.h"

namespace zellink {

namespace {

// Position matters: entry i names the field that case i of GetChild returns, so 1 is
// specificationPath in both.
const char* const MemberNames[ZelRovePrefs::MemberCount] = {
	"isSpecification",		   "specificationPath",	  "isUpdateSelectedWarned", "isUpdateAllWarned",
	"isReplaceSelectedWarned", "isReplaceAllWarned", "isAcceptSelectedWarned", "isAcceptAllWarned"};

morvanix::Shipping* Flag(bool* value, const char* name)
{
	auto* proxy = new morvanix::XMLTypeProxy<bool>(value, name);
	proxy->SetWordForm(true);
	return proxy;
}

}  // namespace

const char ZelRovePrefs::Tag[] = "zellinkPrefs";

ZelRovePrefs::ZelRovePrefs()
{
	Clear();
}

morvanix::Package* ZelRovePrefs::Clone() const
{
	return new ZelRovePrefs(*this);
}

UInt32 ZelRovePrefs::GetPackageID() const
{
	return PackageID;
}

const char* ZelRovePrefs::GetTag() const
{
	return Tag;
}

bool ZelRovePrefs::AllowsAttributes() const
{
	return false;
}

UInt32 ZelRovePrefs::GetCount() const
{
	return MemberCount;
}

morvanix::Shipping* ZelRovePrefs::GetChild(UInt32 index, bool attributePass)
{
	if (attributePass)
		return nullptr;
	switch (index) {
	case 0: return Flag(&isSpecification, MemberNames[0]);
	case 1: return new morvanix::XMLTypeProxy<morvanix::String>(&specificationPath, MemberNames[1]);
	case 2: return Flag(&isUpdateSelectedWarned, MemberNames[2]);
	case 3: return Flag(&isUpdateAllWarned, MemberNames[3]);
	case 4: return Flag(&isReplaceSelectedWarned, MemberNames[4]);
	case 5: return Flag(&isReplaceAllWarned, MemberNames[5]);
	case 6: return Flag(&isAcceptSelectedWarned, MemberNames[6]);
	case 7: return Flag(&isAcceptAllWarned, MemberNames[7]);
	default: return nullptr;
	}
}

morvanix::Shipping* ZelRovePrefs::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	for (UInt32 i = 0; i < MemberCount; ++i) {
		if (std::strcmp(name.CStr(), MemberNames[i]) == 0)
			return GetChild(i, false);
	}
	// The package's own tag yields a proxy for this same object, not for a new record.
	if (std::strcmp(name.CStr(), Tag) == 0)
		return new morvanix::XMLAssemblyProxy(this);
	return nullptr;
}

void ZelRovePrefs::Clear()
{
	specificationPath.Clear();
	annotatorPath.Clear();
	// The class gives its flags no initial values and the constructor relies on this method, so a
	// flag left out here would start indeterminate.
	isSpecification = false;
	annotatorValid = false;
	isUpdateSelectedWarned = true;
	isUpdateAllWarned = true;
	isReplaceSelectedWarned = true;
	isReplaceAllWarned = true;
	isAcceptSelectedWarned = true;
	isAcceptAllWarned = true;
}

ZelRovePrefs* FindPrefs()
{
	morvanix::Project* project = morvanix::theHost.GetProject();
	if (project == nullptr)
		return nullptr;
	// A package of another type under this ID also gives null.
	return dynamic_cast<ZelRovePrefs*>(project->GetPackage(ZelRovePrefs::PackageID));
}

}  // namespace zellink
