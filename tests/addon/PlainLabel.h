// A bare wrapper for the host's labels (type 16), registered ahead of any other so that tests can
// place annotated labels beside texts: a record and an add-on data block, nothing shown.
#pragma once

#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"

namespace addontest {

class PlainLabel : public morvanix::Element {
public:
	static constexpr UInt8 TypeID = 16;

	PlainLabel(const ElementRecord& record, const morvanix::ElementRove& rove) : Element(rove), record(record) {}
	Element* Clone() const override { return new PlainLabel(*this); }
	ElementRecord* NewHostRecord() const override { return new ElementRecord(record); }
	ElementMemoRecord* StoreMemo(UInt32&) override { return nullptr; }
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	static morvanix::Element* Create(const ElementRecord& record, const morvanix::ElementRove& rove)
	{
		return new PlainLabel(record, rove);
	}
	static void Register() { morvanix::Drawing::RegisterCreator(&Create, true, morvanix::element_id(TypeID)); }

private:
	ElementRecord record;
};

}  // namespace addontest
