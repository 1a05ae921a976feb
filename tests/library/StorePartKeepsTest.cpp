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
	} cases[] = {{"index 0", 0, &library_, 4}, {"another library's link", 1, &other, 5}, {"another part", 2, &library_, 2}};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		std::unique_ptr<ParametricSource> source = Source(1);
		ASSERT_NE(source, nullptr);
		source->SetRove(ComponentRove(c.index, 4, c.library));
		EXPECT_EQ(source->GetSectionCount(), 2) << "the sections are part 1's";
		EXPECT_STREQ(source->Get3DScript().CStr(), "BLOCK 1,1,1");
		host_.ClearCallLog();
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

}  // namespace store_part_keeps_test
}  // namespace
