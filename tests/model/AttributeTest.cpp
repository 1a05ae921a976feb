/*
 * Checks how an attribute's name is read from its header, using a small subclass that carries a
 * bare header and can report having none. The tests write the name bytes directly and read them
 * back through GetName.
 */
#include "framework/model/attributes/Attribute.h"

#include <cstring>

#include <gtest/gtest.h>

#include "sim/host/session/SimHostFixture.h"

namespace {
namespace attribute_test {

namespace {

class HeaderOnlyAttribute : public morvanix::Attribute {
public:
	explicit HeaderOnlyAttribute(bool hasRecord)
		: Attribute(morvanix::AttributeRove(), morvanix::AttributeType::None), hasRecord_(hasRecord)
	{
		// Zeroed so that the name is empty and terminated until a test writes to it.
		std::memset(&header_, 0, sizeof header_);
	}
	Attribute* Clone() const override { return new HeaderOnlyAttribute(*this); }
	morvanix::attribute_id GetType() const override { return morvanix::AttributeType::None; }
	HostAttributeRecord* MakeHostRecord() const override { return nullptr; }
	AttributeMemoRecord* MakeHostDefinitions() override { return nullptr; }
	// Null plays the attribute without a record, for which GetName has to give an empty string.
	const HostAttributeHeader* GetHeader() const override { return hasRecord_ ? &header_ : nullptr; }
	HostAttributeHeader* GetHeader() override { return hasRecord_ ? &header_ : nullptr; }
	HostAttributeHeader header_;

private:
	bool hasRecord_;
};

class AttributeTest : public sim::MemoryCheckedTest {};

TEST_F(AttributeTest, NameIsTheHeaderTextFromByteEight)
{
	HeaderOnlyAttribute pen(true);
	std::strcpy(pen.header_.name, "Contour pen \xC3\xA9");
	EXPECT_STREQ(pen.GetName().CStr(), "Contour pen \xC3\xA9");

	pen.header_.name[0] = 0;
	EXPECT_TRUE(pen.GetName().IsEmpty());

	EXPECT_TRUE(HeaderOnlyAttribute(false).GetName().IsEmpty()) << "no record, no name";
}

TEST_F(AttributeTest, UnterminatedNameStopsAtTheEndOfItsField)
{
	HeaderOnlyAttribute layer(true);
	// Leaves no terminator in the field, so the length must come from the field's size; a plain C
	// string read would run on past it.
	std::memset(layer.header_.name, 'x', sizeof layer.header_.name);
	const morvanix::String name = layer.GetName();
	EXPECT_EQ(name.ByteLength(), static_cast<Int32>(HostAttributeNameSize));
}

}  // namespace

}  // namespace attribute_test
}  // namespace
