/*
 * Fills in missing titles and button texts from the framework's string list and passes the result
 * to the host's alert call. The derived constructors settle the title once, and each Show variant
 * then chooses the buttons and goes through ShowAlert, which alone talks to the host.
 */
#include "framework/ui/dialogs/Alert.h"

#include "framework/core/host/Host.h"
#include "platform/dg/Alert.h"

namespace morvanix {

Alert::Alert(Int16 kind, const String& title) : kind(kind), title(title)
{
}

Alert::~Alert() = default;

void Alert::DefaultTitle(Int32 item)
{
	if (title.IsEmpty())
		title = theHost.LoadString(FrameworkTexts, item);
}

String Alert::OrFrameworkText(const String& text, Int32 item)
{
	return text.IsEmpty() ? theHost.LoadString(FrameworkTexts, item) : text;
}

Int16 Alert::ShowAlert(Int16 alertKind, const String& text, const String& first, const String& second,
					   const String& third) const
{
	// The empty fourth argument is the small text. The host's button number goes back unchanged,
	// and the callers decide whether to pass it on.
	return DGAlert(alertKind, title.ToUniString(), text.ToUniString(), GS::UniString(), first.ToUniString(),
				   second.ToUniString(), third.ToUniString());
}

Int16 Alert::Show(const String& text)
{
	// The single button is the literal, not the string-list item: a localised "OK" list item does
	// not reach these alerts.
	ShowAlert(kind, text, String("OK"), String(), String());
	return 0;
}

WarnAlert::WarnAlert(const String& title) : Alert(DGWarningAlert, title)
{
	DefaultTitle(WarningItem);
}

ErrorAlert::ErrorAlert(const String& title) : Alert(DGErrorAlert, title)
{
	DefaultTitle(ErrorItem);
}

ConfirmAlert::ConfirmAlert(const String& title) : Alert(DGWarningAlert, title)
{
	DefaultTitle(ConfirmationItem);
}

Int16 ConfirmAlert::Show(const String& text, const String& confirmText, const String& cancelText)
{
	return ShowAlert(GetKind(), text, OrFrameworkText(confirmText, OKItem), OrFrameworkText(cancelText, CancelItem),
					 String());
}

NotifyAlert::NotifyAlert(const String& title) : Alert(DGInfoAlert, title)
{
	DefaultTitle(NotificationItem);
}

CustomAlert::CustomAlert(const String& title, const String& first, const String& second, const String& third)
	: Alert(DGWarningAlert, title), first(first), second(second), third(third)
{
}

// Only the first text has a fallback: with "", "Skip" and "" the buttons sent are the framework's
// OK text, "Skip" and an empty third.
Int16 CustomAlert::Show(const String& text)
{
	return ShowAlert(DGWarningAlert, text, OrFrameworkText(first, OKItem), second, third);
}

}  // namespace morvanix
