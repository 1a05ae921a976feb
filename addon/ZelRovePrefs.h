// The add-on's preferences for one project: the package 'DAVA' ("zellinkPrefs") of the project's
// package store. The specification's path and whether its file is there, and the six "warned"
// flags of the palette's questions, are saved with the project; the annotator's path and whether
// its file is there live only while the add-on runs.
#pragma once

#include "framework/core/packages/Package.h"
#include "framework/core/text/String.h"

namespace zellink {

class ZelRovePrefs : public morvanix::Package {
public:
	static constexpr UInt32 PackageID = FourCharCode("DAVA");
	static const char Tag[];  // "zellinkPrefs"
	static constexpr UInt32 MemberCount = 8;

	// Paths empty, both validity flags clear, the six warned flags set; the time stamp is now.
	ZelRovePrefs();
	ZelRovePrefs(const ZelRovePrefs& other) = default;
	ZelRovePrefs& operator=(const ZelRovePrefs& other) = default;

	// A copy of every field, the run-time ones included.
	morvanix::Package* Clone() const override;
	UInt32 GetPackageID() const override;
	const char* GetTag() const override;
	bool AllowsAttributes() const override;
	UInt32 GetCount() const override;
	// Members, each a child element, booleans as "true"/"false": 0 "isSpecification",
	// 1 "specificationPath", 2 "isUpdateSelectedWarned", 3 "isUpdateAllWarned",
	// 4 "isReplaceSelectedWarned", 5 "isReplaceAllWarned", 6 "isAcceptSelectedWarned",
	// 7 "isAcceptAllWarned".
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	// One of the eight names, or the package's own tag for the whole record; null for any other.
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String& prefix) override;
	// Back to the defaults, the run-time fields too.
	void Clear() override;

	morvanix::String specificationPath;
	morvanix::String annotatorPath;  // run time only
	bool isSpecification;
	bool annotatorValid;  // run time only
	bool isUpdateSelectedWarned;
	bool isUpdateAllWarned;
	bool isReplaceSelectedWarned;
	bool isReplaceAllWarned;
	bool isAcceptSelectedWarned;
	bool isAcceptAllWarned;
};

// The current project's preferences; null when there is no project or no such package.
ZelRovePrefs* FindPrefs();

}  // namespace zellink
