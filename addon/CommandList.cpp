/*
 * Presents a request to the XML writer as two attributes followed by the commands it owns. A
 * sender appends its commands before publishing the list; the Communicator then reaches them
 * through GetCommand, and the answer through the attached receiver.
 */
#include "addon/CommandList.h"

#include "addon/AnnotationMenu.h"
#include "addon/Command.h"
#include "addon/ResultReceiver.h"
#include "framework/core/events/Callback.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "framework/ui/progress/ProgressWindow.h"

namespace zellink {

const char CommandList::Tag[] = "zozAraraze";

CommandList::CommandList(ResultReceiver* receiver)
	: Event(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode)), parent("ArchiCAD"), version("16")
{
	morvanix::Callback::Attach(*this, receiver);
}

// Defined here because destroying the owned commands needs the full Command type, which the header
// only declares.
CommandList::~CommandList() = default;

const char* CommandList::GetTag() const
{
	return Tag;
}

bool CommandList::AllowsAttributes() const
{
	return true;
}

UInt32 CommandList::GetCount() const
{
	return static_cast<UInt32>(2 + commands.size());
}

morvanix::Shipping* CommandList::GetChild(UInt32 index, bool)
{
	if (index == 0)
		return new morvanix::XMLTypeProxy<morvanix::String>(&parent, "parent", true);
	if (index == 1)
		return new morvanix::XMLTypeProxy<morvanix::String>(&version, "version", true);
	// Indexes 0 and 1 have returned by now, so the unsigned subtraction cannot wrap. With three
	// commands, index 4 gives commands[2] and index 5 gives null.
	if (index - 2 < commands.size())
		return new morvanix::XMLAssemblyProxy(commands[index - 2].get());
	return nullptr;
}

morvanix::Shipping* CommandList::CreateElement(const morvanix::String&, const morvanix::String&)
{
	return nullptr;
}

void CommandList::Append(Command* command)
{
	commands.emplace_back(command);
}

ResultReceiver* CommandList::GetReceiver() const
{
	// Null when the target is not a ResultReceiver.
	return dynamic_cast<ResultReceiver*>(morvanix::Callback(*this).GetTarget());
}

}  // namespace zellink
