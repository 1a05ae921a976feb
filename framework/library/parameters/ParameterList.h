// An ordered list of owned parameters with lookup by name, value transfer between lists and
// conversions to and from the host's parameter handles and command parameter lists. Order is
// significant: it is the order in which the parameters go to the host. Names match as GDL matches
// them, ignoring ASCII case.
#pragma once

#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class Parameter;
class ParameterRove;
class ParameterVector;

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
	// The first parameter whose name, as a host record holds it, is the name as a record would hold
	// it: the one a script line of that name reads once the part is stored. Null when none.
	Parameter* FindStored(const String& name);
	virtual UInt32 GetCount() const;
	// Nothing when index >= count.
	virtual void RemoveAt(UInt32 index);
	virtual void Clear();
	// Take ownership; append when index >= count. SetAt replaces (and deletes) the parameter there,
	// InsertAt puts the new one before it.
	virtual void SetAt(Parameter* parameter, UInt32 index);
	virtual void InsertAt(Parameter* parameter, UInt32 index);
	virtual void Add(Parameter* parameter);
	// Each own parameter, last to first, takes the values of the source's first parameter of its
	// name (AssignFrom); with keepSizeParameters "A", "B" and "ZZYZX" are left alone. Source
	// parameters the list lacks are not added.
	virtual void AssignValuesFrom(const ParameterList& source, bool keepSizeParameters, bool allowRowChange,
								  bool allowColumnChange);
	virtual void ResetAllValues();
	virtual void ResetAllValues() const;

	// A new handle of one host parameter record per parameter, in order (the caller frees it with
	// DisposeHostHandle); false, and null, when a parameter cannot be written.
	bool ToHostHandle(GSHandle& out) const;
	// Replaces the list with the parameters of a handle of host records (the handle stays the
	// caller's); a trailing part smaller than a record is ignored. False, and an empty list, for a
	// record of a type without a class.
	bool FromHostHandle(GSConstHandle handle);
	// Writes the list into a host command parameter list (made first when initialise), and then,
	// for a command id other than 0, "command_id" and "command_version". On failure the list is
	// freed and its handle nulled.
	bool ToCommandParameters(GSHandle& list, bool initialise, Int32 commandId, Int32 commandVersion) const;
	// Replaces the list with the parameters of a host command parameter list, last host index
	// first. A null list gives an empty list and true; a failed count, or a parameter of an
	// unknown value kind, an empty list and false. A parameter the host cannot give is skipped.
	bool FromCommandParameters(GSHandle list);
	// The parameter of the link's name, else of its index (not 0, not negative); null otherwise.
	Parameter* Resolve(const ParameterRove& link);
	const Parameter* Resolve(const ParameterRove& link) const;

	// Frees a handle of host parameter records with the array handles its records hold; nulls it.
	static void DisposeHostHandle(GSHandle& handle);

private:
	ParameterVector* vector_;  // owned
};

}  // namespace morvanix
