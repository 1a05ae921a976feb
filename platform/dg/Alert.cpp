/*
 * Plays message boxes without a screen. DGAlert turns its texts into a record, takes the next
 * scripted answer from the queue and appends the record to the list that ShownAlerts hands out.
 * The DGTest functions work on the same state, so answers must be queued before the alert is
 * raised.
 */
#include "platform/dg/Alert.h"

#include <deque>
#include <string>

#include "platform/dg/DialogManager.h"
#include "platform/gsroot/GSException.h"

namespace {

struct AlertState {
	std::vector<DGTest::ShownAlert> shown;
	std::deque<Int16> answers;
	bool failNext = false;
};

AlertState& State()
{
	static AlertState state;
	return state;
}

std::string Quoted(const std::string& text)
{
	std::string out = "\"";
	for (const char c : text) {
		if (c == '"' || c == '\\')
			out += '\\';
		out += c;
	}
	return out + "\"";
}

}  // namespace

Int16 DGAlert(Int16 kind, const GS::UniString& title, const GS::UniString& largeText, const GS::UniString& smallText,
			  const GS::UniString& button1, const GS::UniString& button2, const GS::UniString& button3)
{
	AlertState& state = State();
	if (state.failNext) {
		// Cleared before the throw, so one request fails one alert; nothing is recorded and the
		// queued answers stay.
		state.failNext = false;
		throw GS::Exception("the alert could not be shown");
	}
	DGTest::ShownAlert alert;
	alert.kind = kind;
	alert.title = title.ToCStr();
	alert.largeText = largeText.ToCStr();
	alert.smallText = smallText.ToCStr();
	alert.buttons[0] = button1.ToCStr();
	alert.buttons[1] = button2.ToCStr();
	alert.buttons[2] = button3.ToCStr();
	const char* kinds[] = {"error", "warning", "information"};
	// The kinds run down from -1, so -1 - kind is the index: -3 gives 2, information. Other kinds
	// get no word and the prompt starts with "the alert".
	const std::string kindName = kind <= DGErrorAlert && kind >= DGInfoAlert ? kinds[-1 - kind] : "";
	const std::string prompt = "the " + kindName + (kindName.empty() ? "" : " ") + "alert " + Quoted(alert.title) +
							   " " + Quoted(alert.largeText);
	if (state.answers.empty()) {
		// Shown as the user saw it, unanswered, before the scripted user's hook ends the run.
		alert.answer = 0;
		state.shown.push_back(alert);
		DGTest::Unanswered(prompt);
		// No hook (or one that returned): the first button, as always.
		state.shown.back().answer = 1;
		return 1;
	}
	const Int16 answer = state.answers.front();
	// Taken off the queue even if refused below, so a bad answer is not offered to the next alert
	// as well.
	state.answers.pop_front();
	// The first button is always there; the others only with a text.
	if (DGTest::RefusesAnswers() && (answer < 1 || answer > 3 || (answer > 1 && alert.buttons[answer - 1].empty()))) {
		// Answer 2 with an empty second text ends here; the range test comes first, so an answer
		// such as 5 never indexes buttons.
		alert.answer = 0;
		state.shown.push_back(alert);
		DGTest::Refused("button " + std::to_string(answer) + " of " + prompt + ", which it does not show");
		state.shown.back().answer = 1;
		return 1;
	}
	alert.answer = answer;
	state.shown.push_back(alert);
	return alert.answer;
}

namespace DGTest {

const std::vector<ShownAlert>& ShownAlerts()
{
	return State().shown;
}

void ClearAlerts()
{
	AlertState& state = State();
	state.shown.clear();
	state.answers.clear();
	state.failNext = false;
}

void QueueAlertAnswer(Int16 button)
{
	State().answers.push_back(button);
}

void FailNextAlert()
{
	State().failNext = true;
}

}  // namespace DGTest
