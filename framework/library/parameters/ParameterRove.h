// A reference to one parameter of a list: by name when it has one, else by position.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class ParameterRove : public GS::HostAllocated {
public:
	ParameterRove() = default;
	explicit ParameterRove(const String& name, Int16 index = 0) : name(name), index(index) {}
	explicit ParameterRove(Int16 index) : index(index) {}
	ParameterRove(const ParameterRove& other) = default;
	ParameterRove& operator=(const ParameterRove& other) = default;
	virtual ~ParameterRove() = default;

	virtual ParameterRove* Clone() const { return new ParameterRove(*this); }

	const String& GetName() const { return name; }
	Int16 GetIndex() const { return index; }
	// Two words carried with the link for its holder.
	Int32 GetFirstWord() const { return firstWord; }
	Int32 GetSecondWord() const { return secondWord; }
	void SetWords(Int32 first, Int32 second)
	{
		firstWord = first;
		secondWord = second;
	}

private:
	String name;
	Int32 firstWord = 0;
	Int32 secondWord = 0;
	Int16 index = 0;
};

}  // namespace morvanix
