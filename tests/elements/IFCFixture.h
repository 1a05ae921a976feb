// An element wrapper carrying IFC data, over the stand-in host, for the IFC tests.
#pragma once

#include <algorithm>
#include <string>

#include "framework/elements/ifc/IFCData.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/elements/ifc/IFCProperty.h"
#include "platform/api/ElementRecords.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/model/ElementTestSupport.h"

namespace elementstest {

class IFCElement : public modeltest::PlainElement, public morvanix::IFCMemo {
public:
	explicit IFCElement(const GS::Guid& guid) : PlainElement(ElementRecord{}, morvanix::ElementRove()), guid_(guid) {}
	IFCElement(const IFCElement& other) = default;
	Element* Clone() const override { return new IFCElement(*this); }
	GS::Guid GetGuid() const override { return guid_; }

private:
	GS::Guid guid_;
};

class IFCTest : public sim::SimHostTest {
protected:
	// IFC data is an element's: the host holds a wall of the GUID the tests' elements carry.
	IFCTest() { host_.Store().Elements().Add(sim::HostDatabase{1, 0, 0}, 1, guid_); }
	~IFCTest() override { morvanix::IFCData::ClearCaches(); }

	sim::HostIFCData& Seeded() { return host_.Store().IFC().Of(guid_); }
	Int64 Calls(const std::string& entry) const
	{
		const auto& log = host_.CallLog();
		return std::count_if(log.begin(), log.end(),
							 [&entry](const std::string& line) { return line.rfind(entry + " ", 0) == 0; });
	}

	GS::Guid guid_ = modeltest::GuidNumber(41);
};

}  // namespace elementstest
