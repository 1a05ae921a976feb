// The annotation record: its XML form, storing it with a placed text and reading it back, the
// whole annotation's state and the comparison with the annotator's clause.
#include <memory>
#include <string>
#include <vector>

#include "addon/Annotation.h"
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/host/Host.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/elements/annotation/Text.h"
#include "framework/model/drawings/Drawing.h"
#include "tests/addon/ExchangeFixture.h"

namespace {
namespace annotation_test {

namespace {

using morvanix::String;
using zellink::Annotation;
using zellink::AnnotationState;

// Baseline for the tests, which change one member at a time from here. Both flags keep their
// defaults, and zelTitle differs from the two display titles, so a mix-up between these texts
// would show in a comparison.
Annotation Clause()
{
	Annotation clause;
	clause.section = "F10";
	clause.code = "F10/110";
	clause.number = "110";
	clause.revision = "2";
	clause.zelTitle = "Clay facing brickwork";
	clause.hiddenNumber = "H110";
	clause.originalDisplayTitle = "Facing brickwork";
	clause.modelDisplayTitle = "Facing brickwork";
	return clause;
}

// Returns the exact bytes WriteRecord put in the block. The length comes from the block's size and
// not from a terminator, so stray bytes at the end would fail an equality check. A block without a
// handle gives an empty string.
std::string Written(const Annotation& record, Annotation::Acceptance acceptance = Annotation::Acceptance::Left)
{
	morvanix::MemoryBlock block;
	EXPECT_TRUE(record.WriteRecord(block, acceptance));
	return block.GetHandle() != nullptr ? std::string(*block.GetHandle(), static_cast<std::size_t>(block.Size()))
										: std::string();
}

class AnnotationTest : public addontest::ExchangeTest {
protected:
	morvanix::Drawing* Plan() { return morvanix::theHost.GetPlanDatabase(); }
	// A text placed on the plan showing the content, carrying the record when one is given.
	std::unique_ptr<morvanix::Text> Place(const char* content, Annotation* record,
										  Annotation::Acceptance acceptance = Annotation::Acceptance::Left)
	{
		std::unique_ptr<morvanix::Text> text(new morvanix::Text(String(content)));
		EXPECT_TRUE(Plan()->StoreElement(*text, true));
		if (record != nullptr) {
			EXPECT_TRUE(record->StoreInElement(*text, acceptance));
		}
		return text;
	}
	// The placed text read again from the host.
	std::unique_ptr<morvanix::Element> Again(const morvanix::Element& placed)
	{
		// The unique_ptr takes ownership of what the lookup returns. It is a separate object from
		// the placed one, so a record loaded from it shows what the host holds, not what the
		// test's own object remembers.
		return std::unique_ptr<morvanix::Element>(Plan()->FindElement(placed.GetRove()));
	}
	// Puts raw bytes in the element's user data, bypassing WriteRecord, so that a test can plant
	// blocks the record itself would not write.
	void SetBlock(morvanix::Element& element, const std::string& bytes)
	{
		morvanix::MemoryBlock block(bytes.data(), static_cast<GSSize>(bytes.size()));
		EXPECT_TRUE(element.SetUserData(block, false, false, morvanix::Element::AddonDataFlags));
	}
};

TEST_F(AnnotationTest, TheRecordWritesItsMembersInOrderAndAcceptanceOnlyWhenAsked)
{
	Annotation record = Clause();
	// Set to true on purpose: the missing isAccepted tag below then comes from the acceptance
	// choice and not from a false value. hasBeenReassigned, by contrast, is written even when
	// false.
	record.isAccepted = true;
	const std::string off = Written(record);
	EXPECT_EQ(off, "<annotation>\n"
				   "\t<section>F10</section>\n"
				   "\t<code>F10/110</code>\n"
				   "\t<number>110</number>\n"
				   "\t<revision>2</revision>\n"
				   "\t<zelTitle>Clay facing brickwork</zelTitle>\n"
				   "\t<hiddenNumber>H110</hiddenNumber>\n"
				   "\t<originalDisplayTitle>Facing brickwork</originalDisplayTitle>\n"
				   "\t<modelDisplayTitle>Facing brickwork</modelDisplayTitle>\n"
				   "\t<hasBeenReassigned>false</hasBeenReassigned>\n"
				   "</annotation>\n");
	EXPECT_NE(Written(record, Annotation::Acceptance::Written).find("\t<isAccepted>true</isAccepted>\n"),
			  std::string::npos);
	// The choice was that write's alone: the next leaves the mark out again.
	EXPECT_EQ(Written(record), off);

	// Read back: written without it, the flag is false; texts are trimmed; flags take 1/0 too.
	Annotation back;
	// The number comes before the section here, the reverse of the written order, so reading must
	// go by tag name. " \t110\r\n" becomes "110", "1" becomes true, and the unknown tag is passed
	// over without failing the read.
	String source(("<annotation><number> \t110\r\n</number><section>  F10 </section><isAccepted>1</isAccepted>"
				   "<hasBeenReassigned>true</hasBeenReassigned><unknown>x</unknown></annotation>"));
	morvanix::DataBufferIn in(source);
	morvanix::XMLReader reader(&in);
	EXPECT_TRUE(reader.Read(&back));
	EXPECT_STREQ(back.number.CStr(), "110");
	EXPECT_STREQ(back.section.CStr(), "F10");
	EXPECT_TRUE(back.isAccepted);
	EXPECT_TRUE(back.hasBeenReassigned);
}

TEST_F(AnnotationTest, AStoredRecordReadsBackOnlyWithANumber)
{
	Annotation record = Clause();
	// The placed content differs from the record's modelDisplayTitle, which makes it visible below
	// that loading takes this member from the text itself and not from the stored XML.
	std::unique_ptr<morvanix::Text> text = Place("Facing brickwork, typed over", &record);
	std::unique_ptr<morvanix::Element> again = Again(*text);
	ASSERT_NE(again, nullptr);
	Annotation back;
	ASSERT_TRUE(back.LoadFromElement(*again));
	EXPECT_STREQ(back.hiddenNumber.CStr(), "H110");
	EXPECT_FALSE(back.isAccepted);
	// What the text shows now.
	EXPECT_STREQ(back.modelDisplayTitle.CStr(), "Facing brickwork, typed over");
	EXPECT_STREQ(back.originalDisplayTitle.CStr(), "Facing brickwork");

	struct Case {
		const char* name;
		std::string block;
	};
	// Well-formed XML is not enough to load: the root must be annotation and the number must hold
	// more than white space. The fourth block has a good number but no closing root tag, and is
	// refused as well.
	for (const Case& c : {Case{"blank number", "<annotation><number> \t</number></annotation>"},
						  Case{"no number", "<annotation><code>F10</code></annotation>"},
						  Case{"another root", "<other><number>110</number></other>"},
						  Case{"cut short", "<annotation><number>110</number>"},
						  Case{"not XML", "\x01\x02garbage"}}) {
		SCOPED_TRACE(c.name);
		SetBlock(*again, c.block);
		// Starts from a filled record, so the empty number afterwards proves that a failed load
		// clears the old value instead of leaving "110" behind.
		Annotation none = Clause();
		EXPECT_FALSE(none.LoadFromElement(*again));
		EXPECT_TRUE(none.number.IsEmpty());
	}
	// No block at all.
	std::unique_ptr<morvanix::Text> bare = Place("bare", nullptr);
	Annotation none;
	EXPECT_FALSE(none.LoadFromElement(*bare));
}

TEST_F(AnnotationTest, TheWholeStateFollowsItsElements)
{
	using zellink::Changed;
	using zellink::Current;
	using zellink::Ignored;
	using zellink::Unknown;
	struct Case {
		std::vector<UInt32> states;
		bool accepted;
		AnnotationState whole;
	};
	// The strongest state wins wherever it stands in the list: Unknown, then Changed, then
	// Ignored, then Current. So {Current, Ignored} gives Ignored, and {Unknown, Changed, Ignored}
	// gives Unknown. With no elements at all, the record's own acceptance flag decides between
	// Ignored and Current.
	const std::vector<Case> cases = {
		{{}, false, Current},
		{{}, true, Ignored},
		{{Current, Current}, false, Current},
		{{Ignored, Ignored}, false, Ignored},
		{{Current, Changed}, false, Changed},
		{{Current, Ignored}, false, Ignored},
		{{Changed, Ignored}, false, Changed},
		{{Ignored, Changed}, false, Changed},
		{{Unknown, Changed, Ignored}, false, Unknown},
		{{Current, Unknown, Unknown}, false, Unknown},
	};
	for (const Case& c : cases) {
		Annotation record;
		record.isAccepted = c.accepted;
		for (UInt32 state : c.states) {
			Annotation::LinkedElement entry;
			entry.state = state;
			record.AddRove(entry);
		}
		EXPECT_EQ(record.GetState(), c.whole) << c.states.size() << " " << c.accepted;
		// Unknown counts as changed too; only Current and Ignored mean there is nothing to update.
		EXPECT_EQ(record.IsChanged(), c.whole != Current && c.whole != Ignored);
	}
}

TEST_F(AnnotationTest, ComparisonIgnoresLetterCaseButNotTypedOverText)
{
	Annotation stored = Clause();
	std::unique_ptr<morvanix::Text> same = Place("FACING brickwork", &stored);
	std::unique_ptr<morvanix::Text> typed = Place("Something else", &stored);
	Annotation accepted = Clause();
	accepted.isAccepted = true;
	// Acceptance::Written is needed here: with the default the mark would not reach the stored
	// block, and this element could not be recognised as ignored later.
	std::unique_ptr<morvanix::Text> ignored = Place("Facing brickwork", &accepted, Annotation::Acceptance::Written);

	Annotation clause = Clause();
	clause.zelTitle = "CLAY FACING BRICKWORK";
	// Gathers the given texts into one record. An entry carries only the element's identifier and
	// no state, so the states checked below come out of the comparison and the texts passed along.
	auto gathered = [&](std::initializer_list<morvanix::Text*> texts) {
		Annotation record = Clause();
		for (morvanix::Text* text : texts) {
			Annotation::LinkedElement entry;
			entry.rove = text->GetRove();
			record.AddRove(entry, text);
		}
		return record;
	};

	Annotation current = gathered({same.get()});
	EXPECT_TRUE(current.CompareWithClause(clause));
	EXPECT_EQ(current.GetState(), zellink::Current);
	EXPECT_EQ(current.GetChangedLinkCount(), 0u);
	// The clause differs only in letter case, so the annotation counts as current and keeps its
	// own spelling.
	EXPECT_STREQ(current.zelTitle.CStr(), "Clay facing brickwork");

	Annotation changed = gathered({same.get(), typed.get(), ignored.get()});
	// Three elements share one key: the links are grouped, and each group holds a vector of
	// entries in the order they were added.
	ASSERT_EQ(changed.GetLinks().size(), 1u);
	EXPECT_FALSE(changed.CompareWithClause(clause));
	EXPECT_EQ(changed.GetState(), zellink::Changed);
	// Only the typed-over text counts. The ignored one is left out, though the annotation as a
	// whole is Changed because of its neighbour.
	EXPECT_EQ(changed.GetChangedLinkCount(), 1u);
	// This refers into the record's own links, so it must not be used after KeepIgnoredLinks drops
	// entries; the later checks fetch the links again.
	const std::vector<Annotation::LinkedElement>& entries = changed.GetLinks().begin()->second;
	EXPECT_EQ(entries[0].state, zellink::Current);
	EXPECT_EQ(entries[1].state, zellink::Changed);
	EXPECT_EQ(entries[2].state, zellink::Ignored);
	// A changed annotation holds the specification's latest text.
	EXPECT_STREQ(changed.zelTitle.CStr(), "CLAY FACING BRICKWORK");

	// Only the ignored element is kept, and restoring rewrites it without its mark.
	EXPECT_TRUE(changed.KeepIgnoredLinks());
	EXPECT_EQ(changed.GetLinks().begin()->second.size(), 1u);
	EXPECT_EQ(changed.RestoreIgnoredElements(), 1u);
	Annotation back;
	std::unique_ptr<morvanix::Element> again = Again(*ignored);
	ASSERT_TRUE(back.LoadFromElement(*again));
	EXPECT_FALSE(back.isAccepted);
}

// A record read again later is judged against the clause the comparison kept, whatever the
// annotation's own texts say by then; a record that shows another clause now has nothing of this
// one left to do.
TEST_F(AnnotationTest, AStoredRecordIsJudgedAgainstTheClauseTheComparisonKept)
{
	Annotation clause = Clause();
	clause.revision = "3";
	// Compared while its one element was set to ignore updates: the annotation needs no update, so
	// it keeps the texts (revision 2) it was gathered with.
	Annotation stored = Clause();
	stored.isAccepted = true;
	std::unique_ptr<morvanix::Text> placed = Place("Facing brickwork", &stored, Annotation::Acceptance::Written);
	Annotation record = Clause();
	Annotation::LinkedElement entry;
	entry.rove = placed->GetRove();
	entry.state = zellink::Ignored;
	record.AddRove(entry, placed.get());
	// Succeeds although the clause is at revision 3 and the record at 2, because its single
	// element ignores updates.
	EXPECT_TRUE(record.CompareWithClause(clause));
	EXPECT_STREQ(record.revision.CStr(), "2");

	struct Case {
		const char* name;
		void (*edit)(Annotation&);
		UInt32 state;
	};
	// Each edit starts from revision 2 while the clause is at 3. Acceptance outweighs the outdated
	// revision, giving Ignored, and a different hiddenNumber ends the matter as Current even
	// though the revision is still 2.
	const Case cases[] = {
		{"as placed", [](Annotation&) {}, zellink::Changed},
		{"brought up to date", [](Annotation& a) { a.revision = "3"; }, zellink::Current},
		{"up to date but for letter case",
		 [](Annotation& a) {
			 a.revision = "3";
			 a.modelDisplayTitle = "FACING BRICKWORK";
		 },
		 zellink::Current},
		{"text typed over", [](Annotation& a) { a.revision = "3"; a.modelDisplayTitle = "Other"; }, zellink::Changed},
		{"set to ignore updates", [](Annotation& a) { a.isAccepted = true; }, zellink::Ignored},
		{"replaced by another clause", [](Annotation& a) { a.hiddenNumber = "H600"; }, zellink::Current},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Annotation now = Clause();
		c.edit(now);
		// The record's own revision is still 2, so judging by its own texts would call "as placed"
		// Current. Changed shows that the kept clause, revision 3, is used.
		EXPECT_EQ(record.JudgeStored(now), c.state);
		// Without a comparison the record's own texts stand for the clause.
		Annotation plain = Clause();
		plain.revision = "3";
		EXPECT_EQ(plain.JudgeStored(now), c.state);
	}
	// A clause the specification no longer holds: what still shows it is deleted.
	record.SetClauseRemoved();
	EXPECT_EQ(record.JudgeStored(Clause()), zellink::Deleted);
	Annotation accepted = Clause();
	accepted.isAccepted = true;
	// Acceptance also outweighs removal: the same stored record is Deleted without the mark and
	// Ignored with it.
	EXPECT_EQ(record.JudgeStored(accepted), zellink::Ignored);
	// Cleared, the record knows nothing of the clause.
	record.Clear();
	EXPECT_FALSE(record.IsClauseRemoved());
}

TEST_F(AnnotationTest, AnAnnotatedCommandSendsItsRecordOnlyWhenAsked)
{
	// The smallest concrete command: it supplies only the copy and the tag, and leaves the writing
	// of the record to AnnotatedCommand.
	class Display : public zellink::AnnotatedCommand {
	public:
		Display() : AnnotatedCommand(5) {}
		Command* Clone() const override { return new Display(*this); }
		const char* GetTag() const override { return "displayClause"; }
	};
	Display command;
	command.annotation = Clause();
	zellink::CommandList request;
	// The list gets a copy made while hasAnnotation is still false. Setting the flag on command
	// later does not reach it, which is why a second list is built below.
	request.Append(new Display(command));
	auto written = [&request]() {
		String text;
		morvanix::DataBufferOut out(text);
		morvanix::XMLWriter writer(&out);
		EXPECT_TRUE(writer.Write(&request, false, true, true, true));
		return std::string(text.CStr());
	};
	// The annotation is filled in at this point, so it is the flag and not the content that
	// decides whether it is sent.
	EXPECT_EQ(written().find("<annotation>"), std::string::npos);
	command.hasAnnotation = true;
	zellink::CommandList withRecord;
	withRecord.Append(new Display(command));
	String text;
	{
		morvanix::DataBufferOut out(text);
		morvanix::XMLWriter writer(&out);
		EXPECT_TRUE(writer.Write(&withRecord, false, true, true, true));
	}
	const std::string sent = text.CStr();
	EXPECT_NE(sent.find("\t\t<annotation>\n\t\t\t<section>F10</section>"), std::string::npos) << sent;
	// The tag is searched without its closing bracket, so an empty modelPath would match too. A
	// missing one gives npos, which is not less than the position found, and the check fails.
	EXPECT_LT(sent.find("<modelPath"), sent.find("<annotation>"));
	command.Clear();
	EXPECT_FALSE(command.hasAnnotation);
}

}  // namespace

}  // namespace annotation_test
}  // namespace
