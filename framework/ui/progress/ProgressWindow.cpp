#include "framework/ui/progress/ProgressWindow.h"

#include "framework/core/text/String.h"
#include "platform/api/HostApi.h"

namespace morvanix {

namespace {

// The host's other answers are of no use to the caller: a window that failed to move on still
// closes when released.
void Call(UInt32 selector, void* record, void* second = nullptr)
{
	HostApi::Interface(selector, record, second);
}

}  // namespace

bool ProgressWindow::open = false;

boost::shared_ptr<ProgressWindow> ProgressWindow::Open(const String& title, Int32 phases)
{
	if (open)
		return boost::shared_ptr<ProgressWindow>();
	Int32 phaseCount = phases;
	if (HostApi::Interface(FourCharCode("IPWD"), const_cast<char*>(title.CStr()), &phaseCount) != NoError)
		return boost::shared_ptr<ProgressWindow>();
	// The flag goes up only once the object is held, so a failed allocation leaves none open that
	// nobody would close: the host's window is closed right away instead.
	try {
		boost::shared_ptr<ProgressWindow> window(new ProgressWindow);
		open = true;
		return window;
	} catch (...) {
		Call(FourCharCode("CPWD"), nullptr);
		throw;
	}
}

bool ProgressWindow::IsOpen()
{
	return open;
}

ProgressWindow::~ProgressWindow()
{
	Call(FourCharCode("CPWD"), nullptr);
	open = false;
}

void ProgressWindow::SetValue(Int32 value)
{
	Call(FourCharCode("SPRV"), &value);
}

void ProgressWindow::Increase(Int32 step)
{
	Call(FourCharCode("IPRV"), &step);
}

void ProgressWindow::Advance()
{
	Increase(1);
}

bool ProgressWindow::IsCancelled()
{
	return HostApi::Interface(FourCharCode("CANC"), nullptr, nullptr) == CancelledAnswer;
}

void ProgressWindow::SetPhase(const String& text, Int32 steps)
{
	Int32 stepCount = steps;
	Call(FourCharCode("SPRP"), const_cast<char*>(text.CStr()), &stepCount);
}

void ProgressWindow::SkipPhases(Int16 count)
{
	for (Int16 i = 0; i < count; ++i)
		SetPhase(String(), 1);
}

}  // namespace morvanix
