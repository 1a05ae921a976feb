// The Zel Rove add-on object: the one morvanix::Addon of this system. For now it builds only its
// preferences package; its tools, menu and palette come later.
#pragma once

#include "framework/core/addonbase/Addon.h"

namespace zellink {

class ZelRoveAddon : public morvanix::Addon {
public:
	static constexpr double Version = 1.12;

	ZelRoveAddon();
	~ZelRoveAddon() override;

	// The internal-error alert (whose own failure is swallowed: it runs inside a catch).
	void ReportError() override;
	// "Zel Rove".
	morvanix::ProductDescription GetProduct() const override;
	// "1.12": the major number, ".", the minor number in two digits.
	morvanix::String GetVersionText() const override;
	UInt32 QueryWord(UInt32 word) const override;
	// The exchange folder: the user's roaming application-data folder and in it the sub-folder
	// named by string list 32525, item 4, made when missing; null when it cannot be had.
	morvanix::Directory* GetDataFolder() const override;

	// "Zel Rove".
	virtual morvanix::String GetName() const;
	// Registers the default preferences as a project package.
	virtual void CreateTools();
};

}  // namespace zellink
