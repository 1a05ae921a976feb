// Attribute-valued parameters: the builders by setting, and the attribute state's caching.
#include <memory>

#include "framework/library/parameters/AttributeParameter.h"
#include "framework/library/parameters/AttributeState.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/model/attributes/Fill.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace attribute_state_test {

using namespace morvanix;

namespace {

Pen PenOf(Int16 index)
{
	return Pen(AttributeRove(index, 1, nullptr));
}

LineStyle LineOf(Int16 index)
{
	return LineStyle(AttributeRove(index, 3, nullptr));
}

class AttributeStateTest : public modeltest::ElementFixture {};

TEST_F(AttributeStateTest, BuildersBySetting)
{
	// An array collects every distinct index, one per row.
	ParameterList list;
	UInt32 position = 9;
	Parameter* made = AttributeParameter::Build(LineOf(5), &list, String("lt"), String("Line"), 0, position);
	ASSERT_NE(made, nullptr);
	EXPECT_NE(dynamic_cast<LineStyleParameter*>(made), nullptr);
	EXPECT_TRUE(made->IsArray());
	EXPECT_EQ(position, 0u);
	EXPECT_EQ(made, AttributeParameter::Build(LineOf(7), &list, String("lt"), String("Line"), 0, position));
	EXPECT_EQ(position, 1u);
	AttributeParameter::Build(LineOf(5), &list, String("lt"), String("Line"), 0, position);
	EXPECT_EQ(position, 0u);
	EXPECT_EQ(made->GetRowCount(), 2u);
	EXPECT_EQ(list.GetCount(), 1u);

	// Numbered parameters: an index already held is found, another gets the next number.
	ParameterList pens;
	std::unique_ptr<PenParameter> first(new PenParameter(String("pen1"), String(), PenOf(3), 0, 1, 1, false));
	std::unique_ptr<PenParameter> second(new PenParameter(String("pen2"), String(), PenOf(4), 0, 1, 1, false));
	first->SetValueFrom(3, 0, 0);
	second->SetValueFrom(4, 0, 0);
	pens.Add(first.release());
	pens.Add(second.release());
	Parameter* four = AttributeParameter::Build(PenOf(4), &pens, String("pen"), String(), 2, position);
	EXPECT_EQ(four, pens.GetAt(1));
	Parameter* nine = AttributeParameter::Build(PenOf(9), &pens, String("pen"), String(), 2, position);
	ASSERT_NE(nine, nullptr);
	EXPECT_EQ(nine->GetName(), String("pen3"));
	EXPECT_EQ(dynamic_cast<PenParameter*>(nine)->GetValueAt(0, 0), 9);

	// Rows of the cases that make nothing.
	const struct {
		const char* name;
		Int32 setting;
		bool withList;
	} none[] = {{"missing", -2, true}, {"", 0, true}, {"", -1, true}, {"lt", -3, true}, {"lt", -4, true},
				{"lt", 0, false}};
	for (const auto& row : none) {
		ParameterList empty;
		EXPECT_EQ(AttributeParameter::Build(LineOf(5), row.withList ? &empty : nullptr, String(row.name), String(),
											row.setting, position),
				  nullptr)
			<< row.name << " " << row.setting;
		EXPECT_EQ(empty.GetCount(), 0u);
	}

	// One plain parameter, made once.
	ParameterList plain;
	Parameter* fill = AttributeParameter::Build(Fill(AttributeRove(2, 4, nullptr)), &plain, String("f"), String(), -1, position);
	ASSERT_NE(fill, nullptr);
	EXPECT_FALSE(fill->IsArray());
	EXPECT_EQ(fill, AttributeParameter::Build(Fill(AttributeRove(2, 4, nullptr)), &plain, String("f"), String(), -2, position));
	// Earlier lines refer to it by name: another index leaves it and is written as a number.
	EXPECT_EQ(AttributeParameter::Build(Fill(AttributeRove(6, 4, nullptr)), &plain, String("f"), String(), -2, position),
			  nullptr);
	EXPECT_EQ(AttributeParameter::Build(Fill(AttributeRove(6, 4, nullptr)), &plain, String("f"), String(), -1, position),
			  nullptr);
	EXPECT_EQ(dynamic_cast<FillParameter*>(fill)->GetValueAt(0, 0), 2);
	EXPECT_EQ(plain.GetCount(), 1u);
}

TEST_F(AttributeStateTest, NumberedSettingsTouchOnlyTheParametersTheyName)
{
	// Two rowless pen arrays the setting does not name: one of another name, one that only begins
	// with the name.
	ParameterList list;
	PenParameter* edges = new PenParameter(String("edgePens"), String(), PenOf(1), 0, 1, 1, true);
	PenParameter* widths = new PenParameter(String("penWidth"), String(), PenOf(1), 0, 1, 1, true);
	ASSERT_TRUE(edges->SetRowCount(0));
	ASSERT_TRUE(widths->SetRowCount(0));
	list.Add(edges);
	list.Add(widths);
	UInt32 position = 5;
	Parameter* made = AttributeParameter::Build(PenOf(9), &list, String("pen"), String(), 1, position);
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->GetName(), String("pen1"));
	EXPECT_EQ(dynamic_cast<PenParameter*>(made)->GetValueAt(0, 0), 9);
	EXPECT_EQ(position, 0u);
	EXPECT_EQ(edges->GetRowCount(), 0u);
	EXPECT_EQ(widths->GetRowCount(), 0u);

	// A rowless array the setting does name takes the index in its first row.
	PenParameter* named = new PenParameter(String("pen7"), String(), PenOf(1), 0, 1, 1, true);
	ASSERT_TRUE(named->SetRowCount(0));
	list.Add(named);
	EXPECT_EQ(AttributeParameter::Build(PenOf(4), &list, String("pen"), String(), 1, position), named);
	EXPECT_EQ(named->GetRowCount(), 1u);
	EXPECT_EQ(named->GetValueAt(0, 0), 4);

	// Numbers of one digit run out at 9: the next index is left to be written as a number.
	EXPECT_EQ(AttributeParameter::Build(PenOf(5), &list, String("pen"), String(), 1, position)->GetName(),
			  String("pen8"));
	EXPECT_EQ(AttributeParameter::Build(PenOf(6), &list, String("pen"), String(), 1, position)->GetName(),
			  String("pen9"));
	const UInt32 count = list.GetCount();
	EXPECT_EQ(AttributeParameter::Build(PenOf(12), &list, String("pen"), String(), 1, position), nullptr);
	EXPECT_EQ(list.GetCount(), count);
}

TEST_F(AttributeStateTest, StateCachesWhatIsInForce)
{
	ParameterList list;
	AttributeState state(&list);
	state.SetNames(3, String("lt"), String("Line"), 0, 0);
	UInt32 position = 0;
	EXPECT_NE(state.UseAttribute(LineOf(5), position, true, 0), nullptr);
	EXPECT_EQ(state.UseAttribute(LineOf(5), position, true, 0), nullptr) << "already in force";
	EXPECT_EQ(state.GetCurrent(3), 5);
	EXPECT_NE(state.UseAttribute(LineOf(5), position, false, 0), nullptr) << "without the cache";

	state.SetPenNames(0, String("p"), String(), -1);
	state.SetPenNames(5, String("ignored"), String(), -1);
	EXPECT_TRUE(state.NeedsChange(PenOf(2), 0));
	EXPECT_NE(state.UseAttribute(PenOf(2), position, true, 0), nullptr);
	EXPECT_TRUE(state.NeedsChange(PenOf(2), 0)) << "no slot made current yet";
	// The writer makes the pen current in its slot once written.
	state.SetCurrent(1, 2, 0);
	EXPECT_FALSE(state.NeedsChange(PenOf(2), 0));
	EXPECT_TRUE(state.NeedsChange(PenOf(2), 1)) << "another slot was used last";
	EXPECT_EQ(state.UseAttribute(PenOf(2), position, true, 0), nullptr);
	EXPECT_EQ(state.UseAttribute(PenOf(2), position, true, 4), nullptr) << "no slot 4";
	EXPECT_TRUE(state.HasCurrent(1, 0));
	EXPECT_FALSE(state.HasCurrent(1, 1));

	state.SetPenNames(1, String(), String(), AttributeState::Disabled);
	EXPECT_FALSE(state.NeedsChange(PenOf(8), 1)) << "a disabled slot never changes";
	EXPECT_EQ(state.GetSetting(1, 1), AttributeState::Disabled);
	EXPECT_EQ(state.GetSetting(9, 0), 0);
}

}  // namespace

}  // namespace attribute_state_test
}  // namespace
