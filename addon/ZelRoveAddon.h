// The Zel Rove add-on object: the one morvanix::Addon of this system. It owns its parts (the
// menu, and the tools, dialogs and palette as they come) in its tool list, and every part is a
// subscriber of it.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/addonbase/Addon.h"

namespace morvanix {
class Subscriber;
}

namespace zellink {

class ZelRoveAddon : public morvanix::Addon {
public:
	static constexpr double Version = 1.12;

	// The add-on's parts in the order they were made. The list owns them: destroying it deletes
	// every entry, first to last.
	class ToolList {
	public:
		ToolList() = default;
		~ToolList();
		ToolList(const ToolList&) = delete;
		ToolList& operator=(const ToolList&) = delete;

		// Takes the part; GS::OutOfMemoryException (the part deleted) when there is no room.
		void Append(std::unique_ptr<morvanix::Subscriber> part);
		std::size_t GetCount() const { return entries.size(); }
		morvanix::Subscriber* operator[](std::size_t index) const { return entries[index]; }

	private:
		std::vector<morvanix::Subscriber*> entries;
	};

	ZelRoveAddon();
	// The tool list and every part in it go before the base.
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
	// Registers the element factories; makes the parts and lists them in their
	// fixed order (the menu, the communicator, the select-specification tool, the annotation
	// palette last); registers the
	// default preferences as a project package; subscribes every listed part, in list order.
	virtual void CreateTools();

	const ToolList& GetToolList() const { return toolList; }

private:
	ToolList toolList;
};

}  // namespace zellink
