// A request to the annotator: at once the event ('VARU', 'RIRI') that a tool publishes on the
// add-on and the root "zozAraraze" of the command file, holding one command a child element. Its
// event argument is the ResultReceiver that is to get the answer, none when no answer is wanted.
#pragma once

#include <memory>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "framework/core/events/Event.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLShipping.h"

namespace morvanix {
class ProgressWindow;
}

namespace zellink {

class Command;
class ResultReceiver;

class CommandList : public morvanix::Event, public morvanix::XMLArray {
public:
	static constexpr UInt32 EventCode = FourCharCode("RIRI");
	static const char Tag[];  // "zozAraraze"

	// The receiver (not owned) becomes the event argument; null: no answer wanted.
	explicit CommandList(ResultReceiver* receiver = nullptr);
	~CommandList() override;
	CommandList(const CommandList&) = delete;
	CommandList& operator=(const CommandList&) = delete;

	const char* GetTag() const override;
	bool AllowsAttributes() const override;
	// 2 + the commands: "parent", "version" (attributes), then each command.
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	// A command list reads no element.
	morvanix::Shipping* CreateElement(const morvanix::String& name, const morvanix::String& prefix) override;

	// The list takes the command.
	void Append(Command* command);
	std::size_t GetCommandCount() const { return commands.size(); }
	Command* GetCommand(std::size_t index) const { return commands[index].get(); }
	ResultReceiver* GetReceiver() const;

	morvanix::String parent;   // "ArchiCAD"
	morvanix::String version;  // "16"
	// A window the sender has open already: the communicator shows its wait there.
	boost::shared_ptr<morvanix::ProgressWindow> progress;

private:
	std::vector<std::unique_ptr<Command>> commands;
};

}  // namespace zellink
