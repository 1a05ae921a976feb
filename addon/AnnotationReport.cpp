/*
 * Fills the report document, presents its members as XML elements, and decides whether an existing
 * file may be overwritten. Filling runs from the outside in: the report takes the specification
 * path from the preferences, then its model takes the project file's path and gathers the
 * annotations, and a missing piece at either level makes the whole fill return false. Child
 * elements are proxies built on the addresses of the members. The overwrite check uses none of
 * this state and looks no further than the file's first element.
 */
#include "addon/AnnotationReport.h"

#include <cstring>
#include <memory>
#include <string>

#include "addon/MemberByTag.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/host/Host.h"
#include "framework/core/xml/XMLArrayProxy.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLTokenizer.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "framework/model/drawings/Project.h"

namespace zellink {

namespace {

// The markup that may come before a report's root element, at most: a file that holds more before
// its first element is none of the add-on's reports.
constexpr int MostMarkupBeforeRoot = 64;

// Empty text counts as blank, so markup that follows other markup directly passes.
bool IsBlank(const morvanix::String& text)
{
	for (const char* c = text.CStr(); *c != '\0'; ++c) {
		if (std::strchr(" \t\r\n", *c) == nullptr)
			return false;
	}
	return true;
}

// Whether the document's first element is the report's root.
bool StartsAsReport(morvanix::DataBufferIn& in)
{
	Int32 available = 0;
	const char* bytes = in.Peek(available);
	// A UTF-8 byte order mark is skipped before the tokenizer starts; otherwise it would count as
	// text before the root and the report would be refused.
	if (available >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0)
		in.Skip(3);
	morvanix::XMLTokenizer tokens(&in);
	morvanix::String text;
	std::string body;
	std::string prefix;
	// The root itself uses up one round: after 63 comments it is still found, after 64 the loop
	// ends and the file is refused.
	for (int markup = 0; markup < MostMarkupBeforeRoot; ++markup) {
		if (!tokens.ReadText(text) || !IsBlank(text))
			return false;
		switch (tokens.NextToken(body, prefix)) {
		case morvanix::XMLTokenizer::ProcessingInstruction:
		case morvanix::XMLTokenizer::Comment:
			continue;
		case morvanix::XMLTokenizer::StartTag:
		case morvanix::XMLTokenizer::EmptyElement:
			// The body is cut at its first white space to drop attributes: "zelReport a" gives
			// "zelReport". Without white space the whole body is compared. A root with a namespace
			// prefix is refused.
			return prefix.empty() && body.substr(0, body.find_first_of(" \t\r\n")) == AnnotationReport::Tag;
		default:
			return false;
		}
	}
	return false;
}

}  // namespace

const char AnnotatedModel::Tag[] = "model";
const char AnnotationReport::Tag[] = "zelReport";
const char AnnotationReport::Extension[] = "zaderi";

const char* AnnotatedModel::GetTag() const
{
	return Tag;
}

UInt32 AnnotatedModel::GetCount() const
{
	return 2;
}

morvanix::Shipping* AnnotatedModel::GetChild(UInt32 index, bool)
{
	switch (index) {
	case 0: return new morvanix::XMLTypeProxy<morvanix::String>(&modelPath, "modelPath");
	case 1: return new morvanix::XMLArrayProxy(&annotations);
	default: return nullptr;
	}
}

morvanix::Shipping* AnnotatedModel::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	return MemberByTag(*this, name);
}

void AnnotatedModel::Clear()
{
	modelPath.Clear();
	annotations.Clear();
}

bool AnnotatedModel::Fill(morvanix::ProgressWindow* progress)
{
	// Cleared before the checks, so a failed fill leaves no path from an earlier one; the list is
	// not touched until both checks have passed.
	modelPath.Clear();
	morvanix::Project* project = morvanix::theHost.GetProject();
	if (project == nullptr)
		return false;
	std::unique_ptr<morvanix::DataFile> file(project->GetProjectFile());
	if (!file)
		return false;
	modelPath = file->GetPathText();
	file.reset();
	annotations.Gather(progress);
	return true;
}

const char* AnnotationReport::GetTag() const
{
	return Tag;
}

UInt32 AnnotationReport::GetCount() const
{
	return 2;
}

morvanix::Shipping* AnnotationReport::GetChild(UInt32 index, bool)
{
	switch (index) {
	case 0: return new morvanix::XMLTypeProxy<morvanix::String>(&zelPath, "zelPath");
	case 1: return new morvanix::XMLAssemblyProxy(&model);
	default: return nullptr;
	}
}

morvanix::Shipping* AnnotationReport::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	return MemberByTag(*this, name);
}

void AnnotationReport::Clear()
{
	zelPath.Clear();
	model.Clear();
}

bool AnnotationReport::Fill(morvanix::ProgressWindow* progress)
{
	zelPath.Clear();
	const ZelRovePrefs* prefs = FindPrefs();
	if (prefs == nullptr)
		return false;
	zelPath = prefs->specificationPath;
	// When this fails, zelPath stays set, so only the result tells whether the report is complete.
	return model.Fill(progress);
}

bool AnnotationReport::MayReplace(morvanix::DataFile& file)
{
	UInt64 length = 0;
	bool replace = false;
	if (file.GetLength64(length)) {
		if (length == 0) {
			// Nothing to lose; and a report whose writing failed at its start is left so.
			replace = true;
		} else {
			// The buffer reads from the file, so its scope ends before the file is closed below.
			morvanix::DataBufferIn in(&file);
			replace = StartsAsReport(in);
		}
	}
	file.Close();
	return replace;
}

}  // namespace zellink
