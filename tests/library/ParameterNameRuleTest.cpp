// One rule for an attribute parameter's name, tried as a caller building a part: names of every
// shape (long, numbered near the record's field, differing in case, held by another class, not
// GDL names, GDL's own words, the names the records make of a caller's longer ones, a caller's
// array of two columns, ordinary) go through the builders, the host's parameter records and the
// script. Every name the script refers to is a parameter of the part as the records hold it, each
// line is drawn with its own pen and line type, and no two parameters of the stored part share a
// name without case.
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
	enum Class { PenClass, IntegerClass, LineTypeClass, PenArray, PenColumns } kind;
	Int16 value;
};

Parameter* Make(const Held& held)
{
	switch (held.kind) {
		case Held::PenClass:
			return new morvanix::PenParameter(String(held.name), String(), PenOf(held.value), 0, 1, 1, false);
		case Held::PenArray:
			return new morvanix::PenParameter(String(held.name), String(), PenOf(held.value), 0, 1, 1, true);
		case Held::PenColumns:
			return new morvanix::PenParameter(String(held.name), String(), PenOf(held.value), 0, 2, 2, true);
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
		{"ink", 0, "lt", 0, {}, true},
		{"ink", -1, "lt", -1, {}, true},
		{"pen", 2, "lt", 1, {}, true},
		// Case: GDL reads INK, Pen1 and pen1 as one name.
		{"ink", -1, "LT", -1, {{"INK", Held::PenClass, 0}, {"lt", Held::LineTypeClass, 0}}, true},
		{"pen", 1, "lt", 0, {{"Pen1", Held::PenClass, 3}}, true},
		{"Pen", 1, "lt", 0, {{"pen1", Held::PenClass, 5}, {"PEN2", Held::PenClass, 9}}, true},
		{"ink", -2, "lt", -2, {{"INK", Held::PenArray, 3}, {"Lt", Held::LineTypeClass, 2}}, true},
		// Another class holds the name, or a numbered one: never taken over, never doubled.
		{"ink", 0, "lt", 0, {{"ink", Held::IntegerClass, 7}}, true},
		{"ink", -1, "ink", -1, {{"ink", Held::IntegerClass, 7}}, false},
		{"pen", 2, "lt", 0, {{"pen1", Held::IntegerClass, 4}, {"PEN3", Held::LineTypeClass, 3}}, true},
		{"ink", 0, "ink", 0, {}, true},
		// Long names: the field holds 31 bytes; a numbered name must fit whole too.
		{"outlinePenOfTheGeneratedPart_xy", 2, "outlineLineTypeOfTheGeneratedPart", -1, {}, false},
		{"outlinePenOfTheGeneratedPart_x", 1, "outlineLineTypeOfTheGeneratedPa", 0, {}, true},
		{"outlinePenOfTheGeneratedPart_xy", 0, "outlineLineTypeOfTheGeneratedPar", 1, {}, true},
		// The records cut the caller's longer names to the builders' names: a 32nd byte, a character
		// across the edge, a number and a letter past it. The caller's integer holds 42, no pen.
		{"abcdefghijklmnopqrstuvwxyz_1234", -1, "lt", -1, {{"abcdefghijklmnopqrstuvwxyz_1234X", Held::IntegerClass, 42}},
		 true},
		{"abcdefghijklmnopqrstuvwxyz_1234", 0, "abcdefghijklmnopqrstuvwxyz_123", 0,
		 {{"abcdefghijklmnopqrstuvwxyz_1234X", Held::PenClass, 42},
		  {"abcdefghijklmnopqrstuvwxyz_123\xC3\xA9", Held::LineTypeClass, 42}},
		 false},
		{"abcdefghijklmnopqrstuvwxyz_12", 2, "abcdefghijklmnopqrstuvwxyz_1", 1,
		 {{"abcdefghijklmnopqrstuvwxyz_121X", Held::IntegerClass, 42},
		  {"abcdefghijklmnopqrstuvwxyz_1\xE2\x82\xAC", Held::IntegerClass, 42}},
		 true},
		// GDL's own words, as names and as the names' numbers: never made, never referred to.
		{"pen", -1, "line_type", 0, {}, false},
		{"PI", 0, "sin", -1, {}, false},
		{"get", -2, "glob_scale", 0, {{"get", Held::PenClass, 0}}, false},
		{"if", -1, "MOD", -1, {{"if", Held::PenArray, 3}}, false},
		{"add", 1, "vardim", 2, {}, true},
		// A caller's pen array of two columns: its name[k] is a row, so it is left alone.
		{"pens", 0, "lt", -3, {{"pens", Held::PenColumns, 3}}, false},
		{"pens", -2, "lt", -3, {{"pens", Held::PenColumns, 3}}, false},
		{"pens", 1, "lt", -3, {{"pens1", Held::PenColumns, 3}}, true},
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

		// The caller's parameters keep the values they hold (0 is none yet, which an index may take);
		// every name the builders made is whole in the records; no two stored parameters share a
		// name without case.
		for (std::size_t i = 0; i < row.held.size(); ++i) {
			if (row.held[i].value == 0)
				continue;
			String text;
			EXPECT_EQ(std::string(part.GetAt(static_cast<UInt32>(i))->GetValueText(text, 0, 0).CStr()),
					  std::to_string(row.held[i].value))
				<< what;
		}
		GSHandle handle = nullptr;
		ASSERT_TRUE(part.ToHostHandle(handle)) << what;
		ParameterList stored;
		ASSERT_TRUE(stored.FromHostHandle(handle)) << what;
		ParameterList::DisposeHostHandle(handle);
		ASSERT_EQ(stored.GetCount(), part.GetCount()) << what;
		for (UInt32 i = static_cast<UInt32>(row.held.size()); i < part.GetCount(); ++i)
			EXPECT_EQ(stored.GetAt(i)->GetName(), part.GetAt(i)->GetName()) << what;
		for (UInt32 i = 0; i < stored.GetCount(); ++i) {
			for (UInt32 j = i + 1; j < stored.GetCount(); ++j)
				EXPECT_NE(Lower(stored.GetAt(i)->GetName().CStr()), Lower(stored.GetAt(j)->GetName().CStr())) << what;
		}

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

	// Beside INK, setting -1 makes no second ink.
	ParameterList upper;
	upper.Add(new morvanix::PenParameter(String("INK"), String(), PenOf(4), 0, 1, 1, false));
	EXPECT_EQ(AttributeParameter::Build(PenOf(4), &upper, String("ink"), String(), -1, position), upper.GetAt(0));
	EXPECT_EQ(upper.GetCount(), 1u);

	// Setting 0 over the part's own integer ink: three calls leave one parameter named ink.
	ParameterList integer;
	integer.Add(new morvanix::IntegerParameter(String("ink"), String(), 7, 0, 1, 1, false));
	for (Int16 index : {3, 4, 5})
		EXPECT_EQ(AttributeParameter::Build(PenOf(index), &integer, String("ink"), String(), 0, position), nullptr);
	EXPECT_EQ(integer.GetCount(), 1u);
	EXPECT_EQ(dynamic_cast<morvanix::IntegerParameter*>(integer.GetAt(0))->GetValueAt(0, 0), 7);

	// A numbered parameter the caller made under a name beyond the field is neither used nor
	// changed; its number is the one its record holds ("_x1"), so the next is "_x2", whole.
	ParameterList beyond;
	beyond.Add(new morvanix::PenParameter(String("outlinePenOfTheGeneratedPart_x12"), String(), PenOf(0), 0, 1, 1,
										  false));
	Parameter* next = AttributeParameter::Build(PenOf(6), &beyond, String("outlinePenOfTheGeneratedPart_x"), String(),
												2, position);
	ASSERT_NE(next, nullptr);
	EXPECT_EQ(next->GetName(), String("outlinePenOfTheGeneratedPart_x2"));
	EXPECT_EQ(beyond.GetCount(), 2u);
	EXPECT_EQ(dynamic_cast<morvanix::PenParameter*>(beyond.GetAt(0))->GetValueAt(0, 0), 0);

	// The caller's integer under a name the record cuts to the pen's: by every setting that finds
	// or makes one name, no pen of that name is made beside it, and the integer keeps its 42.
	const std::string cut31 = "abcdefghijklmnopqrstuvwxyz_1234";
	for (const char* held : {"abcdefghijklmnopqrstuvwxyz_1234X", "abcdefghijklmnopqrstuvwxyz_123\xC3\xA9",
							 "ABCDEFGHIJKLMNOPQRSTUVWXYZ_1234XYZ"}) {
		for (Int32 setting : {0, -1, -2}) {
			ParameterList caller;
			caller.Add(new morvanix::IntegerParameter(String(held), String(), 42, 0, 1, 1, false));
			const std::string name = Parameter::RecordName(String(held)).CStr();
			EXPECT_EQ(AttributeParameter::Build(PenOf(7), &caller, String(name.c_str()), String(), setting, position),
					  nullptr)
				<< held << " " << setting;
			EXPECT_EQ(caller.GetCount(), 1u) << held << " " << setting;
			EXPECT_EQ(dynamic_cast<morvanix::IntegerParameter*>(caller.GetAt(0))->GetValueAt(0, 0), 42);
		}
	}
	EXPECT_EQ(std::string(Parameter::RecordName(String((cut31 + "X").c_str())).CStr()), cut31);
	EXPECT_EQ(std::string(Parameter::RecordName(String((cut31.substr(0, 30) + "\xC3\xA9").c_str())).CStr()),
			  cut31.substr(0, 30));

	// A caller's pen array of two columns, found by name or by number: never a reference, never
	// widened by a row.
	for (const Int32 setting : {0, -1, -2, 1}) {
		ParameterList caller;
		caller.Add(new morvanix::PenParameter(String(setting > 0 ? "pens1" : "pens"), String(), PenOf(3), 0, 2, 2, true));
		Parameter* made = AttributeParameter::Build(PenOf(3), &caller, String("pens"), String(), setting, position);
		EXPECT_NE(made, caller.GetAt(0)) << setting;
		EXPECT_EQ(caller.GetAt(0)->GetRowCount(), 2u) << setting;
		if (made != nullptr) {
			EXPECT_EQ(made->GetName(), String("pens2")) << setting;
		}
	}

	// Numbered names that would be GDL's words are passed over; a name whose every number is
	// GDL's gets none.
	ParameterList words;
	EXPECT_EQ(AttributeParameter::Build(PenOf(3), &words, String("add"), String(), 1, position)->GetName(),
			  String("add1"));
	EXPECT_EQ(AttributeParameter::Build(PenOf(4), &words, String("add"), String(), 1, position)->GetName(),
			  String("add3"));
	EXPECT_EQ(AttributeParameter::Build(PenOf(5), &words, String("drawing"), String(), 1, position)->GetName(),
			  String("drawing1"));
	EXPECT_EQ(AttributeParameter::Build(PenOf(6), &words, String("drawing"), String(), 1, position)->GetName(),
			  String("drawing4"));
	const UInt32 count = words.GetCount();
	EXPECT_EQ(AttributeParameter::Build(PenOf(7), &words, String("glob_"), String(), 9, position), nullptr);
	EXPECT_EQ(AttributeParameter::Build(PenOf(7), &words, String("pen"), String(), -1, position), nullptr);
	EXPECT_EQ(words.GetCount(), count);

	// The name rule itself.
	for (const char* good : {"ink", "_", "A", "lt_2", "x1", "pen1", "outlinePenOfTheGeneratedPart_xy", "pens",
							 "sinus", "glob", "if_"})
		EXPECT_TRUE(Parameter::IsScriptName(String(good))) << good;
	for (const char* bad : {"", "2nd", "line-type", "x,y", "p+q", "lt*0+7", "(lt)", "a[1]", "p q", "lt!", "a\"",
							"caf\xC3\xA9", "outlinePenOfTheGeneratedPart_xyz", "lt\n", "pen", "PEN", "pi", "get",
							"put", "sin", "and", "not", "mod", "if", "glob_scale", "GLOB_SCALE", "Symb_pos_x",
							"add2", "line_type", "poly2_b"})
		EXPECT_FALSE(Parameter::IsScriptName(String(bad))) << bad;
}

}  // namespace parameter_name_rule_test
}  // namespace
