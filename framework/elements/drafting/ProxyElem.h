// The wrapper of a host proxy (element type 29): what stands for an element of the floor plan in a
// section, elevation, interior elevation or 3D document; its record names that element's type byte
// and GUID. No memo part.
#pragma once

#include "framework/model/elements/Element.h"
#include "platform/api/ElementRecords.h"

namespace morvanix {

class ProxyElem : public Element {
public:
	static constexpr UInt8 TypeID = 29;

	// A new proxy of the host's defaults.
	ProxyElem();
	ProxyElem(const ElementRecord& record, const ElementRove& rove);
	ProxyElem(const ProxyElem& other);
	~ProxyElem() override;

	static Element* Create(const ElementRecord& record, const ElementRove& rove);

	Element* Clone() const override { return new ProxyElem(*this); }
	// A proxy stays where its element puts it.
	void SetFrom(const CadPoint&) override {}
	ElementRecord* NewHostRecord() const override;
	void LoadMemo(UInt32, ElementMemoStore*&) override {}
	ElementMemoRecord* StoreMemo(UInt32& mask) override;
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	// The wrapper of the plan's element the proxy names (the caller's); null when the plan does not
	// hold it.
	virtual Element* GetTarget() const;
	// The host's defaults, memo flag cleared.
	virtual void LoadDefaults();

	// The GUID of the model element it stands for.
	GS::Guid GetTargetGuid() const;

	const ProxyElementRecord& ProxyRecord() const { return reinterpret_cast<const ProxyElementRecord&>(record); }

private:
	ElementRecord record;
};

}  // namespace morvanix
