// The host's progress window: a title, phases with a text and a number of steps each, a bar and a
// cancel button. The host keeps all of its state; this object only speaks to it. One window at a
// time: Open hands out the window as a shared pointer, and the window closes when the last
// pointer goes.
#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/ui/progress/ProgressMonitor.h"

namespace morvanix {

class String;

class ProgressWindow : public ProgressMonitor {
public:
	// The host's answer to 'CANC' when the user pressed the window's cancel button.
	static constexpr GSErrCode CancelledAnswer = static_cast<GSErrCode>(0x81060003u);

	// Asks the host for the window ('IPWD'); an empty pointer when a window is open already (the
	// host is then not asked) or the host refuses.
	static boost::shared_ptr<ProgressWindow> Open(const String& title, Int32 phases);
	// Whether a window is open.
	static bool IsOpen();

	// Closes the window ('CPWD').
	~ProgressWindow() override;
	ProgressWindow(const ProgressWindow&) = delete;
	ProgressWindow& operator=(const ProgressWindow&) = delete;

	// 'SPRV'.
	void SetValue(Int32 value) override;
	// 'IPRV'.
	void Increase(Int32 step) override;
	// Increase(1).
	void Advance() override;
	// True exactly when the host answers 'CANC' with CancelledAnswer.
	virtual bool IsCancelled();
	// Starts the host window's next phase ('SPRP').
	virtual void SetPhase(const String& text, Int32 steps);
	// SetPhase(empty text, 1) count times; nothing for a count below 1.
	virtual void SkipPhases(Int16 count);

private:
	ProgressWindow() = default;

	static bool open;
};

}  // namespace morvanix
