#include "platform/dg/Alert.h"

#include <deque>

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

}  // namespace

Int16 DGAlert(Int16 kind, const GS::UniString& title, const GS::UniString& largeText, const GS::UniString& smallText,
			  const GS::UniString& button1, const GS::UniString& button2, const GS::UniString& button3)
{
	AlertState& state = State();
	if (state.failNext) {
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
	alert.answer = 1;
	if (!state.answers.empty()) {
		alert.answer = state.answers.front();
		state.answers.pop_front();
	}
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
