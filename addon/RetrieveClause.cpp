#include "addon/RetrieveClause.h"

#include "framework/core/xml/XMLArrayProxy.h"

namespace zellink {

const char RetrieveClauseCommand::Tag[] = "retrieveClause";

RetrieveClauseCommand::RetrieveClauseCommand(AnnotationList& annotations, UInt32 commandID)
	: PathCommand(commandID), annotations(&annotations)
{
}

Command* RetrieveClauseCommand::Clone() const
{
	return new RetrieveClauseCommand(*this);
}

const char* RetrieveClauseCommand::GetTag() const
{
	return Tag;
}

UInt32 RetrieveClauseCommand::GetCount() const
{
	return 4;
}

morvanix::Shipping* RetrieveClauseCommand::GetChild(UInt32 index, bool attributePass)
{
	if (index == 3)
		return new morvanix::XMLArrayProxy(annotations);
	return PathCommand::GetChild(index, attributePass);
}

const char RetrieveAnnotationResult::Tag[] = "retrieveClause";

Result* RetrieveAnnotationResult::Clone() const
{
	return new RetrieveAnnotationResult(*this);
}

const char* RetrieveAnnotationResult::GetTag() const
{
	return Tag;
}

UInt32 RetrieveAnnotationResult::GetCount() const
{
	return 3;
}

morvanix::Shipping* RetrieveAnnotationResult::GetChild(UInt32 index, bool attributePass)
{
	if (index == 2) {
		hasList = true;
		return new morvanix::XMLArrayProxy(&annotations);
	}
	return Result::GetChild(index, attributePass);
}

morvanix::Shipping* RetrieveAnnotationResult::CreateChild(const morvanix::String& name, const morvanix::String& prefix)
{
	if (name == AnnotationList::Tag)
		return GetChild(2, false);
	// The base members only: asking for member 2 would mark the list as present.
	for (UInt32 i = 0; i < 2; ++i) {
		morvanix::Shipping* member = Result::GetChild(i, false);
		const auto* named = dynamic_cast<const morvanix::XMLShipping*>(member);
		if (named != nullptr && name == named->GetTag())
			return member;
		delete member;
	}
	static_cast<void>(prefix);
	return nullptr;
}

void RetrieveAnnotationResult::Clear()
{
	Result::Clear();
	annotations.Clear();
	hasList = false;
}

}  // namespace zellink
