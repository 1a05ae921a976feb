// The retrieve-clause exchange: the command that sends the gathered annotations to the annotator,
// and the result that brings back the current version of each clause it knows.
#pragma once

#include "addon/AnnotationList.h"
#include "addon/Command.h"
#include "addon/Result.h"

namespace zellink {

class RetrieveClauseCommand : public PathCommand {
public:
	static const char Tag[];  // "retrieveClause"
	// The one command of a comparison run.
	static constexpr UInt32 CommandID = 1;

	// Refers to the run's list; does not own it.
	explicit RetrieveClauseCommand(AnnotationList& annotations, UInt32 commandID = CommandID);

	Command* Clone() const override;
	const char* GetTag() const override;
	// 4: and the child array "annotations".
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;

private:
	AnnotationList* annotations;
};

class RetrieveAnnotationResult : public Result {
public:
	static const char Tag[];  // "retrieveClause"

	Result* Clone() const override;
	const char* GetTag() const override;
	// 3: and the child array "annotations"; asking for it marks the list as present.
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String& prefix) override;
	// commandID, status, the list and its presence.
	void Clear() override;

	AnnotationList annotations;
	bool hasList = false;
};

// The comparison run of Find Annotation (updateMode false) and Update Annotation: gathers the
// project's annotations (narrowed to those showing findText when one is given), asks the annotator
// for the current clauses, sets the state of every placed element and hands the list to the
// palette, or says that there is nothing to show.
void CompareWithSpecification(bool updateMode, const morvanix::String* findText);

}  // namespace zellink
