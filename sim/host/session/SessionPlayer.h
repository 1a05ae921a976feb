// Plays the session acts that need only the stand-in host (the host program adds the acts on the
// add-on library and the projects), so that tests play them in-process: menu ITEM and menu ID ITEM
// choose a menu item through the installed menu handler; annotator LINE appends the line to the
// stand-in annotator's answer script (<machine>/annotator/answers.txt); cancel-progress after N
// queues a cancel for the next progress window; window DATABASE [ID] brings a database's window to
// the front (current database and window); select ELEMENT... selects elements of the current
// database in order; settool KIND KEY=VALUE... queues the user's choice for the next 'SETD' of
// the kind; dialog ID ... queues the user's act for the next modal dialog of that resource;
// input ACT [X,Y] queues the user's act for the host's interactive input (sim/host/HostInput.h);
// move ELEMENT DX,DY, rotate ELEMENT X,Y DEGREES, mirror ELEMENT X,Y X,Y and delete ELEMENT edit an
// element of the current
// database with what it owns (sim/host/HostElementParts.h) as the user does, then send one batch of
// element notifications (-1; 4 with the edit as the current operation when the add-on observes the
// element, or 5 for each deleted element it observes, the owner first; -2), a deleted element's
// links answering until the batch ends; copy FILE PATH copies a file beside the script to a machine path;
// show PATH LINES reports the first lines of a machine file (a file the add-on wrote).
// palette select|add|deselect|expand|collapse PATH, palette click ITEM, palette resize DH,DV and
// palette close act at once on the open, visible annotation palette (dialog 32514), whose state
// after the act goes into the dialog lines.
// It also lists each menu the add-on has
// registered since the last look: its title and items, each cut at its first "^" (the host's item
// controls).
#pragma once

#include <string>
#include <vector>

#include "platform/gsroot/GSTypes.h"
#include "sim/host/session/SessionScript.h"

namespace sim {

class SimHost;

struct PlayedLine {
	int depth = 0;
	std::string text;
};

class SessionPlayer {
public:
	// The menu a one-number menu act chooses from.
	static constexpr Int16 DefaultMenu = 32500;
	// The dialog resource of the annotation palette, on which the palette acts play.
	static constexpr Int16 PaletteResource = 32514;

	// The annotator's log as it stands now is an earlier run's (a machine folder kept from run to
	// run): only what it gains from here on is this player's to report.
	explicit SessionPlayer(SimHost& host);

	// Plays the step when its act is one of the player's: true, with what it reports in lines and a
	// reason in failure when the act failed (a handler that let an exception escape or answered an
	// error). False for any other act.
	bool Play(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure);
	// The menus registered since the last call (all again after the registrations were cleared).
	std::vector<PlayedLine> NewMenus();
	// Collects the annotators that have ended and gives the lines their log gained since the last
	// call.
	std::vector<PlayedLine> NewAnnotatorLines();
	// The dialog manager's lines since the last call (each dialog shown, each act and its answer,
	// each closing), and the failures it noted (an unscripted modal dialog) since then.
	std::vector<PlayedLine> NewDialogLines();
	std::vector<std::string> NewDialogFailures();
	// Dialog acts queued that no dialog has used.
	static std::size_t DialogActsLeft();
	// The lines of the answer script no annotator has used, and the cancels no window has taken.
	static std::vector<std::string> AnnotatorAnswersLeft();
	std::size_t CancelsLeft() const;
	// The cancels that windows took from the queue and closed before reaching, since the last look:
	// a cancel never taken is an answer the script gave in vain.
	std::vector<std::string> NewCancelFailures();
	// Object settings answers not yet taken; object settings dialogs shown with none queued.
	std::size_t ObjectAnswersLeft() const;
	Int32 UnscriptedObjectDialogs() const;
	// The settool choices no 'SETD' has taken.
	std::size_t ToolChoicesLeft() const;
	// The input acts no input call has taken.
	std::size_t InputsLeft() const;
	// Why the host's input went wrong since the last look: an input call with nothing queued (the
	// host escaped it), an act that did not fit its input, a callback that threw.
	std::vector<std::string> NewInputFailures();

	// The answer script and the log of the stand-in annotator in the machine folder.
	static std::string AnswerScriptPath();
	static std::string AnnotatorLogPath();

private:
	// move, rotate and delete; copy.
	void PlayEditAct(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure);
	void PlayCopy(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure);
	void PlayShow(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure);
	void PlayPaletteAct(const SessionStep& step, std::string& failure);
	// window, select and settool.
	void PlayProjectAct(const SessionStep& step, std::vector<PlayedLine>& lines, std::string& failure);

	SimHost& host;
	std::size_t reportedMenus = 0;
	std::size_t reportedLogBytes = 0;
	std::size_t reportedDialogLines = 0;
	std::size_t reportedDialogFailures = 0;
	UInt32 reportedUnanswered = 0;
	UInt32 reportedOutOfPlace = 0;
	UInt32 reportedThrew = 0;
};

}  // namespace sim
