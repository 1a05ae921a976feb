/*
 * One subscribed event opens the dialog: Dispatch hands it to Execute, which shows the dialog
 * modally, and Init adds the version number to the text of one item.
 */
#include "addon/AboutDialog.h"

#include "addon/AnnotationMenu.h"
#include "addon/ZelRoveAddon.h"
#include "framework/model/text/TextConvert.h"
#include "framework/ui/dialogs/StaticText.h"

namespace zellink {

AboutDialog::AboutDialog() : morvanix::Dialog(ResourceId, true, false, false) {}

void AboutDialog::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool AboutDialog::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool AboutDialog::Execute(morvanix::Event&)
{
	return Show(true) == 1;
}

void AboutDialog::Init()
{
	morvanix::Dialog::Init();
	morvanix::StaticText* version = new morvanix::StaticText(morvanix::ControlRove(VersionItem, this));
	morvanix::String number;
	morvanix::TextConvert::ToText(ZelRoveAddon::Version, number);
	// The text already in the item stays as the prefix, so its wording lives in the resource.
	version->SetText(version->GetText() + number);
}

}  // namespace zellink
