// Parameter values, descriptions and part names and IDs cut to a host field fall between whole
// characters: a text of 255 units and a surrogate pair reads back without half a pair.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/library/parts/Library.h"
#include "framework/library/parts/ParametricSource.h"
#include "framework/model/text/TextField.h"
#include "framework/model/text/TextRecord.h"
#include "platform/api/LibPartRecords.h"
#include "platform/api/LibPartParameterRecord.h"
#include "framework/model/elements/ComponentRove.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/project/HostStore.h"
#include "tests/model/ElementTestSupport.h"
#include "tests/support/FieldTexts.h"

namespace {
namespace parameter_text_cut_test {

using morvanix::ParameterList;
using morvanix::String;
using morvanix::StringParameter;

const std::string Grin = "\xF0\x9F\x98\x80";  // U+1F600, a surrogate pair in UTF-16

class ParameterTextCutTest : public modeltest::ElementFixture {};

TEST_F(ParameterTextCutTest, ValuesAndDescriptionsKeepWholeCharactersThroughTheRecords)
{
	const struct {
		std::string text;
		std::string kept;
	} rows[] = {
		{std::string(255, 'a') + Grin, std::string(255, 'a')},
		{std::string(254, 'a') + Grin, std::string(254, 'a') + Grin},
		{std::string(254, 'a') + Grin + "b", std::string(254, 'a') + Grin},
		{std::string(256, 'a') + "b", std::string(256, 'a')},
	};
	for (const auto& row : rows) {
		ParameterList list;
		list.Add(new StringParameter(String("split"), String(row.text.c_str())));
		list.Add(new StringParameter(String("described"), String(row.text.c_str()), 0, 0, 0, false));
		list.GetAt(1)->SetValueText(String("v"), 0, 0);
		GSHandle handle = nullptr;
		ASSERT_TRUE(list.ToHostHandle(handle));
		ParameterList read;
		ASSERT_TRUE(read.FromHostHandle(handle));
		ParameterList::DisposeHostHandle(handle);
		String value;
		EXPECT_EQ(std::string(read.GetAt(0)->GetValueText(value, 0, 0).CStr()), row.kept) << row.text.size();
		EXPECT_EQ(std::string(read.GetAt(1)->GetDescription().CStr()), row.kept) << row.text.size();

		// The change record points at the same cut, terminated.
		ParameterChangeRecord change;
		ASSERT_TRUE(list.GetAt(0)->ToChangeRecord(change, 0, 0));
		EXPECT_EQ(std::string(String(GS::UniString(change.textValue)).CStr()), row.kept) << row.text.size();
	}
}

TEST_F(ParameterTextCutTest, AChangeIsNeverSentUnderACutName)
{
	// The host changes parameters by name: two names alike in their first 31 bytes would meet.
	const std::string stem(31, 'p');
	StringParameter whole(String(stem.c_str()), String("x"));
	StringParameter longer(String((stem + "q").c_str()), String("y"));
	ParameterChangeRecord change;
	EXPECT_TRUE(whole.ToChangeRecord(change, 0, 0));
	EXPECT_EQ(std::string(change.name), stem);
	EXPECT_FALSE(longer.ToChangeRecord(change, 0, 0));
	EXPECT_EQ(change.name[0], 0);
}

TEST_F(ParameterTextCutTest, PartNamesAndIdsKeepWholeCharacters)
{
	morvanix::ObjectSource source;
	source.SetName(String((std::string(254, 'n') + Grin).c_str()));
	EXPECT_EQ(std::string(source.GetName().CStr()), std::string(254, 'n'));
	source.SetFileName(String((std::string(253, 'f') + Grin).c_str()));
	EXPECT_EQ(std::string(source.GetFileName().CStr()), std::string(253, 'f') + Grin);
	source.SetUniqueId(String((std::string(126, 'i') + "\xC3\xA9").c_str()));
	EXPECT_EQ(std::string(source.GetUniqueId().CStr()), std::string(126, 'i'));
	source.SetSecondId(String((std::string(125, 'i') + "\xC3\xA9").c_str()));
	EXPECT_EQ(std::string(source.GetSecondId().CStr()), std::string(125, 'i') + "\xC3\xA9");
}

using fieldtexts::FieldTexts;
using fieldtexts::Fill;
using fieldtexts::WholeWithin;

// A full name field, and full id fields of a part record, are read within them (the field after
// each holds text, so a read past one shows) and never with half a character.
TEST_F(ParameterTextCutTest, FullNameAndIdFieldsAreReadWithinThemInWholeCharacters)
{
	for (const std::string& text : FieldTexts()) {
		SCOPED_TRACE(text.substr(0, 12));
		LibPartParameterRecord record = sim::HostLibraryParts::NumberParameter("x", 4, 1.5);
		Fill(record.name, LibPartParameterNameSize, text);
		std::fill(std::begin(record.description), std::end(record.description), u'D');
		std::unique_ptr<morvanix::Parameter> made(morvanix::ParameterFactory::Create(record));
		ASSERT_NE(made, nullptr);
		EXPECT_EQ(std::string(made->GetName().CStr()), WholeWithin(text, LibPartParameterNameSize));

		HostLibPartRecord part;
		std::memset(&part, 0, sizeof part);
		Fill(part.ownId, LibPartIdSize, text);
		Fill(part.secondId, LibPartIdSize, text);
		std::memset(&part.kind, 0x41, sizeof part.kind);
		morvanix::ObjectSource source(part, morvanix::ComponentRove(0, 4, nullptr));
		EXPECT_EQ(std::string(source.GetUniqueId().CStr()), WholeWithin(text, LibPartIdSize));
		EXPECT_EQ(std::string(source.GetSecondId().CStr()), WholeWithin(text, LibPartIdSize));

		host_.Store().LibraryParts().hostTexts[7] = text;
		EXPECT_EQ(std::string(morvanix::Library::GetHostText(7).CStr()), WholeWithin(text, HostTextSize - 1));
	}
}

// Value lists cut their values from the script's bytes: values of every character width come back
// whole, and nothing after a closing quote joins the value.
TEST_F(ParameterTextCutTest, ValueListsCutValuesOfEveryCharacterWidth)
{
	const struct {
		const char* script;
		const char* name;
		std::vector<std::string> values;
	} rows[] = {
		{"VALUES \"mat\" \"B\xC3\xA9ton\", \"Brique\"\n", "mat", {"B\xC3\xA9ton", "Brique"}},
		{"VALUES \"angle\" \"45\xC2\xB0\", \"90\xC2\xB0\"\r\nVALUES \"x\" \"y\"", "angle", {"45\xC2\xB0", "90\xC2\xB0"}},
		{"VALUES 'w' '\xE6\x9C\xA8', '\xE9\x89\x84'\n", "w", {"\xE6\x9C\xA8", "\xE9\x89\x84"}},
		{"VALUES \"\xF0\x9F\x98\x80\" \"\xF0\x9F\x98\x80\xF0\x9F\x8E\x89\", 'a\xC3\xA9\xE6\x9C\xA8\xF0\x9F\x98\x80',\n"
		 "  \"z\"\n",
		 "\xF0\x9F\x98\x80", {"\xF0\x9F\x98\x80\xF0\x9F\x8E\x89", "a\xC3\xA9\xE6\x9C\xA8\xF0\x9F\x98\x80", "z"}},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.script);
		morvanix::ObjectSource source;
		source.SetValueListScript(String(row.script));
		const morvanix::TextRecord* values = source.GetValueList(String(row.name));
		ASSERT_NE(values, nullptr);
		std::vector<std::string> read;
		for (UInt32 i = 0; i < values->GetCount(); ++i)
			read.push_back((*values)[i]->GetText().CStr());
		EXPECT_EQ(read, row.values);
	}
}

}  // namespace parameter_text_cut_test
}  // namespace
