/*
 * Checks how a parameter list is filled from, written to and compared with other lists, and how
 * single parameter forms hold and grow their values. The fixture tests build command lists with
 * the helpers or with direct Goodies calls, pass them through FromCommandParameters or
 * ToCommandParameters, and look at the result by index, name and form. Command lists that get made
 * are released through Free. A failure planted with FailCall stays in force until callFailures is
 * cleared, so calls meant to succeed again come after the clearing. The form tests use no fixture
 * and work on parameters alone.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterList.h"
#include "framework/library/parameters/ParameterRove.h"
#include "platform/api/CommandParameterRecord.h"
#include "platform/api/HostApi.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace parameter_list_test {

using namespace morvanix;

namespace {

class ParameterListTest : public sim::SimHostTest {
protected:
	// The three helpers set the kind together with the one value field that belongs to it; the
	// other fields keep their defaults.
	static sim::HostCommandParameter Text(const char* name, const char* text)
	{
		sim::HostCommandParameter parameter;
		parameter.valueKind = CommandValueText;
		parameter.name = name;
		parameter.text = text;
		return parameter;
	}
	static sim::HostCommandParameter Integer(const char* name, Int32 value)
	{
		sim::HostCommandParameter parameter;
		parameter.valueKind = CommandValueInteger;
		parameter.name = name;
		parameter.intValue = value;
		return parameter;
	}
	static sim::HostCommandParameter Real(const char* name, double value)
	{
		sim::HostCommandParameter parameter;
		parameter.valueKind = CommandValueReal;
		parameter.name = name;
		parameter.realValue = value;
		return parameter;
	}
	// FCLP takes the handle's address and sets the handle to null. A failed ASSERT leaves only
	// this helper, so the calling test still runs on.
	void Free(GSHandle& list) { ASSERT_EQ(NoError, HostApi::Goodies(FourCharCode("FCLP"), &list, nullptr)); }

	sim::HostServices& Services() { return host_.Store().Services(); }
};

TEST_F(ParameterListTest, FromCommandParametersReadsLastIndexFirst)
{
	// Host indices start at 1, so label is 1, command_id 2 and scale 3. Reading runs from 3 down
	// to 1, which puts scale at list position 0.
	GSHandle list = Services().NewCommandList({Text("label", "Hall"), Integer("command_id", 77), Real("scale", -2.5)});
	ParameterList parameters;
	ASSERT_TRUE(parameters.FromCommandParameters(list));
	ASSERT_EQ(3u, parameters.GetCount());
	EXPECT_STREQ("scale", parameters.GetAt(0)->GetName().CStr());
	EXPECT_STREQ("command_id", parameters.GetAt(1)->GetName().CStr());
	EXPECT_STREQ("label", parameters.GetAt(2)->GetName().CStr());

	// The cast proves the form as well as the name: an integer entry must arrive as a
	// LongParameter, or the pointer is null and the test stops before using it.
	auto* id = dynamic_cast<LongParameter*>(parameters.FindParameter(String("command_id")));
	ASSERT_NE(nullptr, id);
	EXPECT_EQ(77, id->GetValue(0, 0));
	auto* scale = dynamic_cast<RealParameter*>(parameters.FindParameter(String("scale")));
	ASSERT_NE(nullptr, scale);
	EXPECT_EQ(-2.5, scale->GetValue(0, 0));
	String text;
	EXPECT_STREQ("Hall", parameters.FindParameter(String("label"))->GetValueText(text, 0, 0).CStr());
	EXPECT_EQ(nullptr, parameters.FindParameter(String("missing")));

	// Filling again replaces the list; a parameter the host cannot give is skipped.
	Services().FailCall("Goodies GCLP", HostErrMissing);
	// The count call still answers here and only the three reads of single entries fail, so the
	// call succeeds with an empty list.
	ASSERT_TRUE(parameters.FromCommandParameters(list));
	EXPECT_EQ(0u, parameters.GetCount());
	Services().callFailures.clear();
	Free(list);
	EXPECT_TRUE(Services().NoCommandListLeft());
}

TEST_F(ParameterListTest, FromCommandParametersFailures)
{
	ParameterList parameters;
	// The old entry shows that a null handle counts as success and still empties the list.
	parameters.Add(new LongParameter(String("old"), 1));
	EXPECT_TRUE(parameters.FromCommandParameters(nullptr));
	EXPECT_EQ(0u, parameters.GetCount());

	sim::HostCommandParameter unknown = Integer("odd", 1);
	// An entry that can be read but has an unknown kind fails the whole call, unlike an entry the
	// host cannot give. The good entry "a" must not remain as a partial result.
	unknown.valueKind = 4;
	GSHandle list = Services().NewCommandList({Integer("a", 1), unknown});
	EXPECT_FALSE(parameters.FromCommandParameters(list));
	EXPECT_EQ(0u, parameters.GetCount());
	Free(list);

	list = Services().NewCommandList({Integer("a", 1)});
	// Without the count there is nothing to walk, so this failure is reported rather than skipped.
	Services().FailCall("Goodies NCLP", HostErrMissing);
	EXPECT_FALSE(parameters.FromCommandParameters(list));
	Services().callFailures.clear();
	Free(list);

	// This block comes from the general handle allocator, so it is released with BMKillHandle and
	// not with the command list call.
	GSHandle stranger = BMAllocateHandle(8, BMFlagClear, 0);
	EXPECT_FALSE(parameters.FromCommandParameters(stranger)) << "a handle the host did not make";
	BMKillHandle(&stranger);
}

TEST_F(ParameterListTest, ListsBuiltThroughTheHostCalls)
{
	// Making and freeing a list pass the address of the handle, because they change it; appending,
	// counting and reading pass the handle itself.
	GSHandle list = nullptr;
	ASSERT_EQ(NoError, HostApi::Goodies(FourCharCode("ICLP"), &list, nullptr));
	CommandParameterRecord record{};
	record.valueKind = CommandValueReal;
	// The record points to this array, so the array must live through the append.
	char name[] = "angle";
	record.name = name;
	record.realValue = 2.9;
	ASSERT_EQ(NoError, HostApi::Goodies(FourCharCode("ACLP"), list, &record));
	// Kind 7 is refused without being stored, so the count below stays at 1.
	record.valueKind = 7;
	EXPECT_NE(NoError, HostApi::Goodies(FourCharCode("ACLP"), list, &record));
	Int32 count = 0;
	ASSERT_EQ(NoError, HostApi::Goodies(FourCharCode("NCLP"), list, &count));
	EXPECT_EQ(1, count);

	// Clearing the record first means that what the checks below see came from the host and is not
	// left over from the append.
	record = CommandParameterRecord{};
	record.index = 1;
	ASSERT_EQ(NoError, HostApi::Goodies(FourCharCode("GCLP"), list, &record));
	// An integer form truncates a real toward zero.
	LongParameter truncated(record);
	EXPECT_EQ(2, truncated.GetValue(0, 0));
	// The negative value tells truncation from rounding down: -2.9 gives -2, where rounding down
	// would give -3.
	record.realValue = -2.9;
	EXPECT_EQ(-2, LongParameter(record).GetValue(0, 0));
	// The list has one entry, so index 2 is the first one past its end.
	record.index = 2;
	EXPECT_NE(NoError, HostApi::Goodies(FourCharCode("GCLP"), list, &record));
	Free(list);
	EXPECT_EQ(nullptr, list);
}

TEST_F(ParameterListTest, EditingCopyingAndLookup)
{
	ParameterList parameters;
	EXPECT_EQ(-1, parameters.IndexOf(String("A")));
	EXPECT_EQ(nullptr, parameters.GetAt(0));
	parameters.Add(new LongParameter(String("A"), 1));
	parameters.Add(new StringParameter(String("B"), String("x")));
	// Names may repeat in a list; lookup gives the first, so A is found at 0 with the value 1.
	parameters.Add(new LongParameter(String("A"), 2));
	EXPECT_EQ(0, parameters.IndexOf(String("A")));
	EXPECT_EQ(1, dynamic_cast<LongParameter*>(parameters.FindParameter(String("A")))->GetValue(0, 0));

	// From A B A, the insert gives A C B A and the replacement D C B A. SetAt past the end appends
	// E, and RemoveAt past the end does nothing, which leaves five.
	parameters.InsertAt(new RealParameter(String("C"), 0.5), 1);
	parameters.SetAt(new RealParameter(String("D"), 1.5), 0);
	parameters.SetAt(new RealParameter(String("E"), 2.5), 99);
	parameters.RemoveAt(99);
	ASSERT_EQ(5u, parameters.GetCount());
	const char* names[] = {"D", "C", "B", "A", "E"};
	for (UInt32 i = 0; i < 5; ++i)
		EXPECT_STREQ(names[i], parameters.GetAt(i)->GetName().CStr());

	ParameterList copy(parameters);
	// A copy holds its own parameters: writing 9.0 here must leave 0.5 in the original, and the
	// assignment below brings 0.5 back to the copy.
	dynamic_cast<RealParameter*>(copy.FindParameter(String("C")))->SetValue(9.0, 0, 0);
	EXPECT_EQ(0.5, dynamic_cast<RealParameter*>(parameters.FindParameter(String("C")))->GetValue(0, 0));
	copy = parameters;
	EXPECT_EQ(0.5, dynamic_cast<RealParameter*>(copy.FindParameter(String("C")))->GetValue(0, 0));
	// Assigning a list to itself must not clear it before reading from it.
	copy = copy;
	EXPECT_EQ(5u, copy.GetCount());

	// Resetting empties the values but keeps the parameters, so removing one afterwards leaves
	// four of five.
	parameters.ResetAllValues();
	String text;
	EXPECT_STREQ("", parameters.FindParameter(String("B"))->GetValueText(text, 0, 0).CStr());
	parameters.RemoveAt(0);
	EXPECT_EQ(4u, parameters.GetCount());
	parameters.Clear();
	EXPECT_EQ(0u, parameters.GetCount());
}

TEST(ParameterFormTest, ShapesGrowOnlyForArrays)
{
	RealParameter single(String("r"), String(), 0, 0, 0, false);
	EXPECT_NO_THROW(single.SetValue(1.0, 0, 0)) << "a single value has its value from the start";
	RealParameter value(String("r"), 1.0);
	// A parameter that is no array has just row 0 and column 0. Writing outside them throws, while
	// asking for another size returns false.
	EXPECT_THROW(value.SetValue(2.0, 1, 0), std::out_of_range);
	EXPECT_THROW(value.SetValue(2.0, 0, 1), std::out_of_range);
	EXPECT_FALSE(value.SetRowCount(2));

	LongParameter array(String("a"), String(), 0, 3, 0, true);
	EXPECT_EQ(3u, array.GetColumnCount());
	EXPECT_EQ(0u, array.GetRowCount());
	// Writing to row 4 of an empty array makes rows 0 to 4, and the cells not written hold 0.
	array.SetValue(7, 4, 1);
	EXPECT_EQ(5u, array.GetRowCount());
	EXPECT_EQ(0, array.GetValue(3, 2));
	// Changing the width must keep each remaining value at its row and column, so the 7 stays at
	// (4, 1) through both changes. The column added back starts at 0.
	EXPECT_TRUE(array.SetColumnCount(2));
	EXPECT_EQ(7, array.GetValue(4, 1));
	EXPECT_TRUE(array.AddColumns(1));
	EXPECT_EQ(3u, array.GetColumnCount());
	EXPECT_EQ(7, array.GetValue(4, 1));
	EXPECT_EQ(0, array.GetValue(4, 2));

	LongParameter parsed(String("p"), 0);
	parsed.SetValueText(String("-12"), 0, 0);
	String text;
	EXPECT_STREQ("-12", parsed.GetValueText(text, 0, 0).CStr());
	// Clone returns a new object that the caller owns, hence the unique_ptr.
	EXPECT_TRUE(parsed.Equals(*std::unique_ptr<Parameter>(parsed.Clone())));
	// The same name and an equal number are not enough: parameters of different forms are unequal.
	EXPECT_FALSE(parsed.Equals(RealParameter(String("p"), -12.0)));
}

TEST(ParameterFormTest, GrowthIsCountedInSixtyFourBitsAndStopsAtTheLimit)
{
	// The last 32-bit row of a rowless array: its growth would wrap to nothing in 32 bits.
	const UInt32 lastRow = 4294967295u;
	// This constructor takes rows before columns, here 1 and 2, whereas the LongParameter one
	// above takes columns before rows.
	IntegerParameter p(String("a"), String(), 0, 0, 1, 2, true);
	ASSERT_TRUE(p.SetRowCount(0));
	EXPECT_THROW(p.SetValue(5, lastRow, 0), std::out_of_range);
	EXPECT_THROW(p.SetValueFrom(5, lastRow, 0), std::out_of_range);
	EXPECT_THROW(p.SetValueText(String("5"), lastRow, 0), std::out_of_range);
	EXPECT_THROW(p.GetValue(lastRow, 0), std::out_of_range);
	EXPECT_THROW(p.GetValueAt(lastRow, 0), std::out_of_range);
	// The refused writes must throw before anything grows, so no rows or values are left behind.
	EXPECT_EQ(p.GetRowCount(), 0u);
	EXPECT_TRUE(p.Values().empty());

	// Every form, through the parameter's own interface.
	std::vector<std::unique_ptr<Parameter>> forms;
	forms.emplace_back(new LongParameter(String("l"), String(), 0, 1, 0, true));
	forms.emplace_back(new RealParameter(String("r"), String(), 0, 1, 0, true));
	forms.emplace_back(new StringParameter(String("s"), String(), 0, 1, 0, true));
	forms.emplace_back(new BooleanParameter(String("b"), String(), 0, 1, 0, true));
	for (const std::unique_ptr<Parameter>& form : forms) {
		EXPECT_THROW(form->SetValueText(String("1"), lastRow, 0), std::out_of_range) << form->GetTypeCode();
		EXPECT_EQ(form->GetRowCount(), 0u);
		EXPECT_FALSE(form->AddRows(lastRow));
		// With no rows, any width gives zero values in total, so the width has to be checked by
		// itself.
		EXPECT_FALSE(form->SetColumnCount(lastRow)) << "a width the values could never fill";
		EXPECT_EQ(form->GetColumnCount(), 1u);
	}

	// Up to 4,194,304 values and not one more: two columns of 2,097,152 rows.
	const UInt32 lastAllowed = (UInt32(1) << 21) - 1;
	// Row 2,097,151 needs 2,097,152 rows, and two columns of those make exactly 4,194,304 values.
	p.SetValue(7, lastAllowed, 1);
	EXPECT_EQ(p.GetRowCount(), lastAllowed + 1);
	EXPECT_THROW(p.SetValue(8, lastAllowed + 1, 0), std::out_of_range);
	EXPECT_FALSE(p.AddRows(1));
	EXPECT_FALSE(p.SetRowCount(lastAllowed + 2));
	EXPECT_FALSE(p.AddColumns(1));
	EXPECT_EQ(p.GetRowCount(), lastAllowed + 1);
	EXPECT_EQ(p.GetColumnCount(), 2u);
	EXPECT_EQ(p.GetValueAt(lastAllowed, 1), 7);
	EXPECT_TRUE(p.SetRowCount(1)) << "shrinking stays free";

	// A width that wraps in 32 bits is refused, the values kept.
	IntegerParameter wide(String("w"), String(), 3, 0, 1, 2, true);
	// 2 + 4294967295 is 4294967297, which is 1 in 32 bits and would pass for a valid, narrower
	// width.
	EXPECT_FALSE(wide.AddColumns(lastRow));
	EXPECT_EQ(wide.GetColumnCount(), 2u);
	EXPECT_EQ(wide.GetValueAt(0, 1), 3);
	// More copies of a value than the limit: a clear failure, not an allocation that cannot be met.
	EXPECT_THROW(IntegerParameter(String("x"), String(), 1, 0, 1u << 22, 2, true), std::length_error);
}

TEST_F(ParameterListTest, ToCommandParametersWritesTheListAndTheCommandNumbers)
{
	ParameterList parameters;
	parameters.Add(new StringParameter(String("label"), String("Hall")));
	parameters.Add(new RealParameter(String("scale"), 2.5));
	parameters.Add(new LongParameter(String("count"), 3));
	struct Case {
		Int32 id;
		Int32 version;
		std::vector<const char*> names;
	};
	// The id decides whether the command numbers are written: id 0 leaves both out despite version
	// 5, while id 7 writes both, even a version of 0.
	const Case cases[] = {{0, 5, {"label", "scale", "count"}},
						  {7, 0, {"label", "scale", "count", "command_id", "command_version"}}};
	for (const Case& c : cases) {
		GSHandle list = nullptr;
		ASSERT_TRUE(parameters.ToCommandParameters(list, true, c.id, c.version));
		ParameterList back;
		ASSERT_TRUE(back.FromCommandParameters(list));
		ASSERT_EQ(back.GetCount(), c.names.size());
		// Read back last host index first.
		for (std::size_t i = 0; i < c.names.size(); ++i)
			EXPECT_STREQ(back.GetAt(static_cast<UInt32>(c.names.size() - 1 - i))->GetName().CStr(), c.names[i]);
		if (c.id != 0) {
			// The 7 and 0 belong to the second case, the one with a nonzero id; a new case with
			// other numbers has to change them too.
			EXPECT_EQ(dynamic_cast<LongParameter*>(back.FindParameter(String("command_id")))->GetValue(0, 0), 7);
			EXPECT_EQ(dynamic_cast<LongParameter*>(back.FindParameter(String("command_version")))->GetValue(0, 0), 0);
		}
		String text;
		EXPECT_STREQ(back.FindParameter(String("LABEL"))->GetValueText(text, 0, 0).CStr(), "Hall");
		Free(list);
	}

	// A failing append frees the list.
	host_.ClearCallLog();
	// The list has already been made when the append fails, so it must be freed once and the
	// caller's handle left null.
	Services().FailCall("Goodies ACLP", HostErrBadParameters);
	GSHandle list = nullptr;
	EXPECT_FALSE(parameters.ToCommandParameters(list, true, 7, 1));
	EXPECT_EQ(list, nullptr);
	EXPECT_EQ(host_.CountCalls("Goodies FCLP"), 1u);
	Services().callFailures.clear();
	Services().FailCall("Goodies ICLP", HostErrBadParameters);
	EXPECT_FALSE(parameters.ToCommandParameters(list, true, 7, 1));
	// The log was not cleared in between, so this 1 is still the free from the failed append.
	EXPECT_EQ(host_.CountCalls("Goodies FCLP"), 1u) << "nothing made, nothing freed";
	Services().callFailures.clear();
	EXPECT_TRUE(Services().NoCommandListLeft());
}

TEST_F(ParameterListTest, AssignValuesFromMatchesNamesOnceIgnoringCase)
{
	ParameterList own;
	own.Add(new RealParameter(String("A"), 1.0));
	own.Add(new RealParameter(String("zzyzx"), 2.0));
	own.Add(new RealParameter(String("Width"), 3.0));
	own.Add(new StringParameter(String("kept"), String("own")));
	own.Add(new LongParameter(String("other"), 4));
	ParameterList source;
	source.Add(new RealParameter(String("a"), 10.0));
	source.Add(new RealParameter(String("ZZYZX"), 20.0));
	source.Add(new RealParameter(String("WIDTH"), 30.0));
	source.Add(new RealParameter(String("width"), 99.0));
	source.Add(new RealParameter(String("other"), 40.0));
	source.Add(new RealParameter(String("extra"), 50.0));

	// Works only for names held as RealParameter, since the cast is used unchecked; "other" is a
	// LongParameter and is read separately.
	auto value = [&own](const char* name) {
		return dynamic_cast<RealParameter*>(own.FindParameter(String(name)))->GetValue(0, 0);
	};
	// With the first flag true, A and zzyzx keep 1.0 and 2.0 although the source has both names,
	// while Width still takes a value.
	own.AssignValuesFrom(source, true, true, false);
	EXPECT_EQ(value("A"), 1.0) << "size parameters kept";
	EXPECT_EQ(value("ZZYZX"), 2.0);
	EXPECT_EQ(value("width"), 30.0) << "the first of a name wins";
	EXPECT_EQ(dynamic_cast<LongParameter*>(own.FindParameter(String("other")))->GetValue(0, 0), 4) << "another form";
	EXPECT_EQ(own.GetCount(), 5u) << "nothing added";
	own.AssignValuesFrom(source, false, true, false);
	EXPECT_EQ(value("A"), 10.0);
	EXPECT_EQ(value("zzyzx"), 20.0);

	ParameterList empty;
	// Values go only to parameters already held, so an empty list stays empty here even with the
	// last flag true.
	empty.AssignValuesFrom(source, false, true, true);
	EXPECT_EQ(empty.GetCount(), 0u);
}

TEST_F(ParameterListTest, ResolveByNameOrIndex)
{
	ParameterList parameters;
	parameters.Add(new RealParameter(String("first"), 1.0));
	parameters.Add(new RealParameter(String("second"), 2.0));
	// Resolve returns the list's own parameter, not a copy, so the pointers can be compared.
	EXPECT_EQ(parameters.Resolve(ParameterRove(String("SECOND"))), parameters.GetAt(1));
	// Indices count from 0, so 1 is the second parameter; a negative index or a rove without name
	// and index finds nothing.
	EXPECT_EQ(parameters.Resolve(ParameterRove(Int16(1))), parameters.GetAt(1));
	EXPECT_EQ(parameters.Resolve(ParameterRove(Int16(-1))), nullptr);
	EXPECT_EQ(parameters.Resolve(ParameterRove()), nullptr);
	// Index 1 alone would find "second", but a name that matches nothing does not fall back to the
	// index.
	EXPECT_EQ(parameters.Resolve(ParameterRove(String("none"), 1)), nullptr) << "the name rules";
	// The clone must keep its name and index after the temporary it was made from is gone.
	std::unique_ptr<ParameterRove> copy(ParameterRove(String("first"), 3).Clone());
	EXPECT_STREQ(copy->GetName().CStr(), "first");
	EXPECT_EQ(copy->GetIndex(), 3);
}

}  // namespace

}  // namespace parameter_list_test
}  // namespace
