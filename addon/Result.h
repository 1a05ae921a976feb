// The results of a result file: every result is an element named by its tag with the attributes
// "commandID" (the command it answers) and "error" (its status). A member whose value is 0
// (commandID 0, status noError) is not written.
#pragma once

#include "framework/core/text/String.h"
#include "addon/Annotation.h"
#include "framework/core/xml/XMLShipping.h"

namespace zellink {

class Result : public morvanix::XMLAssembly {
public:
	Result();
	Result(const Result& other) = default;
	Result& operator=(const Result& other) = default;
	~Result() override;

	virtual Result* Clone() const = 0;
	virtual UInt32 GetCommandID() const;
	virtual UInt32 GetStatus() const;
	virtual void SetCommandID(UInt32 value);
	virtual void SetStatus(UInt32 value);

	bool AllowsAttributes() const override;
	// 2: "commandID", "error".
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String& prefix) override;
	// commandID and status 0.
	void Clear() override;

protected:
	// For a result with a third member whose GetChild marks it present: that member when the name
	// is its tag, else the base member of that name (leaving the third unmarked); null otherwise.
	morvanix::Shipping* CreateChildBeside(const morvanix::String& name, const char* thirdTag);

	UInt32 commandID;
	UInt32 status;
};

// The specification file the user chose.
class SelectSpecificationResult : public Result {
public:
	static const char Tag[];  // "selectSpecification"

	Result* Clone() const override;
	const char* GetTag() const override;
	// 3: and the child element "zelPath".
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	void Clear() override;
	// Valid with any status but noError, or else when a path came.
	bool EndRead() override;

	morvanix::String zelPath;
};

// The clause the user chose.
class SelectAnnotationResult : public Result {
public:
	static const char Tag[];  // "selectAnnotation"

	Result* Clone() const override;
	const char* GetTag() const override;
	// 3: and the child element "annotation"; asking for it marks the record as present.
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String& prefix) override;
	// commandID, status, the record and its presence.
	void Clear() override;
	// Valid without a record (whatever the status), when the user cancelled, or else when the
	// record is.
	bool EndRead() override;

	Annotation annotation;
	bool hasAnnotation = false;
};

}  // namespace zellink
