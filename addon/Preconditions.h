// What a request to the annotator needs: the annotator installed on this computer, and the
// project linked to a specification file that is there. The answers are kept in the project's
// preferences.
#pragma once

namespace morvanix {
class String;
}

namespace zellink {

// The registry place where the annotator's installer names the program.
extern const char AnnotatorCompany[];    // "Tyr Ltd."
extern const char AnnotatorKey[];        // "Zel Tools\Zel Annotator"
extern const char AnnotatorValueName[];  // "WinAPIInstallPath"

// True when the annotator's path is known and valid. A cached path whose file has gone sends it
// back to the registry (whose value then counts only when its file exists); a first registry
// value is taken untested. Unless quiet, an error alert says when there is none. annotatorPath
// gets the preferences' path whenever the preferences were found.
bool EnsureAnnotator(morvanix::String& annotatorPath, bool quiet);
// True when the project is linked to an existing specification file. Unless quiet, a missing one
// is asked for with a confirmation, whose OK publishes ('VARU', 'SELS') at once.
bool EnsureSpecification(morvanix::String& specificationPath, bool quiet);
// EnsureAnnotator, then, only when it succeeded, EnsureSpecification.
bool EnsureReady(morvanix::String& annotatorPath, morvanix::String& specificationPath, bool quiet);
// An error alert with the item of the add-on's error texts whose "$1" is path: the file or folder
// that keeps a request, or its report, from being made.
void TellFileError(int item, const morvanix::String& path);

}  // namespace zellink
