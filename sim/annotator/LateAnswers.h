// Answers of the stand-in annotator that come late, as from a chooser the user left open after
// giving up the wait in the host. A run told "late" holds its answer in <machine>/annotator/late/
// instead of writing it into the exchange folder. The next run of the annotator (the next request)
// releases every held answer (the user has now chosen in the old chooser) and queues its own
// answer behind them. Whoever waits for the annotator (the host's sleep, in the tests and in the
// host program) then delivers them in that order, one at each poll, each when the folder it
// belongs to holds no flag file: the result file first, then the flag. So a test sets up a late
// answer to a cancelled request with the answer script alone, and it arrives while the next
// request waits, before that request's own answer; no time passes for real.
//
// Used by the annotator program and by the stand-in host library; files only, no shared memory.
#pragma once

#include <cstddef>
#include <string>

namespace annotator {

class LateAnswers {
public:
	struct Answer {
		std::string folder;  // the exchange folder, a Linux path ending in "/"
		bool hasResult = false;
		std::string result;  // the result file's bytes
		bool hasFlag = false;
	};

	// <machine>/annotator/late
	static std::string Folder();

	// The answer waits until the next run releases it.
	static bool Hold(const Answer& answer);
	// Every held answer may now be delivered; how many were held.
	static std::size_t Release();
	// Whether answers wait to be delivered (an answer written now would overtake them).
	static bool AnyReleased();
	// The answer is delivered after those released before it.
	static bool Queue(const Answer& answer);

	// The first released answer, written into its folder when the folder holds no flag file (the
	// one waiting has not yet taken the last answer). True when one was delivered; what it held
	// goes to the annotator's log.
	static bool DeliverNext();

	// Answers held or released and not delivered.
	static std::size_t Count();
	// Removes them all.
	static void Clear();

	// The exchange files, as the annotator names them.
	static const char ResultName[];  // "VURAradov.xml"
	static const char FlagName[];	 // "VEZUdev.txt"
};

}  // namespace annotator
