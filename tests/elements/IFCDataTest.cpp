/*
 * Checks how IFC properties, attributes and classification references are built and how they write
 * themselves into host records, without an element in between. A typical test constructs an
 * object, or has Create make one from a record, calls ToHost on a zeroed record and compares the
 * fields. Kinds with several values hang handles on the record, so whoever filled or received such
 * a record frees them with DisposeIFCPropertyLists. The fixture clears the shared name caches
 * after each test, so pooled texts do not carry over into the next.
 */
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "framework/core/settings/BooleanSetting.h"
#include "framework/core/settings/Int32Setting.h"
#include "framework/core/settings/Int64Setting.h"
#include "framework/core/settings/RealSetting.h"
#include "framework/core/settings/StringSetting.h"
#include "tests/elements/IFCFixture.h"

namespace elementstest {
namespace {
namespace ifc_data_test {

using namespace morvanix;

using IFCDataTest = IFCTest;

std::string ValueText(const IFCValueRecord& value)
{
	// The conversion to std::string makes EXPECT_EQ compare characters; bare C strings would be
	// compared by address.
	return value.textValue;
}

// Treats the handle's block as a packed array of records. The index is zero-based and unchecked,
// so a count check belongs before the call, and the reference must not be used after the lists are
// disposed.
const IFCValueRecord& ValueAt(GSConstHandle values, Int32 index)
{
	return reinterpret_cast<const IFCValueRecord*>(*values)[index];
}

TEST_F(IFCDataTest, TypeNamesChooseTheSettingClass)
{
	struct Case {
		const char* typeName;
		Int32 kind;
	};
	// Several type names can share a class: IfcLogical and IfcBoolean both become booleans. A name
	// that is not known, here IfcWhatever, falls back to a string.
	const Case cases[] = {{"IfcInteger", Setting::Int64Type}, {"IfcLogical", Setting::BooleanType},
						  {"IfcBoolean", Setting::BooleanType}, {"IfcReal", Setting::RealType},
						  {"IfcLengthMeasure", Setting::LengthType}, {"IfcIdentifier", Setting::IDType},
						  {"IfcLabel", Setting::StringType}, {"IfcWhatever", Setting::StringType}};
	for (const Case& c : cases) {
		// No initial value is given, yet the property must already hold a setting of the right
		// class for callers to fill.
		IFCSingleValue property(String("P"), String("Set"), String(c.typeName), String());
		ASSERT_NE(property.GetValue(), nullptr) << c.typeName;
		EXPECT_EQ(property.GetValue()->GetTypeCode(), c.kind) << c.typeName;
		EXPECT_EQ(property.GetValueType().GetTypeName(), c.typeName);
	}
	// With false the string fallback is off, and kind 0 tells the caller that the name is unknown.
	EXPECT_EQ(IFCValueType(String("IfcWhatever"), false).kind, 0);
}

TEST_F(IFCDataTest, ValuesAreWrittenByKind)
{
	IFCSingleValue flag(String("F"), String("Set"), String("IfcBoolean"), String(), nullptr);
	flag.SetValue(BooleanSetting(false));
	IFCPropertyRecord record{};
	ASSERT_TRUE(flag.ToHost(record));
	EXPECT_FALSE(record.singleValue.boolValue);
	EXPECT_STREQ(record.singleValue.typeName, "IfcBoolean");

	IFCSingleValue text(String("T"), String("Set"), String("IfcLabel"), String());
	IFCPropertyRecord textRecord{};
	// The leftover character proves that an empty text is written over the field instead of being
	// skipped.
	textRecord.singleValue.textValue[0] = 'x';
	ASSERT_TRUE(text.ToHost(textRecord));
	EXPECT_STREQ(textRecord.singleValue.textValue, "");
	EXPECT_STREQ(textRecord.singleValue.typeName, "IfcLabel");

	// The initial value is a 32-bit setting while IfcInteger holds a 64-bit one, so -5 has to keep
	// its sign through the conversion.
	const Int32Setting minusFive(-5);
	IFCSingleValue number(String("N"), String("Set"), String("IfcInteger"), String(), &minusFive);
	IFCPropertyRecord numberRecord{};
	ASSERT_TRUE(number.ToHost(numberRecord));
	EXPECT_EQ(numberRecord.singleValue.intValue, -5);
}

TEST_F(IFCDataTest, CreateRefusesRecordsWithoutKindNamesOrValue)
{
	// The least that Create accepts for a single value: a set name, a name and a type name. The
	// text may stay empty.
	IFCPropertyRecord good{};
	std::strcpy(good.setName, "Set");
	std::strcpy(good.name, "P");
	std::strcpy(good.singleValue.typeName, "IfcLabel");
	std::unique_ptr<IFCProperty> made(IFCProperty::Create(good));
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->GetDataKind(), 0);

	IFCPropertyRecord kind5 = good;
	kind5.valueKind = 5;
	IFCPropertyRecord noSet = good;
	noSet.setName[0] = 0;
	IFCPropertyRecord noName = good;
	noName.name[0] = 0;
	IFCPropertyRecord noType = good;
	noType.singleValue.typeName[0] = 0;
	// A list without a handle is refused even though the single value copied from the good record
	// is still filled in.
	IFCPropertyRecord emptyList = good;
	emptyList.valueKind = IFCListValueKind;
	IFCPropertyRecord untypedList = emptyList;
	IFCValueRecord untyped{};
	// Only this copy gets a handle, after the other records were copied, so it is the only one to
	// dispose below.
	ASSERT_TRUE(AppendIFCValue(&untypedList.listValues, untyped));
	for (const IFCPropertyRecord* record : {&kind5, &noSet, &noName, &noType, &emptyList, &untypedList}) {
		std::unique_ptr<IFCProperty> none(IFCProperty::Create(*record));
		EXPECT_EQ(none, nullptr);
	}
	DisposeIFCPropertyLists(untypedList);
}

TEST_F(IFCDataTest, AlikeNamesShareOneTextThatOutlivesTheCaches)
{
	IFCSingleValue first(String("Width"), String("Set"), String("IfcReal"), String());
	IFCSingleValue second(String("Width"), String("Other"), String("IfcReal"), String());
	// Addresses are compared, not texts: the same name in two different sets must be one pooled
	// string.
	EXPECT_EQ(&first.GetName(), &second.GetName());
	EXPECT_EQ(&first.GetValueType().GetTypeName(), &second.GetValueType().GetTypeName());

	// Dropping the pools at a callback entry must leave the live objects' texts alone.
	IFCData::ClearCaches();
	EXPECT_EQ(first.GetName(), "Width");
	IFCSingleValue third(String("Width"), String("Set"), String("IfcReal"), String());
	EXPECT_EQ(third.GetName(), "Width");
	EXPECT_EQ(third.GetValueType().kind, Setting::RealType);
}

TEST_F(IFCDataTest, EnumerationWritesItsValuesInOrderWithTheSelected)
{
	IFCPropertyRecord record{};
	std::strcpy(record.setName, "Set");
	std::strcpy(record.name, "Grade");
	record.valueKind = IFCEnumeratedValueKind;
	// The values go in as C, A, B and must come out as A, B, C, so the order is by value and not
	// by entry.
	for (const char* text : {"C", "A", "B"})
		ASSERT_TRUE(AppendIFCValue(&record.enumerationValues, sim::HostIFCProperty::Value("IfcLabel", text)));
	ASSERT_TRUE(AppendIFCValue(&record.selectedValues, sim::HostIFCProperty::Value("IfcLabel", "B")));
	std::unique_ptr<IFCProperty> made(IFCProperty::Create(record));
	// The source lists are freed before the object is used, so Create must have copied the values
	// out of them.
	DisposeIFCPropertyLists(record);
	ASSERT_NE(made, nullptr);
	ASSERT_EQ(made->GetDataKind(), IFCEnumeratedValueKind);

	IFCPropertyRecord out{};
	ASSERT_TRUE(made->ToHost(out));
	ASSERT_EQ(IFCValueCount(out.enumerationValues), 3);
	EXPECT_EQ(ValueText(ValueAt(out.enumerationValues, 0)), "A");
	EXPECT_EQ(ValueText(ValueAt(out.enumerationValues, 1)), "B");
	EXPECT_EQ(ValueText(ValueAt(out.enumerationValues, 2)), "C");
	ASSERT_EQ(IFCValueCount(out.selectedValues), 1);
	EXPECT_EQ(ValueText(ValueAt(out.selectedValues, 0)), "B");
	DisposeIFCPropertyLists(out);
}

TEST_F(IFCDataTest, TableAndBoundsAndListWriteTheirValues)
{
	// The first type is that of the defined values, the second that of the defining ones.
	IFCTableValue table(String("Load"), String("Set"), String("IfcReal"), String("IfcLabel"), String());
	table.SetEntry(StringSetting(String("T2")), RealSetting(2.0));
	table.SetEntry(StringSetting(String("T1")), RealSetting(1.0));
	IFCPropertyRecord tableRecord{};
	ASSERT_TRUE(table.ToHost(tableRecord));
	ASSERT_EQ(IFCValueCount(tableRecord.definingValues), 2);
	EXPECT_EQ(ValueText(ValueAt(tableRecord.definingValues, 0)), "T1");
	EXPECT_STREQ(ValueAt(tableRecord.definingValues, 0).typeName, "IfcLabel");
	// The two lists run in parallel. T1 was entered second but sorts to row 0, and its 1.0 must
	// move there with it.
	EXPECT_DOUBLE_EQ(ValueAt(tableRecord.definedValues, 0).realValue, 1.0);
	EXPECT_STREQ(ValueAt(tableRecord.definedValues, 0).typeName, "IfcReal");
	DisposeIFCPropertyLists(tableRecord);

	IFCTableValue emptyTable(String("Load"), String("Set"), String("IfcReal"), String("IfcLabel"), String());
	IFCPropertyRecord emptyRecord{};
	EXPECT_FALSE(emptyTable.ToHost(emptyRecord));

	IFCListValue list(String("Sizes"), String("Set"), String("IfcInteger"), String());
	IFCPropertyRecord listRecord{};
	EXPECT_FALSE(list.ToHost(listRecord)) << "an empty list writes nothing";
	// Unlike an enumeration or a table, a list keeps the order of entry: 3 stays ahead of 1.
	list.AddValue(Int64Setting(3));
	list.AddValue(Int64Setting(1));
	ASSERT_TRUE(list.ToHost(listRecord));
	ASSERT_EQ(IFCValueCount(listRecord.listValues), 2);
	EXPECT_EQ(ValueAt(listRecord.listValues, 0).intValue, 3);
	EXPECT_EQ(ValueAt(listRecord.listValues, 1).intValue, 1);
	DisposeIFCPropertyLists(listRecord);

	IFCBoundedValue bounds(String("Range"), String("Set"), String("IfcLengthMeasure"), String());
	// Both bounds exist from construction and are filled in place. They are written to fields of
	// the record itself, so no lists need disposing.
	bounds.GetLower()->SetReal(0.5);
	bounds.GetUpper()->SetReal(2.5);
	IFCPropertyRecord boundsRecord{};
	ASSERT_TRUE(bounds.ToHost(boundsRecord));
	EXPECT_DOUBLE_EQ(boundsRecord.lowerValue.realValue, 0.5);
	EXPECT_DOUBLE_EQ(boundsRecord.upperValue.realValue, 2.5);
}

TEST_F(IFCDataTest, AttributeAndClassificationReferenceWriteTheirRecords)
{
	IFCAttribute id(sim::HostIFC::Attribute("GlobalId", "IfcGloballyUniqueId", "2XQ$n5SLP5MBLyL442paFx"));
	EXPECT_EQ(id.GetValueType().kind, Setting::StringType);
	IFCAttributeRecord out{};
	ASSERT_TRUE(id.ToHost(out));
	EXPECT_STREQ(out.value, "2XQ$n5SLP5MBLyL442paFx");
	EXPECT_TRUE(out.hasValue);

	IFCAttribute unnamed(String(), String("IfcLabel"));
	IFCAttributeRecord unnamedRecord{};
	EXPECT_FALSE(unnamed.ToHost(unnamedRecord));
	EXPECT_FALSE(unnamedRecord.hasValue);

	IFCClassificationReferenceRecord record{};
	std::strcpy(record.classification.source, "Uniclass");
	std::strcpy(record.location, "http://x");
	record.locationSet = true;
	std::strcpy(record.name, "Walls");
	record.nameSet = true;
	std::unique_ptr<IFCClassificationReference> reference(IFCClassificationReference::Create(record));
	EXPECT_EQ(reference->GetName(), "Walls");
	IFCClassificationReferenceRecord back{};
	EXPECT_TRUE(reference->ToHost(back));
	// The byte comparison also covers unset fields and the tails of the text fields, so both
	// records start zeroed and ToHost must leave no stray bytes.
	EXPECT_EQ(std::memcmp(&back, &record, sizeof back), 0);
}

}  // namespace ifc_data_test
}  // namespace
}  // namespace elementstest
