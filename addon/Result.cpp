/*
 * Gives each result its readable and writable members as numbered children, each a new proxy that
 * works directly on a field. On reading, an element or attribute name goes through CreateChild to
 * the matching child, and the value lands in the field behind it. The derived results put their
 * own member at index 2 and leave 0 and 1 to the base. EndRead then decides from the status and
 * what arrived whether the result is valid.
 */
#include "addon/Result.h"

#include "addon/MemberByTag.h"
#include "addon/Status.h"
#include "framework/core/xml/XMLAssemblyProxy.h"
#include "framework/core/xml/XMLTypeProxy.h"

namespace zellink {

Result::Result() : commandID(0), status(Status::noError) {}

Result::~Result() = default;

UInt32 Result::GetCommandID() const
{
	return commandID;
}

UInt32 Result::GetStatus() const
{
	return status;
}

void Result::SetCommandID(UInt32 value)
{
	commandID = value;
}

void Result::SetStatus(UInt32 value)
{
	status = value;
}

bool Result::AllowsAttributes() const
{
	return true;
}

UInt32 Result::GetCount() const
{
	return 2;
}

// The caller gets a new object, or null for an index above 1. Enabling follows the values at the
// time of the call: with commandID 7 and status noError, child 0 stays enabled and child 1 does
// not.
morvanix::Shipping* Result::GetChild(UInt32 index, bool)
{
	morvanix::Shipping* member = nullptr;
	if (index == 0) {
		member = new morvanix::XMLTypeProxy<UInt32>(&commandID, "commandID", true);
		if (commandID == 0)
			member->SetEnabled(false);
	} else if (index == 1) {
		member = new Status(&status);
		if (status == Status::noError)
			member->SetEnabled(false);
	}
	return member;
}

morvanix::Shipping* Result::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	return MemberByTag(*this, name);
}

morvanix::Shipping* Result::CreateChildBeside(const morvanix::String& name, const char* thirdTag)
{
	if (name == thirdTag)
		return GetChild(2, false);
	// The base members only: asking for member 2 would mark it as present.
	for (UInt32 i = 0; i < Result::GetCount(); ++i) {
		// The Result:: qualifier bypasses the overrides, whose count of 3 would bring the third
		// member into this loop.
		morvanix::Shipping* member = Result::GetChild(i, false);
		const auto* named = dynamic_cast<const morvanix::XMLShipping*>(member);
		if (named != nullptr && name == named->GetTag())
			return member;
		// A member that does not match is deleted here; the one returned passes to the caller.
		delete member;
	}
	return nullptr;
}

void Result::Clear()
{
	commandID = 0;
	status = Status::noError;
}

const char SelectSpecificationResult::Tag[] = "selectSpecification";

Result* SelectSpecificationResult::Clone() const
{
	return new SelectSpecificationResult(*this);
}

const char* SelectSpecificationResult::GetTag() const
{
	return Tag;
}

UInt32 SelectSpecificationResult::GetCount() const
{
	return 3;
}

morvanix::Shipping* SelectSpecificationResult::GetChild(UInt32 index, bool attributePass)
{
	if (index == 2)
		return new morvanix::XMLTypeProxy<morvanix::String>(&zelPath, "zelPath");
	return Result::GetChild(index, attributePass);
}

void SelectSpecificationResult::Clear()
{
	Result::Clear();
	zelPath.Clear();
}

bool SelectSpecificationResult::EndRead()
{
	// Any status but success is an answer of its own (the tool ends quietly); a success names a file.
	return status != Status::noError || !zelPath.IsEmpty();
}

const char SelectAnnotationResult::Tag[] = "selectAnnotation";

Result* SelectAnnotationResult::Clone() const
{
	return new SelectAnnotationResult(*this);
}

const char* SelectAnnotationResult::GetTag() const
{
	return Tag;
}

UInt32 SelectAnnotationResult::GetCount() const
{
	return 3;
}

morvanix::Shipping* SelectAnnotationResult::GetChild(UInt32 index, bool attributePass)
{
	if (index == 2) {
		// Being asked for counts as having come, so an annotation element that arrives empty still
		// sets the flag and is validated in EndRead.
		hasAnnotation = true;
		return new morvanix::XMLAssemblyProxy(&annotation);
	}
	return Result::GetChild(index, attributePass);
}

morvanix::Shipping* SelectAnnotationResult::CreateChild(const morvanix::String& name, const morvanix::String&)
{
	return CreateChildBeside(name, Annotation::Tag);
}

void SelectAnnotationResult::Clear()
{
	Result::Clear();
	annotation.Clear();
	// The flag must fall together with the record, or EndRead would validate an annotation that
	// was just emptied.
	hasAnnotation = false;
}

bool SelectAnnotationResult::EndRead()
{
	// No record is the annotator's word that nothing was chosen (cancelled, clause not found...):
	// the request ends quietly. Only a record that came must be whole.
	if (!hasAnnotation || status == Status::userCancelled)
		return true;
	// A record that came with an error status other than userCancelled is checked too.
	return annotation.Validate();
}

}  // namespace zellink
