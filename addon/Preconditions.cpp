#include "addon/Preconditions.h"

#include "addon/AnnotationMenu.h"
#include "addon/ResourceIds.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/addonbase/Addon.h"
#include "framework/core/events/Event.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/host/Host.h"
#include "framework/core/os/RegistryString.h"
#include "framework/ui/dialogs/Alert.h"

namespace zellink {

const char AnnotatorCompany[] = "Tyr Ltd.";
const char AnnotatorKey[] = "Zel Tools\\Zel Annotator";
const char AnnotatorValueName[] = "WinAPIInstallPath";

namespace {

constexpr Int32 ErrorTexts = ResourceIds::ErrorTexts;
constexpr Int32 AnnotatorMissingItem = 4;
constexpr Int32 QuestionTexts = ResourceIds::QuestionTexts;
constexpr Int32 NoSpecificationItem = 1;
constexpr Int32 SpecificationGoneItem = 2;
constexpr UInt32 SelectSpecificationCode = FourCharCode("SELS");

bool FileExists(const morvanix::String& path)
{
	if (path.IsEmpty())
		return false;
	morvanix::DataFile file(path, 0, false);
	return file.IsValid();
}

}  // namespace

bool EnsureAnnotator(morvanix::String& annotatorPath, bool quiet)
{
	ZelRovePrefs* prefs = FindPrefs();
	if (prefs == nullptr)
		return false;
	bool cachedFileGone = false;
	if (prefs->annotatorValid && !FileExists(prefs->annotatorPath)) {
		prefs->annotatorValid = false;
		cachedFileGone = true;
	}
	if (!prefs->annotatorValid) {
		morvanix::String value;
		// Once a path has proved wrong, a registry that still names it must not make it valid again
		// until the next check: only a value whose file exists counts then.
		if (morvanix::ReadRegistryString(morvanix::String(AnnotatorCompany), morvanix::String(AnnotatorKey),
										 morvanix::String(AnnotatorValueName), value, false,
										 morvanix::RegistryNativeView) &&
			!value.IsEmpty() && (!cachedFileGone || FileExists(value))) {
			prefs->annotatorPath = value;
			prefs->annotatorValid = true;
		} else if (!quiet) {
			morvanix::ErrorAlert(morvanix::String()).Show(morvanix::theHost.LoadString(ErrorTexts, AnnotatorMissingItem));
		}
	}
	annotatorPath = prefs->annotatorPath;
	return prefs->annotatorValid;
}

bool EnsureSpecification(morvanix::String& specificationPath, bool quiet)
{
	ZelRovePrefs* prefs = FindPrefs();
	if (prefs == nullptr)
		return false;
	// A stored path was chosen once, whatever the flag says: the flag of a project saved before a
	// check, or cleared by one the user cancelled, must not make a missing file an unchosen one.
	const bool wasChosen = prefs->isSpecification || !prefs->specificationPath.IsEmpty();
	// The flag follows the file: a stored path whose file is there makes it so, whoever stored it.
	prefs->isSpecification = FileExists(prefs->specificationPath);
	if (!prefs->isSpecification && !quiet) {
		const Int32 item = wasChosen ? SpecificationGoneItem : NoSpecificationItem;
		morvanix::ConfirmAlert question{morvanix::String()};
		if (question.Show(morvanix::theHost.LoadString(QuestionTexts, item), morvanix::String(), morvanix::String()) ==
			1) {
			if (morvanix::Addon* addon = morvanix::Addon::GetGlobal()) {
				morvanix::Event select(morvanix::EventSpec(AnnotationMenu::EventClass, SelectSpecificationCode));
				addon->Publish(select);
			}
			prefs = FindPrefs();
			if (prefs == nullptr)
				return false;
			prefs->isSpecification = FileExists(prefs->specificationPath);
		}
	}
	specificationPath = prefs->specificationPath;
	return prefs->isSpecification;
}

bool EnsureReady(morvanix::String& annotatorPath, morvanix::String& specificationPath, bool quiet)
{
	return EnsureAnnotator(annotatorPath, quiet) && EnsureSpecification(specificationPath, quiet);
}

void TellFileError(int item, const morvanix::String& path)
{
	morvanix::String text = morvanix::theHost.LoadString(ErrorTexts, item);
	text.ReplaceAll(morvanix::String("$1"), path);
	morvanix::ErrorAlert(morvanix::String()).Show(text);
}

}  // namespace zellink
