// The memo part of a list of library-part parameters: read from and written to the parameter
// handle of a memo store (host library-part parameter records, one after another). Zone
// categories carry their stamp's parameters in one; its owner supplies LoadFrom.
#pragma once

#include "framework/library/ParameterList.h"
#include "framework/model/memos/Memo.h"

namespace morvanix {

class ParameterMemo : public Memo, protected ParameterList {
public:
	// The memo parts the part stands for.
	static constexpr UInt32 MemoMask = 4;

	ParameterMemo() = default;
	ParameterMemo(const ParameterMemo& other) = default;
	ParameterMemo& operator=(const ParameterMemo& other) = default;
	~ParameterMemo() override = default;

	// Always true: an empty list is content too.
	bool HasData() const override;
	// The list into a new parameter handle of the store when it is not empty; true unless nothing
	// was written.
	bool Store(MemoStore& store) override;
	// The list from the store's parameter handle (an empty list without one); loaded on success.
	void Load(MemoStore& store) override;

	// Each ensures the part is loaded first.
	virtual UInt32 GetParameterCount();
	virtual ParameterList& GetParameters();
	virtual const ParameterList& GetParameters() const;

	// A new handle of host parameter records for the list (null for an empty list); false for a
	// parameter of a kind the records do not carry. Replaces the list with the records of a
	// handle; false (an empty list) for a record of a type without a class.
	static bool ToHostHandle(const ParameterList& list, GSHandle& out);
	static bool FromHostHandle(ParameterList& list, GSConstHandle handle);

protected:
	// The memo stores' slots of the parameter handle.
	static constexpr Int32 ParameterGetSlot = 9;
	static constexpr Int32 ParameterAddressSlot = 10;
};

}  // namespace morvanix
