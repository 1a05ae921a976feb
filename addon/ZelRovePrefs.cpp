#include "addon/ZelRovePrefs.h"

#include "framework/core/xml/XMLTypeProxy.h"

namespace zellink {

const char ZelRovePrefs::Tag[] = "zellinkPrefs";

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
	return 1;
}

morvanix::Shipping* ZelRovePrefs::GetChild(UInt32 index, bool attributePass)
{
	if (index != 0 || attributePass)
		return nullptr;
	return new morvanix::XMLTypeProxy<morvanix::String>(&specificationPath, "specificationPath");
}

morvanix::Shipping* ZelRovePrefs::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	if (name == "specificationPath")
		return GetChild(0, false);
	return nullptr;
}

void ZelRovePrefs::Clear()
{
	specificationPath.Clear();
}

}  // namespace zellink
