// The raw form of the project file's IFC lines: a property whose kind's words cannot tell it keeps
// every value with all its fields, attributes and references their flags; a raw line that is
// malformed fails with its line.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/sim/ProjectFileTestSupport.h"

namespace {
namespace project_ifc_raw_test {

const char* const head = "plan current window\n  wall @w1\n";

// Of hands back a reference that can be filled even though the opening text holds no ifc line for
// w1.
sim::HostIFCData& Data(sim::HostStore& store)
{
	return store.IFC().Of(sim::NameGuid("w1"));
}

// A property of the set and name, all else as made.
sim::HostIFCProperty Property(const char* set, const char* name)
{
	sim::HostIFCProperty property;
	std::strcpy(property.record.setName, set);
	std::strcpy(property.record.name, name);
	return property;
}

// Each property is built so that its ordinary words would read back as something else, which
// forces the raw form.
TEST(ProjectIFCRawTest, WhatNoKindsWordsTellKeepsEveryField)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(head, store, error)) << error;
	sim::HostIFCData& data = Data(store);
	// A label as the framework writes it: its text only, no boolean.
	sim::HostIFCProperty label = Property("Pset_Site", "Plain");
	// Clears the value so that its boolean is 0. A label made by Value has it at 1, as the T1 line
	// below shows, so the ordinary words would change this one. The star belongs to the text here
	// and must not be taken for the mark of a selected value.
	label.record.singleValue = IFCValueRecord{};
	std::strcpy(label.record.singleValue.typeName, "IfcLabel");
	std::strcpy(label.record.singleValue.textValue, "*starred");
	data.properties.push_back(label);
	// A real with no text, a list whose single place holds a value too, an enumeration whose
	// selected value is none of its own, a table of uneven lists, an unknown kind.
	sim::HostIFCProperty real = Property("S", "Real");
	std::strcpy(real.record.singleValue.typeName, "IfcReal");
	// The negative double nearest to zero, written as -5e-324. Rounding to fewer digits or
	// flushing tiny values to zero would lose it.
	real.record.singleValue.realValue = -std::numeric_limits<double>::denorm_min();
	data.properties.push_back(real);
	// Copied from the real, so its single value stays filled beside the list, and the words of a
	// list have no place for it.
	sim::HostIFCProperty list = real;
	std::strcpy(list.record.name, "List");
	list.record.valueKind = IFCListValueKind;
	list.listValues.push_back(sim::HostIFCProperty::Value("IfcLabel", "a"));
	data.properties.push_back(list);
	sim::HostIFCProperty enumeration = Property("S", "Enum");
	enumeration.record.valueKind = IFCEnumeratedValueKind;
	enumeration.enumerationValues.push_back(sim::HostIFCProperty::Value("IfcLabel", "A"));
	// B is not among the enumeration's values, while the star can mark just a value that is
	// listed.
	enumeration.selectedValues.push_back(sim::HostIFCProperty::Value("IfcLabel", "B"));
	data.properties.push_back(enumeration);
	sim::HostIFCProperty table = Property("S", "Table");
	table.record.valueKind = IFCTableValueKind;
	// A defining value without its defined partner cannot be written as a pair.
	table.definingValues.push_back(sim::HostIFCProperty::Value("IfcLabel", "T1"));
	data.properties.push_back(table);
	sim::HostIFCProperty unknown = table;
	std::strcpy(unknown.record.name, "Unknown");
	// No word stands for kind 9, so the raw line carries the number itself.
	unknown.record.valueKind = 9;
	data.properties.push_back(unknown);
	IFCAttributeRecord attribute = sim::HostIFC::Attribute("Tag", "IfcIdentifier", "");
	// Both flags are set by hand, so the line has to state them as hasvalue=1 and flag=1.
	attribute.hasValue = true;
	attribute.flag = true;
	data.attributes.push_back(attribute);
	// The braces zero the whole record, including the bytes behind the short name, which the
	// memcmp at the end also compares. The name is filled without its flag and the location flag
	// set without a location, giving nameset=0 and locationset=1.
	IFCClassificationReferenceRecord reference{};
	std::strcpy(reference.name, "Walls");
	reference.locationSet = true;
	data.references.push_back(reference);

	const std::string saved = sim::WriteProjectFile(store);
	EXPECT_NE(saved.find("ifc @w1 property set=\"Pset_Site\" name=\"Plain\" raw single single \"IfcLabel\" \"*starred\" 0 0 0\n"),
			  std::string::npos)
		<< saved;
	EXPECT_NE(saved.find("name=\"Real\" raw single single \"IfcReal\" \"\" 0 0 -5e-324\n"), std::string::npos);
	EXPECT_NE(saved.find("name=\"Unknown\" raw 9 defining \"IfcLabel\" \"T1\" 1 0 0\n"), std::string::npos);
	EXPECT_NE(saved.find("attribute name=\"Tag\" type=\"IfcIdentifier\" hasvalue=1 flag=1\n"), std::string::npos);
	EXPECT_NE(saved.find("classref name=\"Walls\" nameset=0 locationset=1\n"), std::string::npos);
	sim::HostStore opened;
	ASSERT_TRUE(sim::ReadProjectFile(saved, opened, error)) << error;
	EXPECT_EQ(sim::WriteProjectFile(opened), saved);
	const sim::HostIFCData& again = Data(opened);
	ASSERT_EQ(again.properties.size(), 6u);
	EXPECT_FALSE(again.properties[0].record.singleValue.boolValue);
	EXPECT_EQ(again.properties[1].record.singleValue.realValue, -std::numeric_limits<double>::denorm_min());
	EXPECT_EQ(again.properties[2].listValues.size(), 1u);
	EXPECT_STREQ(again.properties[2].record.singleValue.typeName, "IfcReal");
	EXPECT_STREQ(again.properties[3].selectedValues.at(0).textValue, "B");
	EXPECT_EQ(again.properties[5].record.valueKind, 9);
	// Comparing bytes covers the flags and the unused rest of the text fields too.
	EXPECT_EQ(std::memcmp(&again.attributes.at(0), &attribute, sizeof attribute), 0);
	EXPECT_EQ(std::memcmp(&again.references.at(0), &reference, sizeof reference), 0);
}

// The numbers are chosen to overflow: twenty nines exceed a 64-bit integer and 1e999 exceeds a
// double. Both have to be refused, not cut to the nearest value.
TEST(ProjectIFCRawTest, AMalformedRawLineFailsWithItsLine)
{
	struct Bad {
		const char* line;
		const char* message;
	};
	const Bad cases[] = {
		{"ifc @w1 property set=S name=N raw", "line 3: a raw ifc property needs its kind"},
		{"ifc @w1 property set=S name=N raw triple", "line 3: unknown ifc property kind \"triple\""},
		{"ifc @w1 property set=S name=N raw 99999999999", "line 3: unknown ifc property kind"},
		{"ifc @w1 property set=S name=N raw single single \"IfcReal\" \"\" 0 0",
		 "line 3: a raw ifc value takes its place, type, text, boolean, integer and real"},
		{"ifc @w1 property set=S name=N raw single middle \"IfcReal\" \"\" 0 0 1",
		 "line 3: unknown place of an ifc value \"middle\""},
		{"ifc @w1 property set=S name=N raw single single \"IfcReal\" \"\" 2 0 1",
		 "line 3: an ifc value's boolean is 0 or 1, not \"2\""},
		{"ifc @w1 property set=S name=N raw single single \"IfcReal\" \"\" 0 99999999999999999999 1",
		 "line 3: bad ifc integer \"99999999999999999999\""},
		{"ifc @w1 property set=S name=N raw single single \"IfcReal\" \"\" 0 0 1e999", "line 3: bad number \"1e999\""},
		{"ifc @w1 property set=S name=N raw single single \"A\" \"\" 0 0 1 single \"A\" \"\" 0 0 1",
		 "line 3: the single value twice"},
		{"ifc @w1 property set=S name=N raw table \"A\"=\"B\"", "line 3: ifc raw takes no pairs"},
		{"ifc @w1 attribute name=A type=T hasvalue=2", "line 3: number out of range: 2"},
		{"ifc @w1 classref name=A nameset=x", "line 3: bad number \"x\""},
	};
	for (const Bad& bad : cases) {
		SCOPED_TRACE(bad.line);
		sim::HostStore store;
		projectfiletest::ExpectReadFails(std::string(head) + bad.line + "\n", bad.message, store);
		EXPECT_TRUE(store.IFC().byGuid.empty());
	}
}

}  // namespace project_ifc_raw_test
}  // namespace
