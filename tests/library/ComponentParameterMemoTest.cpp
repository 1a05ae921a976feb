/*
 * Checks a library-part element's parameter memo against the simulated host: sizes read by name,
 * library sizes asked for once, the two parameter sets merged on reload, and changes sent through
 * the host's parameter edit. PartMemo passes its own list off as the element's stored memo and
 * records the calls that the base class makes back to it. Parameters are loaded at the first use,
 * so a test fills that list before its first query. The tests of changes add a stored element to
 * the host and follow the edit through the host's call log.
 */
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/library/parameters/ComponentParameterMemo.h"
#include "framework/library/parts/Library.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/model/elements/ComponentRove.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/HostParameters.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace component_parameter_memo_test {

using namespace morvanix;

namespace {

// A library-part element's memo over a list the test gives as the element's memo.
class PartMemo : public ComponentParameterMemo {
public:
	// The member is a copy, so a temporary link may be passed.
	explicit PartMemo(const ComponentRove& rove) : rove(rove) {}

	const ComponentRove& GetComponentRove() const override { return rove; }
	// Turns the element list into a host handle, loads the memo from a store holding it, and gives
	// that store up to the caller through temporary. An empty list leaves the store without a
	// handle.
	void LoadFrom(UInt32, MemoStore*& temporary) override
	{
		++loads;
		std::unique_ptr<ElementMemoStore> store(new ElementMemoStore);
		GSHandle handle = nullptr;
		if (element.GetCount() > 0 && element.ToHostHandle(handle))
			PutHandle(*store, handle);
		// This has to come before release(), after which the local pointer is null.
		Load(*store);
		temporary = store.release();
	}
	// Counts the request and reports success, so a false from ChangeParameters has another cause.
	bool ChangeDefaults() override
	{
		++defaultsWritten;
		return true;
	}
	void FillOpenRecord(ParameterOpenRecord& record, bool&) override { record = open; }
	// Called once for a whole ChangeParameters call, not once for each parameter in it.
	void TakeChangeAnswer(GSErrCode error) override { answers.push_back(error); }

	ComponentRove rove;
	ParameterList element;  // what the element's memo holds
	// Names the element that the host's edit opens on; Memo() fills it in.
	ParameterOpenRecord open{};
	int loads = 0;
	int defaultsWritten = 0;
	std::vector<GSErrCode> answers;  // what each change of parameters answered
};

// Makes a parameter of one row and one column. The tests use type 2 for lengths such as A and type
// 4 for plain reals.
sim::HostLibParameter Row(Int32 type, const char* name, double value)
{
	LibPartParameterRecord record;
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.typeID = type;
	// The record is zeroed and the copy stops one short of the field, so a name that is too long
	// is cut but still ends with 0.
	std::strncpy(record.name, name, sizeof record.name - 1);
	record.dim1 = 1;
	record.dim2 = 1;
	record.realValue = value;
	return sim::HostLibParameter(record);
}

// The cast accepts lengths too, as the reload test reads the length A through it. A parameter that
// is missing or of another class gives -1.0, so that value must not be used as a real one in these
// tests.
double Value(ParameterList& list, const char* name)
{
	auto* real = dynamic_cast<RealParameter*>(list.FindParameter(String(name)));
	return real != nullptr ? real->GetValue(0, 0) : -1.0;
}

class ComponentParameterMemoTest : public sim::SimHostTest {
protected:
	ComponentParameterMemoTest() : library_(nullptr, 0) {}

	// A part of the host's library: A 1, B 0.5 and its default parameters.
	Int32 AddPart(sim::HostParameterRows rows)
	{
		const Int32 index = host_.Store().LibraryParts().Add("Chair", 4, 1.0, 0.5);
		// back() is the part that Add has just made, so nothing may be added between the two
		// lines.
		host_.Store().LibraryParts().parts.back().parameters = rows;
		return index;
	}

	// The links point to this library by address; as a fixture member it outlives the memos made
	// in the test bodies.
	Library library_;
};

TEST_F(ComponentParameterMemoTest, SizesByTheirNamesInEitherCase)
{
	PartMemo memo{ComponentRove()};
	memo.element.Add(new LengthParameter(String("A"), String(), 0, 0, 0, false));
	memo.element.Add(new RealParameter(String("B"), 2.0));
	memo.element.Add(new LengthParameter(String("ZZYZX"), String(), 0, 0, 0, false));
	// The values are set before the first getter, because that getter loads the list and the memo
	// then works on what it loaded.
	dynamic_cast<LengthParameter*>(memo.element.GetAt(0))->SetValue(1.5, 0, 0);
	dynamic_cast<LengthParameter*>(memo.element.GetAt(2))->SetValue(3.0, 0, 0);

	EXPECT_EQ(memo.GetA(), 1.5);
	EXPECT_EQ(memo.GetB(), 0.0) << "a real, not a length";
	EXPECT_EQ(memo.GetZzyzx(), 3.0);
	memo.SetZzyzx(4.0);
	// B is found by name but is no length, so the setter leaves its 2.0 alone, just as the getter
	// answers 0.0.
	memo.SetB(9.0);
	EXPECT_EQ(memo.GetZzyzx(), 4.0);
	EXPECT_EQ(Value(memo.GetParameters(), "B"), 2.0);
	EXPECT_EQ(memo.loads, 1);

	PartMemo lower{ComponentRove()};
	lower.element.Add(new LengthParameter(String("zzyzx"), String(), 0, 0, 0, false));
	// Here a setter is the first call, so it has to load the list itself before there is anything
	// to write to.
	lower.SetZzyzx(2.0);
	EXPECT_EQ(lower.GetZzyzx(), 2.0);
	EXPECT_EQ(lower.GetA(), 0.0) << "missing";
	lower.SetA(1.0);
	EXPECT_EQ(lower.GetParameterCount(), 1u) << "nothing added";
}

TEST_F(ComponentParameterMemoTest, LibrarySizesAreAskedForOnce)
{
	const Int32 index = AddPart({Row(2, "A", 1.0)});
	PartMemo memo{ComponentRove(index, 4, &library_)};
	EXPECT_EQ(memo.GetLibraryA(), 1.0);
	EXPECT_EQ(memo.GetLibraryB(), 0.5);
	EXPECT_EQ(memo.GetLibraryA(), 1.0);
	// One query brings both sizes, so three getter calls cost a single host call.
	EXPECT_EQ(host_.CountCalls("GetLibPartParams"), 1u);

	// A failed query leaves the sizes as they were.
	host_.Store().LibraryParts().parts.back().a = 2.0;
	// The key names the call and the part, so just this part's query fails. The host's size is 2.0
	// by now, so a 1.0 read below can only be the remembered one.
	host_.Store().Services().FailCall("GetLibPartParams " + std::to_string(index), HostErrMissing);
	memo.ReloadFromLibrary(false, true, true);
	EXPECT_EQ(memo.GetLibraryA(), 1.0);
	memo.ReloadFromLibrary(true, true, true);
	EXPECT_EQ(memo.GetLibraryA(), 0.0) << "a full reload forgets the sizes first";
	host_.Store().Services().callFailures.clear();
	// A failed query is not remembered as an answer: the next getter asks again and gets the 2.0.
	EXPECT_EQ(memo.GetLibraryA(), 2.0);

	PartMemo unknown{ComponentRove(index + 1, 4, &library_)};
	EXPECT_EQ(unknown.GetLibraryB(), 0.0);
	PartMemo unlinked{ComponentRove()};
	const std::size_t calls = host_.CountCalls("GetLibPartParams");
	EXPECT_EQ(unlinked.GetLibraryA(), 0.0);
	EXPECT_EQ(host_.CountCalls("GetLibPartParams"), calls) << "no library, no query";

	ElementMemoStore store;
	// With true, sizes already held are good enough, so no query is made and the store gets no
	// handle. With false the host is asked again and the store is filled.
	EXPECT_TRUE(memo.LoadLibraryDefaults(store, true));
	EXPECT_EQ(store.Get(ParameterMemo::ParameterGetSlot), nullptr) << "cached";
	EXPECT_TRUE(memo.LoadLibraryDefaults(store, false));
	EXPECT_NE(store.Get(ParameterMemo::ParameterGetSlot), nullptr);
	EXPECT_TRUE(memo.LoadLibraryDefaults(store, false)) << "a new handle frees the one it replaces";
}

TEST_F(ComponentParameterMemoTest, AReloadAfterAFailedQueryChangesNoParameter)
{
	const Int32 index = AddPart({Row(4, "w", 1.0), Row(4, "h", 2.0)});
	for (const bool keepSet : {false, true}) {
		PartMemo memo{ComponentRove(index, 4, &library_)};
		// The memo's 7 and 8 differ from the part's 1 and 2, so a value tells which side it came
		// from.
		memo.element.Add(new RealParameter(String("w"), 7.0));
		memo.element.Add(new RealParameter(String("h"), 8.0));
		// The sizes were had once: the cache is valid when the next query fails.
		EXPECT_EQ(memo.GetLibraryA(), 1.0);
		host_.Store().Services().FailCall("GetLibPartParams " + std::to_string(index), HostErrMissing);
		memo.ReloadFromLibrary(false, true, keepSet);
		host_.Store().Services().callFailures.clear();
		ParameterList& list = memo.GetParameters();
		ASSERT_EQ(list.GetCount(), 2u) << keepSet;
		EXPECT_EQ(Value(list, "w"), 7.0) << keepSet;
		EXPECT_EQ(Value(list, "h"), 8.0) << keepSet;
		EXPECT_EQ(memo.GetLibraryA(), 1.0) << "the sizes as they were";

		// The next good query reloads as usual: the part's values over the memo's own set, or the
		// part's set with the memo's values.
		memo.ReloadFromLibrary(true, true, keepSet);
		// With keepSet the memo's own names stay and a full reload gives them the part's 1.0;
		// without it the part's names come in and take the memo's 7.0.
		EXPECT_EQ(Value(memo.GetParameters(), "w"), keepSet ? 1.0 : 7.0) << keepSet;
	}
}

TEST_F(ComponentParameterMemoTest, ReloadTakesThePartsSetOrKeepsItsOwn)
{
	const Int32 index = AddPart({Row(2, "A", 1.0), Row(2, "B", 0.5), Row(4, "gained", 7.0)});
	struct Case {
		bool full;
		bool keepSet;
		std::vector<std::string> names;
		double a;
		double gained;
	};
	// keepSet picks whose names survive: "dropped" is just in the element and "gained" just in the
	// part. full then switches whose value a shared name gets. A is 5.0 in the element and 1.0 in
	// the part, so the four rows read 1, 5, 5, 1.
	const Case cases[] = {{false, false, {"A", "B", "gained"}, 1.0, 7.0},
						  {true, false, {"A", "B", "gained"}, 5.0, 7.0},
						  {false, true, {"A", "dropped"}, 5.0, -1.0},
						  {true, true, {"A", "dropped"}, 1.0, -1.0}};
	for (const Case& c : cases) {
		PartMemo memo{ComponentRove(index, 4, &library_)};
		memo.element.Add(new LengthParameter(String("A"), String(), 0, 0, 0, false));
		dynamic_cast<LengthParameter*>(memo.element.GetAt(0))->SetValue(5.0, 0, 0);
		memo.element.Add(new RealParameter(String("dropped"), 3.0));
		// Not loaded yet: the reload reads the element's own values first.
		memo.ReloadFromLibrary(c.full, true, c.keepSet);
		ParameterList& list = memo.GetParameters();
		// The loop indexes the list by the expected names, so a shorter list must stop the test
		// here.
		ASSERT_EQ(list.GetCount(), c.names.size());
		for (std::size_t i = 0; i < c.names.size(); ++i)
			EXPECT_STREQ(list.GetAt(static_cast<UInt32>(i))->GetName().CStr(), c.names[i].c_str());
		EXPECT_EQ(Value(list, "A"), c.a) << c.full << c.keepSet;
		EXPECT_EQ(Value(list, "gained"), c.gained);
		EXPECT_EQ(memo.loads, 1);
	}
	const std::size_t calls = host_.CountCalls("GetLibPartParams");
	PartMemo idle{ComponentRove(index, 4, &library_)};
	// With the second argument false the reload does nothing: it neither asks the host nor loads
	// the memo.
	idle.ReloadFromLibrary(false, false, true);
	EXPECT_EQ(host_.CountCalls("GetLibPartParams"), calls);
	EXPECT_EQ(idle.loads, 0);
}

// Sets up a part whose A is limited to 0.3 through 1.2, and a stored element of it with A 1.0 and
// Angle 0.
class ChangeParametersTest : public ComponentParameterMemoTest {
protected:
	ChangeParametersTest()
	{
		sim::HostLibParameter a = Row(2, "A", 1.0);
		a.hasRange = true;
		a.rangeMin = 0.3;
		a.rangeMax = 1.2;
		part_ = AddPart({a, Row(4, "Angle", 0.0)});
		guid_ = GS::Guid("6C9E2D1A-0B3F-4E5D-8A7C-1F2E3D4C5B6A");
		index_ = host_.Store().Elements().Add(sim::HostDatabase{1, 0, 0}, 6, guid_);
		// The host's element has no "Local", which the memo does have; a change to it is therefore
		// refused.
		host_.Store().Elements().Find(sim::HostDatabase{1, 0, 0}, guid_)->memo[sim::ParameterMemoField] =
			sim::EncodeParameters({Row(2, "A", 1.0), Row(4, "Angle", 0.0)});
	}

	// A memo of the element with A 5 and Angle 0.25 not yet sent.
	std::unique_ptr<PartMemo> Memo()
	{
		std::unique_ptr<PartMemo> memo(new PartMemo(ComponentRove(part_, 4, &library_)));
		auto* a = new LengthParameter(String("A"), String(), 0, 0, 0, false);
		a->SetValue(5.0, 0, 0);
		memo->element.Add(a);
		memo->element.Add(new RealParameter(String("Angle"), 0.25));
		memo->element.Add(new RealParameter(String("Local"), 1.0));
		// Type and index must match the element added in the constructor, or the edit would open
		// on something else.
		memo->open.typeID = 6;
		memo->open.index = index_;
		memo->open.libIndex = part_;
		return memo;
	}

	// Keeps the order of the log but just the four edit calls; substr(8) cuts "Goodies " off,
	// leaving for example "OPAR".
	std::vector<std::string> EditCalls() const
	{
		std::vector<std::string> calls;
		for (const std::string& line : host_.CallLog()) {
			if (line == "Goodies OPAR" || line == "Goodies CHGP" || line == "Goodies GPAR" || line == "Goodies CPAR")
				calls.push_back(line.substr(8));
		}
		return calls;
	}

	Int32 part_ = 0;
	GS::Guid guid_;
	Int32 index_ = 0;
};

TEST_F(ChangeParametersTest, ChangesGoThroughTheHostAndComeBackClamped)
{
	std::unique_ptr<PartMemo> memo = Memo();
	// An empty list succeeds without opening an edit.
	EXPECT_TRUE(memo->ChangeParameters({}, false, false));
	EXPECT_TRUE(EditCalls().empty());

	ASSERT_TRUE(memo->ChangeParameters({ParameterRove(String("a")), ParameterRove(String("ANGLE"))}, false, false));
	// One open, one change for each parameter, then the values are read back before the edit is
	// closed. That reading brings the clamped A into the memo: 5.0 was sent and 1.2 returns.
	EXPECT_EQ(EditCalls(), (std::vector<std::string>{"OPAR", "CHGP", "CHGP", "GPAR", "CPAR"}));
	EXPECT_EQ(memo->GetA(), 1.2) << "clamped by the part's range";
	EXPECT_EQ(Value(memo->GetParameters(), "Angle"), 0.25);
	EXPECT_EQ(Value(memo->GetParameters(), "Local"), 1.0) << "the host lacks it; kept";
	const sim::HostParameterRows stored = sim::DecodeParameters(
		host_.Store().Elements().Find(sim::HostDatabase{1, 0, 0}, guid_)->memo[sim::ParameterMemoField]);
	ASSERT_EQ(stored.size(), 2u);
	EXPECT_EQ(stored[0].record.realValue, 1.2);
	EXPECT_EQ(memo->defaultsWritten, 0);
	// Two calls of ChangeParameters gave these two answers; the empty one reports as well.
	EXPECT_EQ(memo->answers, (std::vector<GSErrCode>{NoError, NoError}));
}

TEST_F(ChangeParametersTest, FailuresGiveFalseAndCloseTheEdit)
{
	// The host knows no "Local": that change fails, the values read back still apply.
	std::unique_ptr<PartMemo> memo = Memo();
	host_.ClearCallLog();
	EXPECT_FALSE(memo->ChangeParameters({ParameterRove(String("A")), ParameterRove(String("Local")),
										 ParameterRove(String("unknown"))},
										true, true));
	// Three names but two changes: "unknown" is not in the memo, so the host is not asked about
	// it. The refusal of "Local" does not stop the reading back or the closing.
	EXPECT_EQ(EditCalls(), (std::vector<std::string>{"OPAR", "CHGP", "CHGP", "GPAR", "CPAR"}));
	EXPECT_EQ(memo->GetA(), 1.2);
	EXPECT_EQ(memo->defaultsWritten, 1);
	ASSERT_EQ(memo->answers.size(), 1u);
	EXPECT_NE(memo->answers.back(), NoError) << "the refused change's reason";

	for (const char* failing : {"Goodies GPAR", "Goodies CPAR"}) {
		host_.ClearCallLog();
		host_.Store().Services().FailCall(failing, HostErrBadParameters);
		EXPECT_FALSE(memo->ChangeParameter(ParameterRove(String("A")), false, false)) << failing;
		// The close is still sent when the reading back fails, so the host is not left with an
		// open edit.
		EXPECT_EQ(EditCalls().back(), "CPAR");
		EXPECT_EQ(memo->answers.back(), HostErrBadParameters) << failing;
		host_.Store().Services().callFailures.clear();
		// The host's edit is over: a new one opens.
		host_.Store().LibraryParts().edit = sim::HostParameterEdit();
	}

	host_.ClearCallLog();
	host_.Store().Services().FailCall("Goodies OPAR", HostErrBadParameters);
	EXPECT_FALSE(memo->ChangeParameter(ParameterRove(String("A")), false, false));
	// An edit that did not open is not closed either.
	EXPECT_EQ(EditCalls(), std::vector<std::string>{"OPAR"});
	EXPECT_EQ(memo->answers.back(), HostErrBadParameters);
	host_.Store().Services().callFailures.clear();
}

}  // namespace

}  // namespace component_parameter_memo_test
}  // namespace
