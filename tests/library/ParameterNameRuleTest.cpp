// One rule for an attribute parameter's name, tried as a caller building a part: names of every
// shape (long, numbered near the record's field, differing in case, held by another class, not
// GDL names, ordinary) go through the builders, the host's parameter records and the script. Every
// name the script refers to is a parameter of the part as the records hold it, each line is drawn
// with its own pen and line type, and no two parameters share a name without case.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/files/DataBufferOut.h"
#include "framework/library/gdl/Primitive.h"
#include "framework/library/parameters/AttributeParameter.h"
#include "framework/library/parameters/AttributeState.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/model/attributes/AttributeRove.h"
#include "framework/model/attributes/LineStyle.h"
#include "framework/model/attributes/Pen.h"
#include "tests/library/GdlGrammar.h"
#include "tests/library/ScriptText.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace parameter_name_rule_test {

using morvanix::AttributeParameter;
using morvanix::AttributeRove;
using morvanix::AttributeState;
using morvanix::CadPoint;
using morvanix::DataBufferOut;
using morvanix::Parameter;
using morvanix::ParameterList;
using morvanix::String;

morvanix::Pen PenOf(Int16 index)
{
	return morvanix::Pen(AttributeRove(index, 1, nullptr));
}

// A parameter the part holds before the script is written.
struct Held {
	const char* name;
	enum Class { PenClass, IntegerClass, LineTypeClass, PenArray } kind;
	Int16 value;
};

Parameter* Make(const Held& held)
{
	switch (held.kind) {
		case Held::PenClass:
			return new morvanix::PenParameter(String(held.name), String(), PenOf(held.value), 0, 1, 1, false);
		case Held::PenArray:
			return new morvanix::PenParameter(String(held.name), String(), PenOf(held.value), 0, 1, 1, true);
		case Held::LineTypeClass:
			return new morvanix::LineStyleParameter(String(held.name), String(), morvanix::LineStyle(AttributeRove(held.value, 3, nullptr)),
													0, 1, 1, false);
		case Held::IntegerClass:
		default:
			return new morvanix::IntegerParameter(String(held.name), String(), held.value, 0, 1, 1, false);
	}
}

std::string Lower(const char* text)
{
	std::string lower(text);
	for (char& c : lower)
		c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
	return lower;
}

class ParameterNameRuleTest : public modeltest::ElementFixture {};

TEST_F(ParameterNameRuleTest, NamesOfEveryShapeThroughTheBuildersTheRecordsAndTheScript)
{
	const std::string thirtyOne = "outlinePenOfTheGeneratedPart_xy";  // the field's whole room
	const struct {
		const char* penName;
		Int32 penSetting;
		const char* lineTypeName;
		Int32 lineTypeSetting;
		std::vector<Held> held;
		bool refers;  // the script refers to some parameter by name
	} rows[] = {
		{"pen", 0, "lt", 0, {}, true},
		{"pen", -1, "lt", -1, {}, true},
		{"pen", 2, "lt", 1, {}, true},
		// Case: GDL reads PEN, Pen1 and pen as one name.
		{"pen", -1, "LT", -1, {{"PEN", Held::PenClass, 0}, {"lt", Held::LineTypeClass, 0}}, true},
		{"pen", 1, "lt", 0, {{"Pen1", Held::PenClass, 3}}, true},
		{"Pen", 1, "lt", 0, {{"pen1", Held::PenClass, 5}, {"PEN2", Held::PenClass, 9}}, true},
		{"pen", -2, "lt", -2, {{"PEN", Held::PenArray, 3}, {"Lt", Held::LineTypeClass, 2}}, true},
		// Another class holds the name, or a numbered one: never taken over, never doubled.
		{"pen", 0, "lt", 0, {{"pen", Held::IntegerClass, 7}}, true},
		{"pen", -1, "pen", -1, {{"pen", Held::IntegerClass, 7}}, false},
		{"pen", 2, "lt", 0, {{"pen1", Held::IntegerClass, 4}, {"PEN3", Held::LineTypeClass, 3}}, true},
		{"pen", 0, "pen", 0, {}, true},
		// Long names: the field holds 31 bytes; a numbered name must fit whole too.
		{"outlinePenOfTheGeneratedPart_xy", 2, "outlineLineTypeOfTheGeneratedPart", -1, {}, false},
		{"outlinePenOfTheGeneratedPart_x", 1, "outlineLineTypeOfTheGeneratedPa", 0, {}, true},
		{"outlinePenOfTheGeneratedPart_xy", 0, "outlineLineTypeOfTheGeneratedPar", 1, {}, true},
		// Names a script line would not read as one name.
		{"line-type", 0, "x,y", -1, {}, false},
		{"2nd", 1, "p+q", 0, {}, false},
		{"lt*0+7", -1, "(lt)", 0, {}, false},
		{"a[1]", 0, "p q", 1, {}, false},
		{"caf\xC3\xA9", 0, "lt!", -1, {}, false},
		{"", 0, "lt\"", 0, {}, false},
		// Ordinary names with underscores and digits.
		{"_p", 0, "lt_2", -1, {}, true},
		{"P_2", -2, "lt", -3, {{"p_2", Held::PenClass, 0}}, true},
	};
	ASSERT_EQ(thirtyOne.size(), 31u);
	const Int32 pens[] = {3, 5, 3, 9, 5, 0x20004, 9};
	const Int32 lineTypes[] = {2, 2, 7, 0x10007, 1, 2, 7};
	constexpr int lines = 7;
	for (const auto& row : rows) {
		const std::string what = std::string(row.penName) + " " + std::to_string(row.penSetting) + " / " +
								 row.lineTypeName + " " + std::to_string(row.lineTypeSetting);
		ParameterList part;
		for (const Held& held : row.held)
			part.Add(Make(held));
		AttributeState state(&part);
		state.SetPenNames(0, String(row.penName), String("Pen"), row.penSetting);
		state.SetLineStyleNames(String(row.lineTypeName), String("Line type"), row.lineTypeSetting);
		std::string script;
		for (int k = 0; k < lines; ++k) {
			morvanix::PrimitiveLine line(CadPoint(k, 0, 0), CadPoint(k, 1, 0), 0, pens[k], lineTypes[k], true, false);
			script += librarytest::Script(
				[&](DataBufferOut& out) { return line.Write2DScript(out, &state, CadPoint(), 0); });
		}

		// No two parameters share a name without case; every name is whole in the records.
		for (UInt32 i = 0; i < part.GetCount(); ++i) {
			for (UInt32 j = i + 1; j < part.GetCount(); ++j)
				EXPECT_NE(Lower(part.GetAt(i)->GetName().CStr()), Lower(part.GetAt(j)->GetName().CStr())) << what;
		}
		GSHandle handle = nullptr;
		ASSERT_TRUE(part.ToHostHandle(handle)) << what;
		ParameterList stored;
		ASSERT_TRUE(stored.FromHostHandle(handle)) << what;
		ParameterList::DisposeHostHandle(handle);
		ASSERT_EQ(stored.GetCount(), part.GetCount()) << what;
		for (UInt32 i = 0; i < part.GetCount(); ++i)
			EXPECT_EQ(stored.GetAt(i)->GetName(), part.GetAt(i)->GetName()) << what;

		// The script reads against the part as the records hold it: each line with its own pen
		// and line type (their low 16 bits), whether named or written as numbers.
		const gdlgrammar::Result result = gdlgrammar::Check(script, &stored);
		ASSERT_TRUE(result.ok) << what << ": " << result.error << "\n" << script;
		double pen = 0.0, lineType = 0.0;
		int drawn = 0;
		bool named = false;
		for (const gdlgrammar::Statement& statement : result.statements) {
			if (statement.command == "pen" || statement.command == "line_type") {
				const gdlgrammar::Value& value = statement.arguments.at(0);
				named = named || value.kind == gdlgrammar::Value::Reference;
				(statement.command == "pen" ? pen : lineType) = value.number;
				if (value.kind == gdlgrammar::Value::Reference) {
					// A pen is named by a pen parameter, a line type by a line-type parameter.
					const Int32 code = stored.FindParameter(String(value.name.c_str()))->GetTypeCode();
					EXPECT_EQ(code, statement.command == "pen" ? 11 : 8) << what << " " << value.name;
				}
			} else if (statement.command == "line2") {
				EXPECT_EQ(pen, static_cast<Int16>(pens[drawn] & 0xFFFF)) << what << " line " << drawn << "\n" << script;
				EXPECT_EQ(lineType, static_cast<Int16>(lineTypes[drawn] & 0xFFFF))
					<< what << " line " << drawn << "\n"
					<< script;
				++drawn;
			}
		}
		EXPECT_EQ(drawn, lines) << what;
		EXPECT_EQ(named, row.refers) << what << "\n" << script;
	}
}

// Long, cased and other-class names as a caller meets them, one builder call at a time.
TEST_F(ParameterNameRuleTest, TheBuildersKeepOneParameterToAName)
{
	UInt32 position = 0;
	// Numbered names beyond the field: never made, so never three of one cut name.
	ParameterList cut;
	for (Int16 index : {3, 4, 5})
		EXPECT_EQ(AttributeParameter::Build(PenOf(index), &cut, String("outlinePenOfTheGeneratedPart_xy"), String(), 2,
											position),
				  nullptr);
	EXPECT_EQ(cut.GetCount(), 0u);

	// Beside the part's own Pen1 holding 3, pen 9 gets the next number, and pen 3 finds Pen1.
	ParameterList own;
	own.Add(new morvanix::PenParameter(String("Pen1"), String(), PenOf(3), 0, 1, 1, false));
	Parameter* nine = AttributeParameter::Build(PenOf(9), &own, String("pen"), String(), 1, position);
	ASSERT_NE(nine, nullptr);
	EXPECT_EQ(nine->GetName(), String("pen2"));
	EXPECT_EQ(AttributeParameter::Build(PenOf(3), &own, String("pen"), String(), 1, position), own.GetAt(0));

	// Beside PEN, setting -1 makes no second pen.
	ParameterList upper;
	upper.Add(new morvanix::PenParameter(String("PEN"), String(), PenOf(4), 0, 1, 1, false));
	EXPECT_EQ(AttributeParameter::Build(PenOf(4), &upper, String("pen"), String(), -1, position), upper.GetAt(0));
	EXPECT_EQ(upper.GetCount(), 1u);

	// Setting 0 over the part's own integer pen: three calls leave one parameter named pen.
	ParameterList integer;
	integer.Add(new morvanix::IntegerParameter(String("pen"), String(), 7, 0, 1, 1, false));
	for (Int16 index : {3, 4, 5})
		EXPECT_EQ(AttributeParameter::Build(PenOf(index), &integer, String("pen"), String(), 0, position), nullptr);
	EXPECT_EQ(integer.GetCount(), 1u);
	EXPECT_EQ(dynamic_cast<morvanix::IntegerParameter*>(integer.GetAt(0))->GetValueAt(0, 0), 7);

	// A numbered parameter the caller made under a name beyond the field is neither used nor
	// changed: the records would hold it cut, under another parameter's name.
	ParameterList beyond;
	beyond.Add(new morvanix::PenParameter(String("outlinePenOfTheGeneratedPart_x12"), String(), PenOf(0), 0, 1, 1,
										  false));
	EXPECT_EQ(AttributeParameter::Build(PenOf(6), &beyond, String("outlinePenOfTheGeneratedPart_x"), String(), 2,
										position),
			  nullptr);
	EXPECT_EQ(beyond.GetCount(), 1u);
	EXPECT_EQ(dynamic_cast<morvanix::PenParameter*>(beyond.GetAt(0))->GetValueAt(0, 0), 0);

	// The name rule itself.
	for (const char* good : {"pen", "_", "A", "lt_2", "x1", "outlinePenOfTheGeneratedPart_xy"})
		EXPECT_TRUE(Parameter::IsScriptName(String(good))) << good;
	for (const char* bad : {"", "2nd", "line-type", "x,y", "p+q", "lt*0+7", "(lt)", "a[1]", "p q", "lt!", "a\"",
							"caf\xC3\xA9", "outlinePenOfTheGeneratedPart_xyz", "lt\n"})
		EXPECT_FALSE(Parameter::IsScriptName(String(bad))) << bad;
}

}  // namespace parameter_name_rule_test
}  // namespace
