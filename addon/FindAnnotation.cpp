#include "addon/FindAnnotation.h"

#include "addon/AnnotationMenu.h"
#include "addon/KeptDrawing.h"
#include "addon/ResourceIds.h"
#include "addon/RetrieveClause.h"
#include "framework/core/host/Host.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/ui/dialogs/ControlRove.h"
#include "framework/ui/dialogs/Dialog.h"
#include "framework/ui/dialogs/EditText.h"
#include "framework/ui/dialogs/StaticText.h"

namespace zellink {

namespace {

constexpr Int32 ProgressTexts = ResourceIds::ProgressTexts;
constexpr Int32 FindTitleItem = 7;
constexpr Int32 MessageTexts = ResourceIds::MessageTexts;
constexpr Int32 FindPromptItem = 9;
constexpr Int32 FrameworkTexts = ResourceIds::FrameworkTexts;
constexpr Int32 DefaultTitleItem = 8;
constexpr Int32 DefaultPromptItem = 9;

// A text asked of the user once: its title, prompt and default text, and after asking, the text
// entered or the cancellation.
class TextRequest {
public:
	TextRequest(const morvanix::String& title, const morvanix::String& prompt, const morvanix::String& defaultText);

	// Asked already: the text at once. Otherwise runs the dialog; OK keeps the text typed, anything
	// else marks the request cancelled. The request's text.
	morvanix::String GetAnswer();

	morvanix::String title;
	morvanix::String prompt;
	morvanix::String text;
	bool asked = false;
	bool cancelled = false;
};

// The modal text request dialog: a prompt and one edit field.
class RequestDialog : public morvanix::Dialog {
public:
	static constexpr UInt16 ResourceId = 32600;
	static constexpr Int16 OkItem = 1;
	static constexpr Int16 CancelItem = 2;
	static constexpr Int16 PromptItem = 3;
	static constexpr Int16 TextItem = 4;

	explicit RequestDialog(TextRequest& request);
	~RequestDialog() override;

	// The title and prompt (the framework's defaults for empty ones) and the request's text.
	void Init() override;
	// OK: the field's text as entered, the empty text too.
	void OnAccept(morvanix::Event& event) override;
	void OnClose() override;

	const morvanix::String& GetText() const { return typed; }

private:
	TextRequest& request;
	morvanix::EditText* field = nullptr;
	morvanix::String typed;
};

TextRequest::TextRequest(const morvanix::String& title, const morvanix::String& prompt,
						 const morvanix::String& defaultText)
	: title(title), prompt(prompt), text(defaultText)
{
}

morvanix::String TextRequest::GetAnswer()
{
	if (asked)
		return text;
	asked = true;
	RequestDialog dialog(*this);
	if (dialog.Show(true) == RequestDialog::OkItem)
		text = dialog.GetText();
	else
		cancelled = true;
	return text;
}

RequestDialog::RequestDialog(TextRequest& request)
	: morvanix::Dialog(ResourceId, true, true, false), request(request)
{
}

RequestDialog::~RequestDialog() = default;

void RequestDialog::Init()
{
	morvanix::StaticText* prompt = new morvanix::StaticText(morvanix::ControlRove(PromptItem, this));
	field = new morvanix::EditText(morvanix::ControlRove(TextItem, this));
	SetTitle(request.title.IsEmpty() ? morvanix::theHost.LoadString(FrameworkTexts, DefaultTitleItem) : request.title);
	prompt->SetText(request.prompt.IsEmpty() ? morvanix::theHost.LoadString(FrameworkTexts, DefaultPromptItem)
											 : request.prompt);
	field->SetText(request.text);
}

void RequestDialog::OnAccept(morvanix::Event&)
{
	if (field != nullptr)
		typed = field->GetText();
}

void RequestDialog::OnClose()
{
	field = nullptr;
}

}  // namespace

// Find Annotation

void FindAnnotation::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool FindAnnotation::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool FindAnnotation::Execute(morvanix::Event&)
{
	const KeptDrawing kept;
	morvanix::Drawing* current = kept.Get();
	if (current == nullptr)
		return true;
	TextRequest request(morvanix::theHost.LoadString(ProgressTexts, FindTitleItem),
						morvanix::theHost.LoadString(MessageTexts, FindPromptItem), morvanix::String());
	const morvanix::String text = request.GetAnswer();
	if (!request.cancelled)
		CompareWithSpecification(false, text.IsEmpty() ? nullptr : &text);
	return true;
}

// Update Annotation

void UpdateAnnotation::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool UpdateAnnotation::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool UpdateAnnotation::Execute(morvanix::Event&)
{
	const KeptDrawing kept;
	morvanix::Drawing* current = kept.Get();
	if (current == nullptr)
		return true;
	CompareWithSpecification(true, nullptr);
	return true;
}

}  // namespace zellink
