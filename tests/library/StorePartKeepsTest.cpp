// Storing a library part keeps all its source holds, or is refused with a reason: sources relinked
// before anything was read, parameters of parts that listed no parameter section, parameters
// cleared, parts the host could not hand over whole, and parameters no section can keep.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/text/String.h"
#include "framework/library/parameters/ParameterForm.h"
#include "framework/library/parts/ComponentSource.h"
#include "framework/library/parts/Library.h"
#include "framework/library/parts/ParametricSource.h"
#include "framework/model/elements/ComponentRove.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartParameterRecord.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/session/SimHostFixture.h"

namespace {
namespace store_part_keeps_test {

using morvanix::ComponentRove;
using morvanix::ComponentSource;
using morvanix::Library;
using morvanix::ParametricSource;
using morvanix::String;

constexpr UInt32 Code(const char (&text)[5])
{
	return (UInt32(UInt8(text[0])) << 24) | (UInt32(UInt8(text[1])) << 16) | (UInt32(UInt8(text[2])) << 8) |
		   UInt32(UInt8(text[3]));
}

const UInt32 Pard = morvanix::ComponentResourceMemo::ParameterSection;

// A real parameter whose value the host records cannot carry.
class UnwritableParameter : public morvanix::RealParameter {
public:
	using morvanix::RealParameter::RealParameter;
	Parameter* Clone() const override { return new UnwritableParameter(*this); }
	bool WriteHostValue(LibPartParameterRecord&) const override { return false; }
};

// Part 1 "Door": a 3D script and two parameters in a listed 'PARD'. Part 2 "Shelf": its own
// script and one parameter. Part 3 "Bare": no section, no parameter.
class StorePartKeepsTest : public sim::SimHostTest {
protected:
	StorePartKeepsTest() { Library::RegisterCreators(); }
	~StorePartKeepsTest() override { Library::ReleaseCreators(); }

	void SetUp() override
	{
		sim::HostLibPart& door = Add("Door");
		door.parameters.push_back(sim::HostLibraryParts::NumberParameter("width", 1, 2.0));
		door.parameters.push_back(sim::HostLibraryParts::TextParameter("label", u"front"));
		door.sections.push_back(sim::HostLibPartSection{Code("3DSC"), true, "BLOCK 1,1,1"});
		door.sections.push_back(sim::HostLibPartSection{Pard, true, std::string()});
		sim::HostLibPart& shelf = Add("Shelf");
		shelf.parameters.push_back(sim::HostLibraryParts::NumberParameter("depth", 4, 0.3));
		shelf.sections.push_back(sim::HostLibPartSection{Code("3DSC"), true, "BLOCK 2,2,2"});
		shelf.sections.push_back(sim::HostLibPartSection{Pard, true, std::string()});
		Add("Bare");
	}

	sim::HostLibPart& Add(const std::string& name)
	{
		Parts().Add(name, 4, 0.0, 0.0);
		sim::HostLibPart& part = Parts().parts.back();
		part.fileName = name + ".gsm";
		part.ownId = "{" + name + "}";
		return part;
	}
	sim::HostLibraryParts& Parts() { return host_.Store().LibraryParts(); }
	// A fresh source of the part, nothing of it read yet.
	std::unique_ptr<ParametricSource> Source(Int32 index)
	{
		ComponentSource* made = library_.GetSource(ComponentRove(index, 4, &library_));
		auto* parametric = dynamic_cast<ParametricSource*>(made);
		if (parametric == nullptr)
			delete made;
		return std::unique_ptr<ParametricSource>(parametric);
	}
	// The part's script and its parameters' names, read back through a fresh source.
	std::string ReadBack(Int32 index)
	{
		std::unique_ptr<ParametricSource> source = Source(index);
		if (source == nullptr)
			return "<none>";
		std::string text = source->Get3DScript().CStr();
		for (UInt32 i = 0; i < source->GetParameterCount(); ++i)
			text += std::string(" ") + source->GetParameters().GetAt(i)->GetName().CStr();
		return text;
	}
	std::string HostCalls(const std::string& entry)
	{
		std::string found;
		for (const std::string& line : host_.CallLog())
			if (line.compare(0, entry.size(), entry) == 0)
				found += line + ";";
		return found;
	}

	Library library_{nullptr, 0};
};

// The link moves before the source read anything: the part it came from is still what is stored.
TEST_F(StorePartKeepsTest, ASourceRelinkedBeforeItWasReadStoresWhatItsPartHeld)
{
	Library other(nullptr, 0);
	const struct {
		const char* name;
		Int32 index;
		Library* library;
		Int32 stored;  // the part that holds the store afterwards
	} cases[] = {{"index 0", 0, &library_, 4}, {"another library's link", 1, &other, 5}, {"another part", 2, &library_, 0}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		std::unique_ptr<ParametricSource> source = Source(1);
		ASSERT_NE(source, nullptr);
		source->SetRove(ComponentRove(c.index, 4, c.library));
		EXPECT_EQ(source->GetSectionCount(), 2) << "the sections are part 1's";
		EXPECT_STREQ(source->Get3DScript().CStr(), "BLOCK 1,1,1");
		host_.ClearCallLog();
		if (c.stored == 0) {
			// Over a part of another name: the host keeps that part's record, so the store is
			// refused before anything changes.
			EXPECT_FALSE(library_.StorePart(*source));
			EXPECT_EQ(library_.GetLastResult(), Library::RecordNotKeptError);
			EXPECT_EQ(HostCalls("UpdateLibPartSection"), "");
			EXPECT_EQ(ReadBack(c.index), "BLOCK 2,2,2 depth");
			continue;
		}
		ASSERT_TRUE(library_.StorePart(*source));
		EXPECT_EQ(HostCalls("GetLibPartSection"), "") << "nothing read from the part the new link names";
		EXPECT_EQ(source->GetIndex(), c.stored);
		EXPECT_EQ(ReadBack(c.stored), "BLOCK 1,1,1 width label");
	}
	EXPECT_EQ(ReadBack(1), "BLOCK 1,1,1 width label") << "the part it came from is untouched";

	// A part without sections relinked to one with sections does not take the other's.
	std::unique_ptr<ParametricSource> bare = Source(3);
	bare->SetRove(ComponentRove(1, 4, &library_));
	EXPECT_EQ(bare->GetSectionCount(), 0);
	EXPECT_EQ(bare->GetParameterCount(), 0u);
}

TEST_F(StorePartKeepsTest, ParametersAreWrittenWheneverTheSourceHoldsAny)
{
	// A brand-new part: its parameters as well as its script.
	morvanix::ObjectSource fresh;
	fresh.SetName(String("Fresh"));
	fresh.Set3DScript(String("BLOCK a,b,1"));
	fresh.GetParameters().Add(new morvanix::LengthParameter(String("a"), 0.5));
	fresh.GetParameters().Add(new morvanix::StringParameter(String("finish"), String("oak")));
	ASSERT_TRUE(library_.StorePart(fresh));
	EXPECT_EQ(ReadBack(4), "BLOCK a,b,1 a finish");
	ASSERT_EQ(Parts().parts[3].parameters.size(), 2u);
	EXPECT_EQ(std::u16string(Parts().parts[3].parameters[1].record.textValue), u"oak");

	// An existing part that listed no parameter section keeps the parameters the caller added.
	std::unique_ptr<ParametricSource> bare = Source(3);
	bare->GetParameters().Add(new morvanix::RealParameter(String("r"), 1.5));
	ASSERT_TRUE(library_.StorePart(*bare));
	EXPECT_EQ(ReadBack(3), " r");
	ASSERT_EQ(Parts().parts[2].parameters.size(), 1u);
	EXPECT_DOUBLE_EQ(Parts().parts[2].parameters[0].record.realValue, 1.5);

	// A part whose host parameters are listed in no section writes them, untouched, as they are.
	Parts().parts[1].sections.pop_back();
	std::unique_ptr<ParametricSource> shelf = Source(2);
	ASSERT_TRUE(library_.StorePart(*shelf));
	EXPECT_EQ(ReadBack(2), "BLOCK 2,2,2 depth");

	// Parameters cleared by the caller: the part keeps none of those it had.
	std::unique_ptr<ParametricSource> door = Source(1);
	door->GetParameters().Clear();
	ASSERT_TRUE(library_.StorePart(*door));
	EXPECT_EQ(ReadBack(1), "BLOCK 1,1,1");
	EXPECT_TRUE(Parts().parts[0].parameters.empty());
}

TEST_F(StorePartKeepsTest, AStoreThatCannotKeepWhatTheSourceHoldsIsRefusedWithAReason)
{
	const GSErrCode failure = HostErrBadParameters;
	const std::string before = ReadBack(1);
	// Reads of part 1 that fail: at a store over the part itself, at a store as new, and while the
	// source was relinked (the host answering again by the store).
	const char* const failingReads[] = {"GetLibPartSections 1", "GetLibPartSection 1 3DSC", "GetLibPartParams 1"};
	const struct {
		Int32 index;
		bool answersAgain;
	} stores[] = {{1, false}, {0, false}, {0, true}};
	for (const char* line : failingReads) {
		for (const auto& store : stores) {
			SCOPED_TRACE(std::string(line) + " to " + std::to_string(store.index) + (store.answersAgain ? " answering again" : ""));
			host_.Store().Services().FailCall(line, failure);
			std::unique_ptr<ParametricSource> source = Source(1);
			source->SetRove(ComponentRove(store.index, 4, &library_));
			if (store.answersAgain)
				host_.Store().Services().callFailures.clear();
			host_.ClearCallLog();
			EXPECT_FALSE(library_.StorePart(*source));
			EXPECT_EQ(library_.GetLastResult(), failure);
			EXPECT_EQ(HostCalls("CreateLibPart") + HostCalls("UpdateLibPartSection"), "") << "the host is not asked";
			host_.Store().Services().callFailures.clear();
			EXPECT_EQ(Parts().parts.size(), 3u);
			EXPECT_EQ(ReadBack(1), before);
		}
	}

	// Parameters that no parameter section can keep.
	const std::string cut31 = "abcdefghijklmnopqrstuvwxyz_1234";
	const std::string ascii30 = "abcdefghijklmnopqrstuvwxyz_123";
	const struct {
		const char* name;
		std::vector<morvanix::Parameter*> parameters;
	} cases[] = {
		{"two names that the record cuts to one",
		 {new morvanix::IntegerParameter(String((cut31 + "X").c_str()), String(), 42, 0, 1, 1, false),
		  new morvanix::PenParameter(String((cut31 + "Y").c_str()), String(), 7, 0, 1, 1, false)}},
		{"a name cut to another's, letter case aside",
		 {new morvanix::RealParameter(String("ABCDEFGHIJKLMNOPQRSTUVWXYZ_123"), 1.0),
		  new morvanix::RealParameter(String((cut31.substr(0, 29) + "3\xC3\xA9").c_str()), 2.0),
		  new morvanix::RealParameter(String((ascii30 + "\xC3\xA9").c_str()), 3.0)}},
		{"a value the records cannot carry", {new UnwritableParameter(String("u"), 1.0)}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		std::unique_ptr<ParametricSource> source = Source(1);
		for (morvanix::Parameter* parameter : c.parameters)
			source->GetParameters().Add(parameter);
		ASSERT_EQ(source->GetSectionCount(), 2) << "its sections held before the handles are counted";
		for (const Int32 index : {1, 0}) {
			source->SetRove(ComponentRove(index, 4, &library_));
			const Int64 handles = BMTest::LiveHandleCount();
			host_.ClearCallLog();
			EXPECT_FALSE(library_.StorePart(*source));
			EXPECT_EQ(library_.GetLastResult(), Library::ParametersNotKeptError);
			EXPECT_EQ(HostCalls("CreateLibPart") + HostCalls("UpdateLibPartSection"), "") << "the host is not asked";
			EXPECT_EQ(BMTest::LiveHandleCount(), handles);
		}
		EXPECT_EQ(ReadBack(1), before);
	}
	EXPECT_EQ(Parts().parts.size(), 3u);

	// Names alike in the source itself are its own, and are stored.
	std::unique_ptr<ParametricSource> source = Source(1);
	source->GetParameters().Add(new morvanix::RealParameter(String("WIDTH"), 3.0));
	source->GetParameters().Add(new morvanix::RealParameter(String(cut31.c_str()), 3.0));
	source->GetParameters().Add(new morvanix::RealParameter(String((cut31.substr(0, 30) + "\xC3\xA9").c_str()), 3.0));
	EXPECT_TRUE(library_.StorePart(*source));
	EXPECT_EQ(ReadBack(1), "BLOCK 1,1,1 width label WIDTH " + cut31 + " " + cut31.substr(0, 30));

	morvanix::MacroSource macro(ComponentRove(0, 10, &library_));
	EXPECT_FALSE(library_.StorePart(macro));
	EXPECT_EQ(library_.GetLastResult(), Library::NotParametricError);
}

// An update keeps the part's record: a source whose record fields the caller changed is refused
// with the reason, the part and the source left as they were; a new part keeps them all.
TEST_F(StorePartKeepsTest, RecordFieldsAreKeptByANewPartAndRefusedByAnUpdate)
{
	const struct {
		const char* name;
		void (*change)(ParametricSource&);
		bool (*kept)(const sim::HostLibPart&);
		bool (*unchanged)(const ParametricSource&);
	} cases[] = {
		{"name", [](ParametricSource& s) { s.SetName(String("Renamed \xC3\xA9")); },
		 [](const sim::HostLibPart& p) { return p.name == "Renamed \xC3\xA9"; },
		 [](const ParametricSource& s) { return s.GetName() == String("Renamed \xC3\xA9"); }},
		{"file name", [](ParametricSource& s) { s.SetFileName(String("other.gsm")); },
		 [](const sim::HostLibPart& p) { return p.fileName == "other.gsm"; },
		 [](const ParametricSource& s) { return s.GetFileName() == String("other.gsm"); }},
		{"second id", [](ParametricSource& s) { s.SetSecondId(String("{second}")); },
		 [](const sim::HostLibPart& p) { return p.secondId == "{second}"; },
		 [](const ParametricSource& s) { return s.GetSecondId() == String("{second}"); }},
		{"kind", [](ParametricSource& s) { s.SetKind(7); }, [](const sim::HostLibPart& p) { return p.kind == 7; },
		 [](const ParametricSource& s) { return s.GetKind() == 7; }},
		{"flag 1", [](ParametricSource& s) { s.SetFlag1(true); }, [](const sim::HostLibPart& p) { return p.flag1 == 1; },
		 [](const ParametricSource& s) { return s.IsFlag1(); }},
		{"flag 2", [](ParametricSource& s) { s.SetFlag2(true); }, [](const sim::HostLibPart& p) { return p.flag2 == 1; },
		 [](const ParametricSource& s) { return s.GetRecord().flag2 == 1; }},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		const std::size_t count = Parts().parts.size();
		std::unique_ptr<ParametricSource> source = Source(1);
		source->Set3DScript(String("BLOCK 9,9,9"));
		c.change(*source);
		host_.ClearCallLog();
		EXPECT_FALSE(library_.StorePart(*source));
		EXPECT_EQ(library_.GetLastResult(), Library::RecordNotKeptError);
		EXPECT_EQ(HostCalls("UpdateLibPartSection"), "") << "nothing written";
		EXPECT_EQ(ReadBack(1), "BLOCK 1,1,1 width label");
		EXPECT_FALSE(c.kept(Parts().parts[0]));
		EXPECT_TRUE(c.unchanged(*source)) << "the source keeps what the caller set";

		source->SetRove(ComponentRove(0, 4, &library_));
		ASSERT_TRUE(library_.StorePart(*source));
		ASSERT_EQ(Parts().parts.size(), count + 1);
		EXPECT_TRUE(c.kept(Parts().parts.back())) << "a new part takes it";
		EXPECT_EQ(ReadBack(static_cast<Int32>(count + 1)), "BLOCK 9,9,9 width label");
	}
}

// The details record, the sizes A and B and the parameters' value ranges stay with a part through
// an update, and a new part takes the details and sizes it is given.
TEST_F(StorePartKeepsTest, DetailsSizesAndRangesAreKeptByEveryStore)
{
	// The door's sizes are its parameters "A" and "B" too, as a part's are.
	std::vector<sim::HostLibParameter>& rows = Parts().parts[0].parameters;
	rows.insert(rows.begin(), sim::HostLibraryParts::NumberParameter("B", 2, 3.0));
	rows.insert(rows.begin(), sim::HostLibraryParts::NumberParameter("A", 2, 2.0));
	Parts().parts[0].a = 2.0;
	Parts().parts[0].b = 3.0;
	rows[2].hasRange = true;  // width
	rows[2].rangeMin = 0.6;
	rows[2].rangeMax = 1.2;
	Parts().parts[2].a = 0.4;
	Parts().parts[2].b = 0.3;

	// An untouched part keeps its sizes and ranges.
	std::unique_ptr<ParametricSource> door = Source(1);
	ASSERT_TRUE(library_.StorePart(*door));
	EXPECT_EQ(Parts().parts[0].a, 2.0);
	EXPECT_EQ(Parts().parts[0].b, 3.0);
	ASSERT_EQ(Parts().parts[0].parameters.size(), 4u);
	EXPECT_TRUE(Parts().parts[0].parameters[2].hasRange);
	EXPECT_EQ(Parts().parts[0].parameters[2].rangeMin, 0.6);
	EXPECT_EQ(Parts().parts[0].parameters[2].rangeMax, 1.2);

	// Details and sizes set by the caller are kept, and so are the ranges of the rows the part
	// still holds.
	door = Source(1);
	door->SetDetailsFlag(1);
	door->SetA(1.25);
	door->SetB(0.75);
	door->GetParameters().RemoveAt(3);  // label
	ASSERT_TRUE(library_.StorePart(*door));
	ASSERT_FALSE(Parts().parts[0].details.empty());
	EXPECT_EQ(Parts().parts[0].details[0], 1);
	double a = 0.0;
	double b = 0.0;
	Int32 count = 0;
	GSHandle parameters = Library::FindPartBounds(ComponentRove(1, 4, &library_), &count, &a, &b);
	morvanix::ParameterList::DisposeHostHandle(parameters);
	EXPECT_EQ(a, 1.25);
	EXPECT_EQ(b, 0.75);
	ASSERT_EQ(Parts().parts[0].parameters.size(), 3u);
	EXPECT_TRUE(Parts().parts[0].parameters[2].hasRange);
	EXPECT_EQ(Parts().parts[0].parameters[2].rangeMax, 1.2);
	EXPECT_TRUE(Source(1)->IsDetailsFlagSet());

	// A part without parameters or a parameter section keeps a details flag and its own sizes.
	std::unique_ptr<ParametricSource> bare = Source(3);
	bare->SetDetailsFlag(1);
	ASSERT_TRUE(library_.StorePart(*bare));
	EXPECT_TRUE(Source(3)->IsDetailsFlagSet());
	EXPECT_EQ(Parts().parts[2].a, 0.4);
	EXPECT_EQ(Parts().parts[2].b, 0.3);
	EXPECT_TRUE(Parts().parts[2].parameters.empty());

	// A new part: its details flag and sizes.
	morvanix::ObjectSource fresh;
	fresh.SetName(String("Fresh"));
	fresh.GetParameters().Add(new morvanix::LengthParameter(String("A"), 0.0));
	fresh.GetParameters().Add(new morvanix::LengthParameter(String("B"), 0.0));
	fresh.SetDetailsFlag(1);
	fresh.SetA(0.9);
	fresh.SetB(0.8);
	ASSERT_TRUE(library_.StorePart(fresh));
	const sim::HostLibPart& made = Parts().parts.back();
	EXPECT_EQ(made.a, 0.9);
	EXPECT_EQ(made.b, 0.8);
	EXPECT_TRUE(Source(fresh.GetIndex())->IsDetailsFlagSet());
}

// A section the caller removed is written empty; every parameter removed from a part that lists no
// parameter section is written as an empty list.
TEST_F(StorePartKeepsTest, RemovedSectionsAndParametersAreGoneFromThePart)
{
	std::unique_ptr<ParametricSource> door = Source(1);
	door->SetSection(Code("3DSC"), nullptr);
	ASSERT_TRUE(library_.StorePart(*door));
	EXPECT_EQ(ReadBack(1), " width label");
	EXPECT_TRUE(Source(1)->Get3DScript().IsEmpty());

	Parts().parts[1].sections.pop_back();  // the shelf lists no 'PARD'
	std::unique_ptr<ParametricSource> shelf = Source(2);
	shelf->GetParameters().Clear();
	ASSERT_TRUE(library_.StorePart(*shelf));
	EXPECT_TRUE(Parts().parts[1].parameters.empty());
	EXPECT_EQ(ReadBack(2), "BLOCK 2,2,2");
}

// Integers past 16 bits are written back as the host held them wherever the caller left them; a
// reshaped array can no longer tell them apart and is refused.
TEST_F(StorePartKeepsTest, IntegersPastSixteenBitsAreKeptAsTheHostHeldThemOrRefused)
{
	sim::HostLibPart& part = Parts().parts[2];
	part.parameters.push_back(sim::HostLibraryParts::NumberParameter("spacingMm", 1, 40000.0));
	LibPartParameterRecord array = sim::HostLibraryParts::NumberParameter("runs", 1, 0.0);
	array.typeMod = LibPartParameterArray;
	array.dim1 = 1;
	array.dim2 = 2;
	sim::HostLibParameter row(array);
	const double values[] = {70000.0, -40000.0};
	row.arrayBytes.assign(reinterpret_cast<const char*>(values), sizeof values);
	part.parameters.push_back(row);
	const auto held = [this](std::size_t at) {
		const sim::HostLibParameter& r = Parts().parts[2].parameters[at];
		std::vector<double> out;
		if (r.record.typeMod != LibPartParameterArray)
			return std::vector<double>{r.record.realValue};
		out.resize(r.arrayBytes.size() / sizeof(double));
		std::memcpy(out.data(), r.arrayBytes.data(), out.size() * sizeof(double));
		return out;
	};

	// A backward walk writes every part back: nothing changes.
	{
		Library::iterator walk(library_, Library::Filter(String("*"), 0, false, false), false, true);
		while (!walk.AtEnd())
			++walk;
		EXPECT_EQ(walk.GetWriteBackError(), NoError);
	}
	EXPECT_EQ(held(0), std::vector<double>{40000.0});
	EXPECT_EQ(held(1), (std::vector<double>{70000.0, -40000.0}));

	// A value the caller set is written; the one left is kept.
	std::unique_ptr<ParametricSource> source = Source(3);
	auto* runs = dynamic_cast<morvanix::IntegerParameter*>(source->GetParameters().GetAt(1));
	ASSERT_NE(runs, nullptr);
	runs->SetValue(5, 0, 0);
	ASSERT_TRUE(library_.StorePart(*source));
	EXPECT_EQ(held(0), std::vector<double>{40000.0});
	EXPECT_EQ(held(1), (std::vector<double>{5.0, -40000.0}));

	// Reshaped: refused, nothing changes.
	source = Source(3);
	runs = dynamic_cast<morvanix::IntegerParameter*>(source->GetParameters().GetAt(1));
	ASSERT_TRUE(runs->AddColumns(1));
	EXPECT_FALSE(library_.StorePart(*source));
	EXPECT_EQ(library_.GetLastResult(), Library::ParametersNotKeptError);
	EXPECT_EQ(held(1), (std::vector<double>{5.0, -40000.0}));
}

// A walk that writes back reports a refused store: the step answers false and the walk keeps the
// first failure, though the library's last result is the later steps' own.
TEST_F(StorePartKeepsTest, AWalkReportsTheFirstRefusedWriteBack)
{
	host_.Store().Services().FailCall("UpdateLibPartSection 2 3DSC", HostErrBadParameters);
	const Library::Filter all(String("*"), 0, false, false);
	{
		Library::iterator walk(library_, all, true);
		UInt32 visited = 0;
		for (; !walk.AtEnd(); ++walk)
			++visited;
		EXPECT_EQ(visited, 3u);
		EXPECT_EQ(walk.GetWriteBackError(), HostErrBadParameters);
		EXPECT_EQ(walk.GetRefusedCount(), 1u);
		EXPECT_EQ(library_.GetLastResult(), NoError) << "the last part's store overwrote it";
	}
	{
		Library::iterator walk(library_, all, true);
		EXPECT_TRUE(walk.ReleaseCurrent()) << "part 1 is stored";
	}
	{
		Library::iterator walk(library_, all, true);
		++walk;
		ASSERT_FALSE(walk.AtEnd());
		EXPECT_EQ(walk.Get()->GetIndex(), 2);
		EXPECT_FALSE(walk.ReleaseCurrent());
		EXPECT_EQ(walk.GetWriteBackError(), HostErrBadParameters);
	}
	// A walk that does not write back has nothing to report.
	Library::iterator reading(library_, all, false);
	for (; !reading.AtEnd(); ++reading) {
	}
	EXPECT_EQ(reading.GetWriteBackError(), NoError);
}

}  // namespace store_part_keeps_test
}  // namespace
