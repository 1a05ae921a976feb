// A plain element wrapper for the model tests and a fixture whose project's plan holds elements of
// the stand-in host, with the wrapper's factory registered for every type but groups.
#pragma once

#include <cstring>

#include "framework/core/host/Host.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/attributes/Specification.h"
#include "platform/api/ElementRecords.h"
#include "sim/host/session/SimHostFixture.h"

namespace modeltest {

// Smallest concrete element: it holds the host's record by value, so changes made through the
// wrapper do not reach the host's copy by themselves.
class PlainElement : public morvanix::Element {
public:
	PlainElement(const ElementRecord& record, const morvanix::ElementRove& rove) : Element(rove), record(record) {}
	// Copies the record along with the base, which shares the 3D form and clones the
	// transformations.
	PlainElement(const PlainElement& other) = default;
	Element* Clone() const override { return new PlainElement(*this); }
	// Hands out a new copy that the caller must delete.
	ElementRecord* NewHostRecord() const override { return new ElementRecord(record); }
	ElementMemoRecord* StoreMemo(UInt32&) override { return nullptr; }
	const ElementRecord& GetHostRecord() const override { return record; }
	ElementRecord& GetHostRecord() override { return record; }

	// Matches the creator signature that Drawing registers; the caller owns the result.
	static Element* Create(const ElementRecord& record, const morvanix::ElementRove& rove)
	{
		return new PlainElement(record, rove);
	}

private:
	ElementRecord record;
};

// The number alone varies, so different numbers give different GUIDs and equal ones the same.
inline GS::Guid GuidNumber(UInt32 number)
{
	const UInt8 bytes[8] = {7, 7, 7, 7, 7, 7, 7, 7};
	return GS::Guid(number, 1, 2, bytes);
}

class ElementFixture : public sim::SimHostTest {
protected:
	static constexpr sim::HostDatabase PlanDatabase{1, 0, 0};

	// Clears project and creators left from before, then registers anew, so tests do not depend on
	// their order.
	ElementFixture()
	{
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
		morvanix::Drawing::ReleaseCreators();
		morvanix::Drawing::RegisterCoreCreators();
		morvanix::Specification::RegisterCreators();
		for (UInt8 type = 1; type <= 45; ++type) {
			// Type 28 is left out so that groups are not wrapped as PlainElement, which GetGroup
			// could not return as a Group.
			if (type != 28)
				morvanix::Drawing::RegisterCreator(&PlainElement::Create, false, morvanix::element_id(type));
		}
	}
	~ElementFixture() override
	{
		morvanix::Drawing::ReleaseCreators();
		morvanix::Specification::ReleaseCreators();
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
	}

	morvanix::Drawing* Plan() { return morvanix::theHost.GetPlanDatabase(); }
	sim::HostElements& Elements() { return host_.Store().Elements(); }
	// A new plan element with a fresh GUID; its index.
	Int32 Add(UInt8 type, const sim::HostDatabase& database = PlanDatabase)
	{
		// Incrementing first makes the numbers start at 1.
		return Elements().Add(database, type, GuidNumber(++guids), 0);
	}
	// The element must exist, since the result of Find is dereferenced directly.
	sim::HostElement& At(UInt8 type, Int32 index, const sim::HostDatabase& database = PlanDatabase)
	{
		return *Elements().Find(database, type, index);
	}
	GS::Guid GuidAt(UInt8 type, Int32 index)
	{
		GS::Guid guid;
		// The record stores the GUID as raw bytes, hence the copy instead of an assignment.
		std::memcpy(static_cast<void*>(&guid), At(type, index).record.head.guid, sizeof guid);
		return guid;
	}

	UInt32 guids = 0;
};

}  // namespace modeltest
