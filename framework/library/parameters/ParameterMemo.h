// The memo part of a list of library-part parameters: read from and written to the parameter
// handle of a memo store (host library-part parameter records, one after another). Zone
// categories carry their stamp's parameters in one; its owner supplies LoadFrom.
#pragma once

#include "framework/library/parameters/ParameterList.h"
#include "framework/model/memos/Memo.h"

namespace morvanix {

class ParameterMemo : public Memo, protected ParameterList {
public:
	// The memo parts the part stands for.
	static constexpr UInt32 MemoMask = 4;
	// The memo stores' slots of the parameter handle.
	static constexpr Int32 ParameterGetSlot = 9;
	static constexpr Int32 ParameterAddressSlot = 10;

	ParameterMemo() = default;
	ParameterMemo(const ParameterMemo& other) = default;
	ParameterMemo& operator=(const ParameterMemo& other) = default;
	~ParameterMemo() override = default;

	// Always true: an empty list is content too.
	bool HasData() const override;
	// The list (loaded first) into a new parameter handle of the store, which frees the one it
	// replaces; an empty list writes nothing. False only when a list could not be written.
	bool Store(MemoStore& store) override;
	// The list from the store's parameter handle (an empty list without one); loaded on success.
	void Load(MemoStore& store) override;

	// Each ensures the part is loaded first.
	virtual UInt32 GetParameterCount();
	virtual ParameterList& GetParameters();
	virtual const ParameterList& GetParameters() const;
	// The values of the other's parameters of the same names; rows may change, columns may not.
	virtual void AssignValuesFrom(const ParameterMemo& other);
	virtual void AssignValuesFrom(const ParameterList& source);
	void ResetAllValues() override;
	void ResetAllValues() const override;
	virtual Int32 GetMemoMask() const { return static_cast<Int32>(MemoMask); }

	// The list interface; these load the part first.
	Int32 IndexOf(const String& name) const override;
	Parameter* GetAt(UInt32 index) override;
	const Parameter* GetAt(UInt32 index) const override;
	const Parameter* FindParameter(const String& name) const override;
	Parameter* FindParameter(const String& name) override;
	void RemoveAt(UInt32 index) override;
	void Clear() override;
	void SetAt(Parameter* parameter, UInt32 index) override;
	void InsertAt(Parameter* parameter, UInt32 index) override;
	void Add(Parameter* parameter) override;
	using ParameterList::GetCount;
	using ParameterList::Resolve;

protected:
	// Puts a handle into the store's parameter field, freeing the one there.
	static void PutHandle(MemoStore& store, GSHandle handle);
	void EnsurePartLoaded() const;
	void TakeLoaded(Parameter* parameter);
};

}  // namespace morvanix
