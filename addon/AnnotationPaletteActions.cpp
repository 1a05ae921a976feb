// The palette's four buttons: View, Update, Replace and Ignore.
#include <boost/shared_ptr.hpp>

#include "addon/AnnotationPalette.h"
#include "framework/core/events/Callback.h"
#include "framework/ui/events/InterfaceEvent.h"
#include "framework/ui/events/Message.h"

namespace zellink {

namespace {

// The frame every button shares: the click is its button's, it is answered 0 at once so that the
// palette stays open, and the palette is the panel that sent it. Null when it is not for us.
AnnotationPalette* Answer(morvanix::ActionEvent& event, Int16 button)
{
	if (event.GetItemId() != button)
		return nullptr;
	morvanix::Callback(event).Invoke(0, boost::shared_ptr<morvanix::Message>(new morvanix::ItemMessage(0)));
	return dynamic_cast<AnnotationPalette*>(event.GetPanel());
}

}  // namespace

bool AnnotationPalette::ZoomAnnotation::Handle(morvanix::ActionEvent& event)
{
	if (event.GetItemId() != ViewItem)
		return false;
	Answer(event, ViewItem);
	return true;
}

bool AnnotationPalette::UpdateAnnotation::Handle(morvanix::ActionEvent& event)
{
	if (event.GetItemId() != UpdateItem)
		return false;
	Answer(event, UpdateItem);
	return true;
}

bool AnnotationPalette::ReplaceAnnotation::Handle(morvanix::ActionEvent& event)
{
	if (event.GetItemId() != ReplaceItem)
		return false;
	Answer(event, ReplaceItem);
	return true;
}

bool AnnotationPalette::IgnoreAnnotation::Handle(morvanix::ActionEvent& event)
{
	if (event.GetItemId() != IgnoreItem)
		return false;
	Answer(event, IgnoreItem);
	return true;
}

}  // namespace zellink
