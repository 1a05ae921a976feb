// An ordered list of owned parameters with lookup by name, filled from the host's command
// parameter list. Order is significant: it is the order in which the parameters go to the host.
#pragma once

#include <vector>

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Parameter;

class ParameterList {
public:
	// Reserves room for that many parameters (0: none).
	explicit ParameterList(Int32 reserve = 0);
	// Deep copies: every parameter is cloned.
	ParameterList(const ParameterList& other);
	ParameterList& operator=(const ParameterList& other);
	virtual ~ParameterList();

	// Position of the first parameter of that name; -1 when none.
	virtual Int32 IndexOf(const String& name) const;
	// Null when index >= count.
	virtual Parameter* GetAt(UInt32 index);
	virtual const Parameter* GetAt(UInt32 index) const;
	// The first parameter of that name, or null.
	virtual const Parameter* FindParameter(const String& name) const;
	virtual Parameter* FindParameter(const String& name);
	virtual UInt32 GetCount() const;
	// Nothing when index >= count.
	virtual void RemoveAt(UInt32 index);
	virtual void Clear();
	// Take ownership; append when index >= count. SetAt replaces (and deletes) the parameter there,
	// InsertAt puts the new one before it.
	virtual void SetAt(Parameter* parameter, UInt32 index);
	virtual void InsertAt(Parameter* parameter, UInt32 index);
	virtual void Add(Parameter* parameter);
	virtual void ResetAllValues();

	// Replaces the list with the parameters of a host command parameter list, last host index
	// first. A null list gives an empty list and true; a failed count, or a parameter of an
	// unknown value kind, an empty list and false. A parameter the host cannot give is skipped.
	bool FromCommandParameters(GSHandle list);

private:
	std::vector<Parameter*> parameters_;  // owned
};

}  // namespace morvanix
