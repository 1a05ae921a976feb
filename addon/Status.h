// The status of a result: the attribute "error" of a result element, one of ten names whose
// position is the value.
#pragma once

#include "framework/core/xml/XMLShipping.h"

namespace zellink {

class Status : public morvanix::XMLUnit {
public:
	enum Value : UInt32 {
		noError = 0,
		badXML = 1,
		badParameters = 2,
		noCommand = 3,
		noResponse = 4,
		noZelExecutable = 5,
		generalError = 6,
		specificationNotFound = 7,
		clauseNotFound = 8,
		userCancelled = 9,
	};
	static constexpr UInt32 Count = 10;

	// Bound to a result's status field, as an attribute.
	explicit Status(UInt32* field);

	// The name of the value; none (false) for a value outside 0 to 9.
	bool GetText(morvanix::String& out) const override;
	// The value of the first name equal to the text; false, the value unchanged, when none is.
	bool SetText(const morvanix::String& text) override;
	void Clear() override;
	const char* GetTag() const override;

	// The name of a value, null outside 0 to 9.
	static const char* NameOf(UInt32 value);

private:
	UInt32* field;
};

}  // namespace zellink
