// The commands of a command file: every command is an element named by its tag with the attribute
// "commandID"; a path command adds the child elements "zelPath" (the project's specification file)
// and "modelPath" (the project file), taken when the command is made.
#pragma once

#include "framework/core/text/String.h"
#include "addon/Annotation.h"
#include "framework/core/xml/XMLShipping.h"

namespace zellink {

class Command : public morvanix::XMLAssembly {
public:
	explicit Command(UInt32 commandID = 0);
	Command(const Command& other) = default;
	Command& operator=(const Command& other) = default;
	~Command() override;

	virtual Command* Clone() const = 0;
	virtual UInt32 GetCommandID() const;
	virtual void SetCommandID(UInt32 value);

	bool AllowsAttributes() const override;
	// 1: "commandID".
	UInt32 GetCount() const override;
	// 0 "commandID" (an attribute); none beyond the count.
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	// The member of that name, none for any other.
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String& prefix) override;
	// commandID 0.
	void Clear() override;

protected:
	UInt32 commandID;
};

class PathCommand : public Command {
public:
	// The paths are taken at once (FillPaths).
	explicit PathCommand(UInt32 commandID);
	PathCommand(const PathCommand& other) = default;
	PathCommand& operator=(const PathCommand& other) = default;

	// 3: "commandID", then the child elements "zelPath" and "modelPath".
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	// FillPaths.
	void Clear() override;

	// zelPath = the preferences' specification path, modelPath = the project file's path; each
	// empty when there is none (a project never saved has no file).
	void FillPaths();

	morvanix::String zelPath;
	morvanix::String modelPath;
};

// A path command that may carry an annotation record, sent only while hasAnnotation is set.
class AnnotatedCommand : public PathCommand {
public:
	// The paths taken, no annotation to send.
	explicit AnnotatedCommand(UInt32 commandID);

	// 4: and the child element "annotation".
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	// FillPaths, and the annotation is not to be sent.
	void Clear() override;

	Annotation annotation;
	bool hasAnnotation = false;
};

// Asks the annotator to let the user choose one clause.
class SelectAnnotationCommand : public PathCommand {
public:
	static const char Tag[];  // "selectAnnotation"

	explicit SelectAnnotationCommand(UInt32 commandID);

	Command* Clone() const override;
	const char* GetTag() const override;
};

}  // namespace zellink
