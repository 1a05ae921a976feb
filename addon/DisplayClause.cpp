/*
 * Turns three menu events into requests that show the user something about the selected
 * annotation. Each handler needs a current drawing and a successful EnsureReady, then scans the
 * selection and publishes a CommandList holding one command. Guidance Notes and Manufacturer Info
 * share a template and go out even without a record, while View Clause insists on one. The lists
 * are made without a receiver, so no answer is awaited.
 */
#include "addon/DisplayClause.h"

#include "addon/AnnotationList.h"
#include "addon/AnnotationMenu.h"
#include "addon/CommandList.h"
#include "addon/KeptDrawing.h"
#include "addon/Preconditions.h"
#include "addon/ResourceIds.h"
#include "framework/core/addonbase/Addon.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/ui/dialogs/Alert.h"

namespace zellink {

namespace {

constexpr Int32 ErrorTexts = ResourceIds::ErrorTexts;
constexpr Int32 SelectClauseItem = 5;

void Send(CommandList& request)
{
	// The exchange runs inside Publish, so a request on the caller's stack lives long enough.
	// Without a global add-on nothing is sent.
	if (morvanix::Addon* addon = morvanix::Addon::GetGlobal())
		addon->Publish(request);
}

// Guidance Notes and Manufacturer Info: the command goes with the selection's first record, or
// with the paths alone.
template <typename DisplayCommand>
bool SendWithSelection(UInt32 commandID)
{
	const KeptDrawing kept;
	morvanix::Drawing* current = kept.Get();
	// The event still counts as handled when there is no drawing.
	if (current == nullptr)
		return true;
	morvanix::String annotatorPath;
	morvanix::String specificationPath;
	if (EnsureReady(annotatorPath, specificationPath, false)) {
		// A static flag shared by all annotations, so it is set before Send, during which the
		// command file is written.
		Annotation::writeAcceptance = false;
		CommandList request;
		// The constructor takes the paths, so the command is made only once EnsureReady has
		// succeeded.
		DisplayCommand* command = new DisplayCommand(commandID);
		// The request owns the command from here on; the raw pointer stays good for filling in the
		// annotation while the request lives.
		request.Append(command);
		AnnotationList list;
		list.ScanDrawing(*current, true, nullptr);
		if (!list.IsEmpty()) {
			// With three readable records selected, only the first is sent. With none,
			// hasAnnotation stays false and the command carries just its paths.
			command->annotation = list[0];
			command->hasAnnotation = true;
		}
		Send(request);
		// A selected record that does not read went unsent.
		list.TellUnreadable();
	}
	return true;
}

}  // namespace

// Each tag becomes the element name of its command in the command file, so it must match what the
// annotator reads.
const char DisplayClauseCommand::Tag[] = "displayClause";
const char DisplayGuidanceCommand::Tag[] = "displayGuidance";
const char DisplayManufacturerCommand::Tag[] = "displayManufacturerInfo";

DisplayClauseCommand::DisplayClauseCommand(UInt32 commandID) : AnnotatedCommand(commandID) {}

Command* DisplayClauseCommand::Clone() const
{
	return new DisplayClauseCommand(*this);
}

const char* DisplayClauseCommand::GetTag() const
{
	return Tag;
}

DisplayGuidanceCommand::DisplayGuidanceCommand(UInt32 commandID) : AnnotatedCommand(commandID) {}

Command* DisplayGuidanceCommand::Clone() const
{
	return new DisplayGuidanceCommand(*this);
}

const char* DisplayGuidanceCommand::GetTag() const
{
	return Tag;
}

DisplayManufacturerCommand::DisplayManufacturerCommand(UInt32 commandID) : AnnotatedCommand(commandID) {}

Command* DisplayManufacturerCommand::Clone() const
{
	return new DisplayManufacturerCommand(*this);
}

const char* DisplayManufacturerCommand::GetTag() const
{
	return Tag;
}

// View Clause

void DisplayClause::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	// EventCode selects the menu event to listen for; CommandID, used in Execute, is the id given
	// to the command sent.
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool DisplayClause::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool DisplayClause::Execute(morvanix::Event&)
{
	const KeptDrawing kept;
	morvanix::Drawing* current = kept.Get();
	if (current == nullptr)
		return true;
	morvanix::String annotatorPath;
	morvanix::String specificationPath;
	if (EnsureReady(annotatorPath, specificationPath, false)) {
		Annotation::writeAcceptance = false;
		AnnotationList list;
		// Scanned before any command is made, because an empty result here means there is nothing
		// to send.
		list.ScanDrawing(*current, true, nullptr);
		if (!list.IsEmpty()) {
			CommandList request;
			DisplayClauseCommand* command = new DisplayClauseCommand(CommandID);
			request.Append(command);
			command->annotation = list[0];
			command->hasAnnotation = true;
			Send(request);
			// With one readable and one unreadable record selected, the first is sent and the
			// other is then reported.
			list.TellUnreadable();
		} else if (!list.TellUnreadable()) {
			// Selected records that do not read are a selection all the same.
			morvanix::ErrorAlert(morvanix::String()).Show(morvanix::theHost.LoadString(ErrorTexts, SelectClauseItem));
		}
	}
	return true;
}

// Guidance Notes

void DisplayGuidance::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool DisplayGuidance::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool DisplayGuidance::Execute(morvanix::Event&)
{
	// The Communicator replaces this id with a fresh identity while the exchange runs and puts it
	// back afterwards.
	return SendWithSelection<DisplayGuidanceCommand>(CommandID);
}

// Manufacturer Info

void DisplayManufacturer::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool DisplayManufacturer::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool DisplayManufacturer::Execute(morvanix::Event&)
{
	// Follows the same path as Guidance Notes; only the command type, and with it the tag, and the
	// id differ.
	return SendWithSelection<DisplayManufacturerCommand>(CommandID);
}

}  // namespace zellink
