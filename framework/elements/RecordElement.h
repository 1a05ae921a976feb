// An element wrapper that holds the host record as it came and writes no memo: the base of the
// small wrappers until their memo parts exist.
#pragma once

#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

class RecordElement : public Element {
public:
	RecordElement(const ElementRecord& record, const ElementRove& rove) : Element(rove), record(record) {}
	RecordElement(const RecordElement& other) = default;

	ElementRecord* NewHostRecord() const override
	{
		ElementRecord* made = new ElementRecord(record);
		rove.GetElemHeadPart(made->head);
		made->head.memoFlag = 0;
		return made;
	}
	ElementMemoRecord* StoreMemo(UInt32&) override { return nullptr; }
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

protected:
	ElementRecord record;
};

}  // namespace morvanix
