// The stand-in host's library-part parameters: project-file parts and element parameters read
// and written back, fresh handles with fresh array handles, and the editing goodies.
#include <cstring>
#include <string>

#include "platform/api/HostApi.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/api/MemoRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostParameters.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace host_parameters_test {

namespace {

// Reads a small project with one library part and one placed object, then follows their parameters
// through the project file, the part and memo calls, and the editing goodies. The text is both
// input and expected output, so it must stay in the exact form WriteProjectFile gives. Each test
// gets its own store, filled by the fixture's constructor. Parameters come out as a handle of
// fixed-size records, some owning a further handle with array values, and the tests free those
// inner handles before the outer one. An edit runs as a sequence of open, changes, get and close,
// with one edit open at a time.
const char* const projectText =
	"# Zel Rove project\n"
	"part 3 name=\"Chair\" type=4 a=1 b=0.5\n"
	"  param A length 0.5 range=0.3..1.2\n"
	"  param T text \"x\"\n"
	"  param L length 2x3 0,1,2,3,4,5\n"
	"  param N text 1x2 \"a\" \"é€\"\n"
	"  param S separator\n"
	"plan current window\n"
	"  object @o1 memoFlag=1\n"
	"    param a length 0.75 flags=2\n"
	"    param L length 1x2 7,8\n"
	"model\n";

class HostParametersTest : public sim::SimHostTest {
protected:
	// EXPECT is used because GoogleTest's ASSERT macros return from the function and can't be used
	// in a constructor.
	HostParametersTest()
	{
		std::string error;
		EXPECT_TRUE(sim::ReadProjectFile(projectText, host_.Store(), error)) << error;
	}

	// The object @o1 must be in the plan, as the answer of Find is dereferenced directly.
	sim::HostElement& Object() { return *host_.Store().Elements().Find(sim::HostDatabase{1, 0, 0}, sim::NameGuid("o1")); }

	// Copies record i out by bytes; i must lie within the handle. The copy is shallow: its
	// arrayHandle is still the one in the handle, so a write through it changes the original's
	// array.
	static LibPartParameterRecord At(GSConstHandle handle, std::size_t i)
	{
		LibPartParameterRecord record;
		std::memcpy(static_cast<void*>(&record), *handle + i * sizeof record, sizeof record);
		return record;
	}
};

TEST_F(HostParametersTest, ProjectFilePartsAndParametersWriteBackUnchanged)
{
	EXPECT_EQ(sim::WriteProjectFile(host_.Store()), projectText);
	const auto& parts = host_.Store().LibraryParts().parts;
	// The text names part 3 alone, and the list is filled up to that index, so part 3 sits at
	// parts[2] behind two place holders.
	ASSERT_EQ(parts.size(), 3u);
	EXPECT_EQ(parts[2].parameters.size(), 5u);
	EXPECT_TRUE(parts[2].parameters[0].hasRange);
	EXPECT_EQ(parts[2].parameters[2].arrayBytes.size(), 6 * sizeof(double));

	// In order: no value, a colour with too few numbers, an unknown type, three values for a 2x2
	// array, a part given twice, a wall under a part, and a range on an element's parameter. In
	// the part cases a good "part 1" line comes before the bad one, so the empty list below shows
	// that nothing read earlier is kept.
	for (const char* bad : {"part 1\n  param X length\n", "part 1\n  param X colour 1 2\n", "part 1\n  param X blue 1\n",
							"part 1\n  param L length 2x2 1,2,3\n", "part 1\npart 1\n", "part 1\n  wall @w\n",
							"plan\n  object @o\n    param A length 1 range=0..2\n"}) {
		sim::HostStore store;
		std::string error;
		EXPECT_FALSE(sim::ReadProjectFile(bad, store, error)) << bad;
		EXPECT_NE(error.find("line"), std::string::npos) << error;
		EXPECT_TRUE(store.LibraryParts().parts.empty()) << "an empty project";
	}
}

TEST_F(HostParametersTest, PartDefaultsComeInFreshHandles)
{
	double a = 0.0, b = 0.0;
	Int32 count = 0;
	GSHandle parameters = nullptr;
	ASSERT_EQ(HostApi::GetLibPartParams(3, &a, &b, &count, &parameters), NoError);
	EXPECT_EQ(count, 5);
	EXPECT_EQ(a, 1.0);
	const LibPartParameterRecord lengths = At(parameters, 2);
	ASSERT_EQ(lengths.typeMod, LibPartParameterArray);
	ASSERT_NE(lengths.arrayHandle, nullptr);
	// The 2x3 array holds 0 to 5 row by row, so element 5 is the last value.
	EXPECT_EQ(reinterpret_cast<const double*>(*lengths.arrayHandle)[5], 5.0);
	// The array handles are reachable through the records alone, so they must be freed while the
	// parameter handle still exists.
	sim::FreeParameterArrays(parameters);
	BMKillHandle(&parameters);

	EXPECT_EQ(HostApi::GetLibPartParams(4, &a, &b, &count, &parameters), HostErrMissing);
	EXPECT_EQ(HostApi::GetLibPartParams(1, &a, &b, &count, &parameters), NoError) << "a place holder";
	EXPECT_EQ(parameters, nullptr);
}

TEST_F(HostParametersTest, ElementParametersAreCopiedInAndHandedOutFresh)
{
	ElementMemoRecord memo{};
	GS::Guid guid = sim::NameGuid("o1");
	ASSERT_EQ(HostApi::GetElementMemo(guid, &memo, 4), NoError);
	GSHandle handle = memo.fields[sim::ParameterMemoField];
	ASSERT_NE(handle, nullptr);
	ASSERT_EQ(BMGetHandleSize(handle), 2 * 1080);
	LibPartParameterRecord lengths = At(handle, 1);
	// Changes the second value of L from 8 to 9 inside the memo's own array, as At copied the
	// handle and not the values.
	reinterpret_cast<double*>(*lengths.arrayHandle)[1] = 9.0;
	ElementRecord record{};
	record.head.typeID = 6;
	record.head.index = 1;
	ASSERT_EQ(HostApi::GetElement(&record), NoError);
	ASSERT_EQ(HostApi::ChangeElement(&record, nullptr, &memo, 4, false), NoError);
	// The memo is gone before the element is read, so the 9.0 found below must come from the
	// host's own copy.
	HostApi::DisposeElementMemo(&memo);
	const sim::HostParameterRows rows = sim::DecodeParameters(Object().memo[sim::ParameterMemoField]);
	ASSERT_EQ(rows.size(), 2u);
	double second = 0.0;
	std::memcpy(&second, rows[1].arrayBytes.data() + sizeof(double), sizeof second);
	EXPECT_EQ(second, 9.0);
}

TEST_F(HostParametersTest, OneEditAtATimeChangesByNameWithinTheRanges)
{
	ParameterOpenRecord open{};
	open.libIndex = 3;
	ASSERT_EQ(HostApi::Goodies(FourCharCode("OPAR"), &open, nullptr), NoError);
	EXPECT_EQ(HostApi::Goodies(FourCharCode("OPAR"), &open, nullptr), HostErrBadParameters) << "nested";

	ParameterChangeRecord change{};
	// Names match without regard to case: "a" finds A. The value 5.0 is outside 0.3..1.2 and is
	// stored as 1.2, with no error.
	std::strcpy(change.name, "a");
	change.realValue = 5.0;
	EXPECT_EQ(HostApi::Goodies(FourCharCode("CHGP"), &change, nullptr), NoError);
	std::strcpy(change.name, "L");
	// Rows and columns count from 0, so row 1, column 2 of the 2x3 array is value 1 * 3 + 2 = 5,
	// checked after the get. Row 2 is one past the last row.
	change.row = 1;
	change.column = 2;
	change.realValue = -1.0;
	EXPECT_EQ(HostApi::Goodies(FourCharCode("CHGP"), &change, nullptr), NoError);
	change.row = 2;
	EXPECT_EQ(HostApi::Goodies(FourCharCode("CHGP"), &change, nullptr), HostErrBadParameters) << "outside";
	// The change record is reused with row 2 still set; T is no array, so that row does not matter
	// here.
	std::strcpy(change.name, "t");
	const char16_t text[] = u"yz";
	change.textValue = text;
	EXPECT_EQ(HostApi::Goodies(FourCharCode("CHGP"), &change, nullptr), NoError);
	std::strcpy(change.name, "none");
	EXPECT_EQ(HostApi::Goodies(FourCharCode("CHGP"), &change, nullptr), HostErrMissing);

	// The get works while the edit is open and sees the changes made so far. The refused changes
	// did not end the edit.
	ParameterGetRecord got{};
	ASSERT_EQ(HostApi::Goodies(FourCharCode("GPAR"), &got, nullptr), NoError);
	EXPECT_EQ(got.b, 0.5);
	EXPECT_EQ(At(got.parameters, 0).realValue, 1.2);
	EXPECT_EQ(reinterpret_cast<const double*>(*At(got.parameters, 2).arrayHandle)[5], -1.0);
	EXPECT_EQ(std::u16string(At(got.parameters, 1).textValue), u"yz");
	sim::FreeParameterArrays(got.parameters);
	BMKillHandle(&got.parameters);
	// Closing ends the edit: a second close and a further change are both refused.
	ASSERT_EQ(HostApi::Goodies(FourCharCode("CPAR"), nullptr, nullptr), NoError);
	EXPECT_EQ(HostApi::Goodies(FourCharCode("CPAR"), nullptr, nullptr), HostErrBadParameters);
	EXPECT_EQ(HostApi::Goodies(FourCharCode("CHGP"), &change, nullptr), HostErrBadParameters);

	const sim::HostLibPart& part = host_.Store().LibraryParts().parts[2];
	EXPECT_EQ(part.parameters[0].record.realValue, 1.2) << "the part took the change";
	EXPECT_TRUE(part.parameters[0].hasRange);

	// The tool defaults' parameters, and an element's.
	ParameterOpenRecord tool{};
	tool.typeID = 6;
	ASSERT_EQ(HostApi::Goodies(FourCharCode("OPAR"), &tool, nullptr), NoError);
	ASSERT_EQ(HostApi::Goodies(FourCharCode("CPAR"), nullptr, nullptr), NoError);
	ParameterOpenRecord element{};
	element.typeID = static_cast<Int32>(Object().record.head.typeID);
	element.index = Object().record.head.index;
	element.libIndex = 3;
	ASSERT_EQ(HostApi::Goodies(FourCharCode("OPAR"), &element, nullptr), NoError);
	std::strcpy(change.name, "A");
	// Below the range, so it is stored as 0.3. The object's own line gives no range; the limit
	// comes from part 3, named by libIndex.
	change.realValue = 0.1;
	ASSERT_EQ(HostApi::Goodies(FourCharCode("CHGP"), &change, nullptr), NoError);
	ASSERT_EQ(HostApi::Goodies(FourCharCode("CPAR"), nullptr, nullptr), NoError);
	EXPECT_EQ(sim::DecodeParameters(Object().memo[sim::ParameterMemoField])[0].record.realValue, 0.3);
	element.index = 99;
	EXPECT_EQ(HostApi::Goodies(FourCharCode("OPAR"), &element, nullptr), HostErrMissing);
	element.typeID = 200;
	element.index = 1;
	EXPECT_EQ(HostApi::Goodies(FourCharCode("OPAR"), &element, nullptr), HostErrMissing) << "no such type";
}

}  // namespace

}  // namespace host_parameters_test
}  // namespace
