// The dialog manager's alert: a modal message box with an icon kind, a title, a large and a small
// text and up to three buttons. Headless: every alert shown is recorded, and the scripted user's
// answer (the number of the button pressed) comes from a queue; with none queued the unanswered
// hook of the dialog manager (DGTest::SetUnansweredHook) is called while the alert shows with
// answer 0, and then (without a hook, or when it returns) the first button is pressed. A queued
// answer naming a button the alert does not show (the first is always there, the others only with
// a text) goes to the refused-answer hook (DGTest::SetRefusedHook) the same way, when one is set.
#pragma once

#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/UniString.h"

// Alert kinds (the icon): error, warning, information.
constexpr Int16 DGErrorAlert = -1;
constexpr Int16 DGWarningAlert = -2;
constexpr Int16 DGInfoAlert = -3;

// Shows the alert and answers the number of the button pressed (1, 2 or 3).
Int16 DGAlert(Int16 kind, const GS::UniString& title, const GS::UniString& largeText, const GS::UniString& smallText,
			  const GS::UniString& button1, const GS::UniString& button2, const GS::UniString& button3);

namespace DGTest {

// One alert as the user saw it (texts in UTF-8) and the button pressed.
struct ShownAlert {
	Int16 kind = 0;
	std::string title;
	std::string largeText;
	std::string smallText;
	std::string buttons[3];
	Int16 answer = 0;
};

// Every alert shown since the last ClearAlerts, in order.
const std::vector<ShownAlert>& ShownAlerts();
void ClearAlerts();
// The next alert is answered with this button (queued answers are used in order).
void QueueAlertAnswer(Int16 button);
// The next alert throws GS::Exception instead of showing (a dialog manager out of resources).
void FailNextAlert();

}  // namespace DGTest
