/*
 * Round trips library part parameters between the host's flat records and the parameter classes,
 * through the factory, single constructors and whole lists. Records are built by hand or written
 * by a list, read back, and compared by class, value and shape. Memory has two levels: a list
 * handle holds records, and an array record holds a further handle for its values. Tests that
 * build such handles themselves free them with BMKillHandle, while handles written by a list go
 * back through DisposeHostHandle. The last test repeats the writing with a failing allocation at
 * each step in turn.
 */
#include <cstring>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parameters/ParameterList.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace parameter_record_test {

using namespace morvanix;

namespace {

LibPartParameterRecord Record(Int32 type, const char* name, double value)
{
	LibPartParameterRecord record;
	// Zeroing first leaves the array handle null and the name terminated, since strncpy may fill
	// all but the last byte and then adds no terminator.
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.typeID = type;
	std::strncpy(record.name, name, sizeof record.name - 1);
	record.index = 7;
	record.flags = 3;
	record.dim1 = 1;
	record.dim2 = 1;
	record.realValue = value;
	return record;
}

// An array record whose handle holds the given doubles.
LibPartParameterRecord ArrayRecord(Int32 type, Int32 rows, Int32 columns, const std::vector<double>& held)
{
	// The dimensions need not match the number of doubles held, which lets a test give a handle
	// that is too short. The caller frees the handle.
	LibPartParameterRecord record = Record(type, "L", 0.0);
	record.typeMod = LibPartParameterArray;
	record.dim1 = rows;
	record.dim2 = columns;
	record.arrayHandle = BMAllocateHandle(static_cast<GSSize>(held.size() * sizeof(double)), BMFlagClear, 0);
	// An empty vector may return a null data pointer, which memcpy must not be given even for zero
	// bytes.
	if (!held.empty())
		std::memcpy(*record.arrayHandle, held.data(), held.size() * sizeof(double));
	return record;
}

Parameter* ArrayParameter()
{
	auto* lengths = new LengthParameter(String("L"), String(), 0, 2, 0, true);
	// Writing to row 1 grows the array to two rows of two, with only the last cell set.
	lengths->SetValue(1.0, 1, 1);
	return lengths;
}

using ParameterRecordTest = sim::SimHostTest;

TEST_F(ParameterRecordTest, FactoryMakesTheClassOfEachTypeCode)
{
	// Ordered by type code: the class for code n stands at place n - 1, so StringParameter, at
	// place 11, belongs to code 12.
	const std::vector<const std::type_info*> classes = {
		&typeid(IntegerParameter),	 &typeid(LengthParameter),	 &typeid(AngleParameter),
		&typeid(RealParameter),		 &typeid(SwitchParameter),	 &typeid(ColourParameter),
		&typeid(IntensityParameter), &typeid(LineStyleParameter), &typeid(MaterialParameter),
		&typeid(FillParameter),		 &typeid(PenParameter),		 &typeid(StringParameter),
		&typeid(BooleanParameter),	 &typeid(SeparatorParameter), &typeid(TitleParameter)};
	for (Int32 code = 1; code <= 15; ++code) {
		std::unique_ptr<Parameter> made(ParameterFactory::Create(Record(code, "P", 1.0)));
		ASSERT_NE(made, nullptr) << code;
		// Dereferencing makes typeid report the dynamic class. It needs the null check above,
		// because typeid throws on a dereferenced null pointer.
		EXPECT_EQ(typeid(*made), *classes[static_cast<std::size_t>(code - 1)]) << code;
		EXPECT_EQ(made->GetTypeCode(), code);
		EXPECT_STREQ(made->GetName().CStr(), "P");
		EXPECT_EQ(made->GetIndex(), 7);
		EXPECT_EQ(made->GetFlags(), 3);
		std::unique_ptr<Parameter> clone(made->Clone());
		EXPECT_EQ(typeid(*clone), typeid(*made));
		EXPECT_TRUE(clone->Equals(*made)) << code;
	}
	// The codes just outside 1 to 15 give null, not a default class.
	EXPECT_EQ(ParameterFactory::Create(Record(0, "P", 1.0)), nullptr);
	EXPECT_EQ(ParameterFactory::Create(Record(16, "P", 1.0)), nullptr);
}

TEST_F(ParameterRecordTest, EveryFormRoundTripsThroughHostRecords)
{
	ParameterList list;
	for (Int32 code = 1; code <= 15; ++code) {
		// Texts are added further down through their constructors, since Record fills in only a
		// number.
		if (code == 12)
			continue;
		// The fraction shows whether a real form keeps its value: code 4 carries 4.25. Codes 5 and
		// 13, the switch and the boolean, get a plain 1.
		list.Add(ParameterFactory::Create(Record(code, "P", code == 5 || code == 13 ? 1.0 : code + 0.25)));
	}
	auto* lengths = new LengthParameter(String("L"), String("Längen"), 1, 3, 4, true);
	// Fills two rows of three: i = 5 puts 7.5 at row 1, column 2, the cell read again at the end
	// of the test.
	for (UInt32 i = 0; i < 6; ++i)
		lengths->SetValue(i * 1.5, i / 3, i % 3);
	list.Add(lengths);
	auto* texts = new StringParameter(String("T"), String(), 0, 3, 5, true);
	texts->SetValue(String("a"), 0, 0);
	texts->SetValue(String("é€"), 0, 1);
	texts->SetValue(String(""), 0, 2);
	list.Add(texts);
	list.Add(new StringParameter(String("S"), String("é€ x")));
	auto* flags = new BooleanParameter(String("F"), String(), 0, 9, 0, true);
	// Only the last of nine columns is set, so a shortened array would lose the one true value.
	flags->SetValue(true, 0, 8);
	list.Add(flags);

	GSHandle handle = nullptr;
	ASSERT_TRUE(list.ToHostHandle(handle));
	ASSERT_EQ(BMGetHandleSize(handle), static_cast<GSSize>(list.GetCount() * sizeof(LibPartParameterRecord)));
	ParameterList back;
	ASSERT_TRUE(back.FromHostHandle(handle));
	// The handle goes before the comparisons, so the list read back must hold its own copies of
	// the texts and arrays.
	ParameterList::DisposeHostHandle(handle);
	EXPECT_EQ(handle, nullptr);
	ASSERT_EQ(back.GetCount(), list.GetCount());
	for (UInt32 i = 0; i < list.GetCount(); ++i) {
		EXPECT_EQ(typeid(*back.GetAt(i)), typeid(*list.GetAt(i))) << i;
		EXPECT_TRUE(back.GetAt(i)->Equals(*list.GetAt(i))) << i;
		// Descriptions are compared apart, since Equals does not cover everything: TextForms finds
		// two separators with different names equal.
		EXPECT_TRUE(back.GetAt(i)->GetDescription() == list.GetAt(i)->GetDescription()) << i;
	}
	// The lower-case name finds the parameter called T, so the lookup ignores case.
	auto* readTexts = dynamic_cast<StringParameter*>(back.FindParameter(String("t")));
	ASSERT_NE(readTexts, nullptr);
	EXPECT_EQ(readTexts->GetRowCount(), 1u);
	EXPECT_EQ(readTexts->GetColumnCount(), 3u);
	EXPECT_STREQ(readTexts->GetValue(0, 1).CStr(), "é€");
	EXPECT_EQ(dynamic_cast<LengthParameter*>(back.FindParameter(String("L")))->GetValue(1, 2), 7.5);
}

TEST_F(ParameterRecordTest, HandleReadsWholeRecordsOnly)
{
	// Room for two records of 1080 bytes and 500 bytes more: 2660 / 1080 gives 2, and the
	// remainder is not read as a third record.
	GSHandle handle = BMAllocateHandle(2 * 1080 + 500, BMFlagClear, 0);
	const LibPartParameterRecord first = Record(4, "R", 2.5);
	const LibPartParameterRecord second = Record(12, "T", 0.0);
	std::memcpy(*handle, &first, sizeof first);
	std::memcpy(*handle + 1080, &second, sizeof second);
	ParameterList list;
	EXPECT_TRUE(list.FromHostHandle(handle));
	EXPECT_EQ(list.GetCount(), 2u);

	// A record without a class: false and an empty list.
	const LibPartParameterRecord unknown = Record(16, "X", 0.0);
	// The first record is still good, yet the list ends up empty: a read takes all the records or
	// none.
	std::memcpy(*handle + 1080, &unknown, sizeof unknown);
	EXPECT_FALSE(list.FromHostHandle(handle));
	EXPECT_EQ(list.GetCount(), 0u);
	BMKillHandle(&handle);

	// A null handle reads as an empty list, but an empty list writes a real handle of size zero,
	// which still has to be disposed of.
	EXPECT_TRUE(list.FromHostHandle(nullptr));
	GSHandle empty = nullptr;
	ASSERT_TRUE(list.ToHostHandle(empty));
	ASSERT_NE(empty, nullptr);
	EXPECT_EQ(BMGetHandleSize(empty), 0);
	ParameterList::DisposeHostHandle(empty);
}

TEST_F(ParameterRecordTest, NumbersClampThenTruncateAndShortFormsKeepTheLowBits)
{
	struct Case {
		double value;
		Int16 integer;
	};
	// Values are clamped to 32 bits, then cut to the low 16. 70000 - 65536 leaves 4464; 1e12
	// clamps to 0x7FFFFFFF, whose low half 0xFFFF is -1; -1e12 clamps to 0x80000000, whose low
	// half is 0.
	const Case cases[] = {{2.9, 2}, {-2.9, -2}, {70000.0, 4464}, {1e12, -1}, {-1e12, 0}};
	for (const Case& c : cases) {
		IntegerParameter integer(Record(1, "I", c.value));
		EXPECT_EQ(integer.GetValue(0, 0), c.integer) << c.value;
	}
	// Truncating 0.25 first would give 0 and so false; the boolean tests the double itself.
	BooleanParameter yes(Record(13, "B", 0.25));
	EXPECT_TRUE(yes.GetValue(0, 0));
	IntegerParameter parsed(String("I"), String(), 0, 0, 0, false);
	// Parsed text is cut the same way: 65537 is 65536 + 1, and the low 16 bits are 1.
	parsed.SetValueText(String("65537"), 0, 0);
	EXPECT_EQ(parsed.GetValue(0, 0), 1);
}

TEST_F(ParameterRecordTest, ArrayReadsStopAtTheHandleEnd)
{
	// Two rows of three need six doubles and the handle holds four, so the shape stays 2 by 3 and
	// the last two cells read as zero.
	LibPartParameterRecord record = ArrayRecord(2, 2, 3, {1.0, 2.0, 3.0, 4.0});
	LengthParameter lengths(record);
	EXPECT_EQ(lengths.GetRowCount(), 2u);
	EXPECT_EQ(lengths.GetColumnCount(), 3u);
	EXPECT_EQ(lengths.Values(), (std::vector<double>{1.0, 2.0, 3.0, 4.0, 0.0, 0.0}));
	BMKillHandle(&record.arrayHandle);

	// Texts: the handle ends inside the second text, which is cut there.
	LibPartParameterRecord texts = Record(12, "T", 0.0);
	texts.typeMod = LibPartParameterArray;
	texts.dim1 = 1;
	texts.dim2 = 3;
	// Texts lie one after another, each ended by a zero unit. The second has no terminator before
	// the handle ends, and nothing is left for the third, which reads as empty.
	const char16_t units[] = {u'a', 0, u'b', u'c'};
	texts.arrayHandle = BMAllocateHandle(sizeof units, 0, 0);
	std::memcpy(*texts.arrayHandle, units, sizeof units);
	StringParameter strings(texts);
	ASSERT_EQ(strings.Values().size(), 3u);
	EXPECT_STREQ(strings.Values()[0].CStr(), "a");
	EXPECT_STREQ(strings.Values()[1].CStr(), "bc");
	EXPECT_TRUE(strings.Values()[2].IsEmpty());
	BMKillHandle(&texts.arrayHandle);

	// Dimensions whose product overflows 32 bits are refused, not wrapped.
	LibPartParameterRecord huge = ArrayRecord(4, 65536, 65536, {5.0});
	RealParameter refused(huge);
	EXPECT_LE(refused.Values().size(), 1u);
	BMKillHandle(&huge.arrayHandle);
}

TEST_F(ParameterRecordTest, ShapeOperations)
{
	// A parameter that is not an array has just the cell 0, 0: other cells throw, and a second row
	// is refused.
	RealParameter single(String("R"), 1.0);
	EXPECT_THROW(single.SetValue(2.0, 1, 0), std::out_of_range);
	EXPECT_FALSE(single.SetRowCount(2));
	EXPECT_THROW(single.GetValue(0, 1), std::out_of_range);

	IntegerParameter grid(String("G"), String(), 1, 0, 2, 3, true);
	EXPECT_EQ(grid.GetRowCount(), 2u);
	grid.SetValue(9, 0, 1);
	// Writing past the last row grows the array to reach it: row 4 makes five rows, and the cells
	// between read as zero.
	grid.SetValue(7, 4, 1);
	EXPECT_EQ(grid.GetRowCount(), 5u);
	EXPECT_EQ(grid.GetValue(3, 2), 0);
	// Cells keep their row and column when the width changes, so the 7 must still be at row 4,
	// column 1.
	EXPECT_TRUE(grid.SetColumnCount(2));
	EXPECT_EQ(grid.GetColumnCount(), 2u);
	EXPECT_EQ(grid.GetValue(0, 1), 9);
	EXPECT_EQ(grid.GetValue(4, 1), 7);
	EXPECT_TRUE(grid.AddColumns(1));
	EXPECT_EQ(grid.GetRowCount(), 5u);
	EXPECT_EQ(grid.GetColumnCount(), 3u);
	EXPECT_EQ(grid.GetValue(4, 1), 7);
	EXPECT_EQ(grid.GetValue(4, 2), 0);

	LengthParameter length(String("A"), String(), 0, 0, 0, false);
	length.SetValue(1.0, 0, 0);
	RealParameter real(String("A"), 2.0);
	// Both hold doubles, but the classes differ, so nothing is assigned and the old value stays.
	EXPECT_FALSE(length.AssignFrom(real, true, true));
	EXPECT_EQ(length.GetValue(0, 0), 1.0);

	// A reshape the target refuses leaves it as it was: a single value takes no second row.
	LengthParameter tall(String("T"), String(), 0, 1, 0, true);
	tall.SetValue(4.0, 1, 0);
	EXPECT_FALSE(length.AssignFrom(tall, true, true));
	EXPECT_EQ(length.GetRowCount(), 1u);
	EXPECT_EQ(length.Values(), std::vector<double>{1.0});
	EXPECT_FALSE(length.AssignFrom(tall, false, true)) << "rows may not change";
	// Widening makes a single value an array.
	LengthParameter wide(String("W"), String(), 0, 3, 0, true);
	wide.SetValue(4.0, 0, 0);
	// This has to come before the next assignment: now that length is an array, it takes the two
	// rows of tall that it refused above.
	EXPECT_TRUE(length.AssignFrom(wide, true, true));
	EXPECT_TRUE(length.Equals(wide));
	EXPECT_TRUE(length.AssignFrom(tall, true, true));
	EXPECT_EQ(length.GetColumnCount(), 1u);
	EXPECT_EQ(length.Values(), (std::vector<double>{0.0, 4.0}));
}

TEST_F(ParameterRecordTest, TextForms)
{
	BooleanParameter flag(String("B"), String(), 0, 0, 0, false);
	String text;
	const struct {
		const char* text;
		bool value;
	} cases[] = {{"0", false}, {"", true}, {"no", true}, {"1", true}};
	// Of these texts only "0" reads as false; the empty text and "no" both count as true. Reading
	// back gives "1" or "0", not the text that was set.
	for (const auto& c : cases) {
		flag.SetValueText(String(c.text), 0, 0);
		EXPECT_EQ(flag.GetValue(0, 0), c.value) << c.text;
		EXPECT_STREQ(flag.GetValueText(text, 0, 0).CStr(), c.value ? "1" : "0");
	}
	SeparatorParameter separator(Record(14, "S", 0.0));
	EXPECT_TRUE(separator.GetValueText(text, 0, 0).IsEmpty());
	EXPECT_FALSE(separator.SetRowCount(2));
	TitleParameter title(Record(15, "T", 0.0));
	EXPECT_FALSE(separator.AssignFrom(title, true, true));
	EXPECT_TRUE(separator.Equals(SeparatorParameter(Record(14, "X", 0.0))));
}

TEST_F(ParameterRecordTest, WritingFailuresLeakNothing)
{
	ParameterList list;
	// Arrays stand on both sides of the text, so an allocation can also fail when the first
	// array's handle has already been made.
	list.Add(ArrayParameter());
	list.Add(new StringParameter(String("S"), String("x")));
	list.Add(ArrayParameter());
	// Each pass lets one more allocation succeed before the failure, until a pass finishes without
	// reaching it.
	for (Int64 n = 1;; ++n) {
		BMTest::FailNthAllocation(n);
		GSHandle handle = nullptr;
		try {
			const bool written = list.ToHostHandle(handle);
			// Must be asked before ClearFailures, which would drop the pending failure and make
			// every pass look as if it had been reached.
			const bool reached = !BMTest::FailurePending();
			BMTest::ClearFailures();
			ParameterList::DisposeHostHandle(handle);
			if (!reached) {
				EXPECT_TRUE(written);
				break;
			}
		} catch (const std::bad_alloc&) {
			BMTest::ClearFailures();
			// When the call throws, nothing is handed over: a handle set here would have no one to
			// free it.
			EXPECT_EQ(handle, nullptr);
		}
		// Ends the loop with a failed test if the writing never gets through without meeting the
		// failure.
		ASSERT_LT(n, 50);
	}
}

}  // namespace

}  // namespace parameter_record_test
}  // namespace
