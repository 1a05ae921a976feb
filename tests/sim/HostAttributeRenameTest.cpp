// The stand-in host refuses a change that renames an attribute to a name another of its type
// holds, as it refuses making one under that name; the attribute stays as it was.
#include <string>

#include <gtest/gtest.h>

#include "platform/api/AttributeRecords.h"
#include "platform/api/HostApi.h"
#include "tests/sim/HostAttributesFixture.h"

namespace {
namespace host_attribute_rename_test {

class HostAttributeRenameTest : public hostattributestest::HostAttributesFixture {};

TEST_F(HostAttributeRenameTest, ARenameToANameAnotherLayerHoldsIsRefusedAndChangesNothing)
{
	Attributes().Put(2, 1, "Model");
	Attributes().Put(2, 2, "Drafting");
	Attributes().Put(1, 1, "Drafting");  // a pen (another type) may hold the name
	HostAttributeRecord record = Record(2, 2, "Model");
	EXPECT_EQ(HostApi::ModifyAttribute(&record, nullptr), HostErrBadParameters);
	EXPECT_STREQ(Attributes().Find(2, 2)->record.header.name, "Drafting");
	EXPECT_STREQ(Attributes().Find(2, 1)->record.header.name, "Model");

	// Its own name, a free name, and a name only another type holds are taken.
	for (const char* name : {"Drafting", "Notes", "Drafting"}) {
		SCOPED_TRACE(name);
		record = Record(2, 2, name);
		EXPECT_EQ(HostApi::ModifyAttribute(&record, nullptr), NoError);
		EXPECT_STREQ(Attributes().Find(2, 2)->record.header.name, name);
	}
	record = Record(2, 1, "Drafting");
	EXPECT_EQ(HostApi::ModifyAttribute(&record, nullptr), HostErrBadParameters);
	EXPECT_STREQ(Attributes().Find(2, 1)->record.header.name, "Model");
}

}  // namespace host_attribute_rename_test
}  // namespace
