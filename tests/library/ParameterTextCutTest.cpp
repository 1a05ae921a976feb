// Parameter values, descriptions and part names and IDs cut to a host field fall between whole
// characters: a text of 255 units and a surrogate pair reads back without half a pair.
#include <cstring>
#include <memory>
#include <string>

#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/library/parts/ParametricSource.h"
#include "platform/api/LibPartParameterRecord.h"
#include "tests/model/ElementTestSupport.h"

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

}  // namespace parameter_text_cut_test
}  // namespace
