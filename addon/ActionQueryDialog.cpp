/*
 * The dialog fills its controls in Init and copies the box's state into dontAsk in OnAccept, so
 * that the answer can still be read after OnClose has dropped the control pointer.
 */
#include "addon/ActionQueryDialog.h"

#include "addon/ResourceIds.h"
#include "framework/core/host/Host.h"
#include "framework/ui/dialogs/CheckboxControl.h"
#include "framework/ui/dialogs/StaticText.h"

namespace zellink {

namespace {

constexpr Int32 QuestionTexts = ResourceIds::QuestionTexts;

}  // namespace

ActionQueryDialog::ActionQueryDialog(UInt16 kind) : morvanix::Dialog(ResourceId, true, true, false), kind(kind)
{
}

ActionQueryDialog::~ActionQueryDialog() = default;

void ActionQueryDialog::Init()
{
	morvanix::StaticText* message = new morvanix::StaticText(morvanix::ControlRove(MessageItem, this));
	checkBox = new morvanix::CheckboxControl(morvanix::ControlRove(DontAskItem, this));
	message->SetText(morvanix::theHost.LoadString(QuestionTexts, kind));
	checkBox->SetValue(false, 0, 0);
}

void ActionQueryDialog::OnAccept(morvanix::Event&)
{
	// Only this line sets dontAsk, so it stays false when the dialog ends without OnAccept.
	dontAsk = checkBox != nullptr && checkBox->GetValue(0, 0);
}

void ActionQueryDialog::OnClose()
{
	checkBox = nullptr;
}

}  // namespace zellink
