// The add-on's preferences for one project: the package 'DAVA' ("zellinkPrefs") of the project's
// package store. For now it holds the path of the project's specification file.
#pragma once

#include "framework/core/packages/Package.h"
#include "framework/core/text/String.h"

namespace zellink {

class ZelRovePrefs : public morvanix::Package {
public:
	static constexpr UInt32 PackageID = FourCharCode("DAVA");
	static const char Tag[];  // "zellinkPrefs"

	morvanix::Package* Clone() const override;
	UInt32 GetPackageID() const override;
	const char* GetTag() const override;
	bool AllowsAttributes() const override;
	// Members, each a child element: 0 "specificationPath".
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String& prefix) override;
	// The path empties.
	void Clear() override;

	morvanix::String specificationPath;
};

}  // namespace zellink
