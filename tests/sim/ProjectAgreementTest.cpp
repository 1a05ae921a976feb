// What the project file's writer writes its reader reads back to the same project: each case below
// once saved a project whose next open failed or opened changed. The old writer's files still open
// as they did, and the ones it wrote that its reader refused open now.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/api/AttributeRecords.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/ZoneRecords.h"
#include "sim/host/HostParameters.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/project/ProjectWords.h"
#include "tests/sim/ProjectFileTestSupport.h"
#include "tests/support/DoubleBits.h"

namespace {
namespace project_agreement_test {

// Starts from one small project, changes the host's store directly into states that are hard to
// put into text, and has the shared helper check that the saved project opens as it was. The
// project holds one parameter in two places, the library part's own row and the encoded rows in
// the placed object's memo, so the helpers for names and descriptions change both. Further tests
// pin down how names are quoted, when an attribute stays a raw line, and how older lines are read.
const char* const project =
	"part 1 name=\"P\" type=4 a=1 b=1\n"
	"  param A length 1\n"
	"plan current window\n"
	"  object @o1 libIndex=1\n"
	"    param A length 1\n"
	"section 1,101\n"
	"  proxy @x1 targetType=1 targetGuid=@o1\n";

// These keys must match the project text, since elements are looked up by database: "plan" is
// found under 1, 0, 0 and "section 1,101" under 2, 1, 101.
const sim::HostDatabase plan{1, 0, 0};
const sim::HostDatabase section{2, 1, 101};
// A NaN whose quiet bit is clear. Arithmetic or a conversion may set that bit and so change the
// value's bits, and a NaN never equals itself, so only the bits can tell whether it came through.
const double signalling = doublebits::FromBits(0x7FF0000000000001ull);

// Returns a reference into the store, so what a caller assigns is what gets saved. It throws when
// the part or its parameter is not there.
LibPartParameterRecord& PartRow(sim::HostStore& store)
{
	return store.LibraryParts().parts.at(0).parameters.at(0).record;
}

// The object's parameter rows, changed by change.
void ChangeObjectRows(sim::HostStore& store, const std::function<void(LibPartParameterRecord&)>& change)
{
	// A reference to the memo's own bytes. The rows decoded from it are a copy, so a change counts
	// only once they are encoded back into it.
	std::string& bytes = store.Elements().Find(plan, sim::NameGuid("o1"))->memo.at(sim::ParameterMemoField);
	sim::HostParameterRows rows = sim::DecodeParameters(bytes);
	change(rows.at(0).record);
	bytes = sim::EncodeParameters(rows);
}

void NameBoth(sim::HostStore& store, const std::string& name)
{
	const auto put = [&name](LibPartParameterRecord& record) {
		// Clearing first removes the rest of a longer old name, which would otherwise remain
		// behind a shorter one.
		std::memset(record.name, 0, sizeof record.name);
		// Copies by length and not up to a 0, so "n\0z" keeps its last byte. A name as long as the
		// field fills it and leaves no closing 0; a longer one is cut.
		std::memcpy(record.name, name.data(), std::min(name.size(), sizeof record.name));
	};
	put(PartRow(store));
	ChangeObjectRows(store, put);
}

// Fills the description with a to z over and over: unit 25 is z and unit 26 is a again. The count
// must not exceed the field, as nothing here limits it; 256 fills it with no closing 0, and 255
// leaves room for one.
void DescribeBoth(sim::HostStore& store, std::size_t units)
{
	const auto put = [units](LibPartParameterRecord& record) {
		std::memset(record.description, 0, sizeof record.description);
		for (std::size_t i = 0; i < units; ++i)
			record.description[i] = static_cast<char16_t>(u'a' + i % 26);
	};
	put(PartRow(store));
	ChangeObjectRows(store, put);
}

// One state to save: what names it in a failure's trace, and change puts it into a store that
// already holds the project.
struct Case {
	const char* what;
	std::function<void(sim::HostStore&)> change;
};

TEST(ProjectAgreementTest, WhatTheHostHoldsOpensAsItWasSaved)
{
	const Case cases[] = {
		{"a parameter description of the field's full width", [](sim::HostStore& store) { DescribeBoth(store, 256); }},
		{"a parameter description one short of it", [](sim::HostStore& store) { DescribeBoth(store, 255); }},
		{"a parameter name with a blank", [](sim::HostStore& store) { NameBoth(store, "a b"); }},
		{"a parameter name with =", [](sim::HostStore& store) { NameBoth(store, "a=b"); }},
		{"a parameter name that is quoted", [](sim::HostStore& store) { NameBoth(store, "\"q\""); }},
		{"a parameter name with a tab", [](sim::HostStore& store) { NameBoth(store, "a\tb"); }},
		{"a parameter name that starts with #", [](sim::HostStore& store) { NameBoth(store, "#x"); }},
		{"a parameter name that starts with <<", [](sim::HostStore& store) { NameBoth(store, "<<END"); }},
		{"an empty parameter name", [](sim::HostStore& store) { NameBoth(store, ""); }},
		{"a parameter name of the field's full width", [](sim::HostStore& store) { NameBoth(store, std::string(32, 'n')); }},
		{"a parameter name with a byte after its end",
		 [](sim::HostStore& store) { NameBoth(store, std::string("n\0z", 3)); }},
		{"a parameter of a type the lines have no word for",
		 [](sim::HostStore& store) { PartRow(store).typeID = 99; }},
		{"a zone category's stamp name of the field's full width",
		 [](sim::HostStore& store) {
			 sim::HostAttribute& category = store.Attributes().Put(9, 2, "Office");
			 // Fills the whole field, so the name has no closing 0 and its end is known only from
			 // the field's size.
			 std::memset(category.record.zoneCategory.stampName, 'S', HostZoneStampNameSize);
		 }},
		{"a layer at index 0", [](sim::HostStore& store) { store.Attributes().Put(2, 0, "Zero"); }},
		{"a layer at index -3", [](sim::HostStore& store) { store.Attributes().Put(2, -3, "Below"); }},
		{"a proxy's own host bytes",
		 [](sim::HostStore& store) {
			 // The proxy's hostFields are not those of the element's head, which have the same
			 // name. Seven different values show a lost, moved or mixed-up byte.
			 auto& proxy = reinterpret_cast<ProxyElementRecord&>(store.Elements().Find(section, sim::NameGuid("x1"))->record);
			 for (int i = 0; i < 7; ++i)
				 proxy.hostFields[i] = static_cast<UInt8>(i + 1);
		 }},
		{"a zone's head stamp, a key of the zone's own",
		 [](sim::HostStore& store) {
			 const Int32 index = store.Elements().Add(plan, 17, sim::NameGuid("z1"));
			 // The stamp in the head is a separate field from the zone's stampIndex, which is what
			 // stamp= on a zone line sets.
			 store.Elements().Find(plan, 17, index)->record.head.stamp = 77;
		 }},
		{"a curtain wall part's text that holds its owner's key",
		 [](sim::HostStore& store) {
			 std::string error;
			 // This read replaces the project in the store. The id contains text that looks like
			 // the key naming the part's owner, so the writer must not take it for that key. A
			 // failed ASSERT leaves only this lambda, not the test.
			 ASSERT_TRUE(sim::ReadProjectFile("plan current window\n  curtainwall @c\n    panel @p1 id=\"w ownerGuid=@c \"\n",
											  store, error))
				 << error;
		 }},
		{"an element with memo data and no memo flag",
		 [](sim::HostStore& store) { store.Elements().Find(plan, sim::NameGuid("o1"))->record.head.memoFlag = 0; }},
		{"a signalling NaN in an IFC value's raw form",
		 [](sim::HostStore& store) {
			 sim::HostIFCProperty property;
			 std::strcpy(property.record.setName, "S");
			 std::strcpy(property.record.name, "N");
			 std::strcpy(property.record.singleValue.typeName, "IfcReal");
			 property.record.singleValue.realValue = signalling;
			 store.IFC().Of(sim::NameGuid("o1")).properties.push_back(property);
		 }},
		{"signalling NaNs in a library part's numbers",
		 [](sim::HostStore& store) {
			 sim::HostLibPart& part = store.LibraryParts().parts.at(0);
			 part.a = signalling;
			 // Negation changes the sign bit, so a and b differ in that one bit and a lost sign
			 // would show.
			 part.b = -signalling;
			 part.parameters.at(0).record.realValue = signalling;
			 // Without this flag the two limits below would not count as a range.
			 part.parameters.at(0).hasRange = true;
			 part.parameters.at(0).rangeMin = signalling;
			 part.parameters.at(0).rangeMax = 2.0;
		 }},
		{"signalling NaNs in the model's box, the camera and a storey's level",
		 [](sim::HostStore& store) {
			 store.Services().modelBox = HostBox3D{signalling, 0, 1, 1, 0, 1};
			 store.Services().projection3D.isPerspective = true;
			 store.Services().projection3D.perspective.cameraZ = signalling;
			 sim::HostStorey storey;
			 storey.level = signalling;
			 store.Elements().storeys.push_back(storey);
			 // -0.0 equals 0.0 in a comparison, so only its sign bit can show that it was kept.
			 store.Elements().topLevel = -0.0;
		 }},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.what);
		// A new store for each case, so that no change carries over into the next.
		sim::HostStore store;
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(project, store, error)) << error;
		test.change(store);
		EXPECT_TRUE(projectfiletest::OpensAsSaved(store));
	}
}

// A quoted name is the name with its quotes; a name the tokenizer would split is quoted.
TEST(ProjectAgreementTest, ParameterNamesThatAreNoPlainWordAreQuoted)
{
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(project, store, error)) << error;
	// Here the quotes belong to the name. The saved line has an outer pair to mark a quoted word
	// and the name's own pair escaped inside it; written bare, the name would read back as q.
	NameBoth(store, "\"q\"");
	const std::string saved = sim::WriteProjectFile(store);
	EXPECT_NE(saved.find("  param \"\\\"q\\\"\" length 1\n"), std::string::npos) << saved;
	EXPECT_NE(saved.find("    param \"\\\"q\\\"\" length 1\n"), std::string::npos) << saved;
	NameBoth(store, "plain.name_1");
	EXPECT_NE(sim::WriteProjectFile(store).find("  param plain.name_1 length 1\n"), std::string::npos);
	struct Word {
		const char* text;
		const char* written;
	};
	// Position matters: # and << need quotes only at the start of a word, so "a#" and a single "<"
	// stay plain. An empty text needs quotes to be seen at all, and bytes above ASCII do not.
	const Word words[] = {{"a", "a"}, {"", "\"\""}, {"a b", "\"a b\""}, {"#a", "\"#a\""}, {"a#", "a#"},
						  {"<<E", "\"<<E\""}, {"<E", "<E"}, {"a=b", "\"a=b\""}, {"\xC3\xA9", "\xC3\xA9"}};
	for (const Word& word : words)
		EXPECT_EQ(sim::Word(word.text), word.written) << word.text;
}

// A raw "attribute 2 0" line, the one way a layer at 0 comes from a file, is written back so.
TEST(ProjectAgreementTest, ALayerBelowOneFromARawLineStaysRaw)
{
	// Zeroed first, so that what is not set below is 0 and can be cut from the end of the bytes.
	HostAttributeRecord record{};
	record.header.typeID = 2;
	record.header.index = 0;
	std::strcpy(record.header.name, "Zero");
	std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
	// Cuts the zeros at the end, so bytes= may be shorter than the record. The name keeps the rest
	// from being empty.
	bytes.erase(bytes.find_last_not_of('\0') + 1);
	const std::string text = "attribute 2 0 bytes=" + sim::Hex(bytes) + "\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	const std::string saved = sim::WriteProjectFile(store);
	// A "layer 0" line would not do, since the raw line is the only form in which a layer at 0 can
	// be read.
	EXPECT_EQ(saved.find("layer 0"), std::string::npos) << saved;
	EXPECT_TRUE(projectfiletest::OpensAsSaved(store));
}

// Lines the old writer wrote: a proxy's "hostFields=" went into the head, as it reads still; a
// description of 256 units, which its reader refused, opens; a zone's stamp= is its stamp index.
TEST(ProjectAgreementTest, TheOldWritersLinesOpenAsTheyDidOrOpenAtLast)
{
	const std::string text = "part 1 name=\"P\"\n"
							 "  param A length 1 description=\"" + std::string(256, 'd') + "\"\n"
							 "plan current window\n"
							 "  zone @z1 stamp=5\n"
							 "section 1,101\n"
							 "  proxy @x1 hostFields=0102 targetType=1\n";
	sim::HostStore store;
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile(text, store, error)) << error;
	// The last of the 256 units is a letter, so the description was stored whole and without a
	// closing 0.
	EXPECT_EQ(store.LibraryParts().parts.at(0).parameters.at(0).record.description[255], u'd');
	const ElementHeadRecord& head = store.Elements().Find(section, sim::NameGuid("x1"))->record.head;
	EXPECT_EQ(head.hostFields[0], 1);
	EXPECT_EQ(head.hostFields[1], 2);
	const auto& zone = reinterpret_cast<const ZoneElementRecord&>(store.Elements().Find(plan, sim::NameGuid("z1"))->record);
	// The zone line's 5 must go to stampIndex alone; the head's own stamp stays 0.
	EXPECT_EQ(zone.head.stamp, 0);
	EXPECT_EQ(zone.stampIndex, 5);
	EXPECT_TRUE(projectfiletest::OpensAsSaved(store));
	// One unit more than the field holds, which marks the limit: 256 opens and 257 is refused,
	// with the number of the param line.
	const std::string longer = "part 1 name=\"P\"\n  param A length 1 description=\"" + std::string(257, 'd') + "\"\n";
	projectfiletest::ExpectReadFails(longer, "line 2: parameter description too long", store);
}

}  // namespace project_agreement_test
}  // namespace
