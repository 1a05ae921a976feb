// The text memo against the host's text and paragraph handles (paragraph bounds in bytes, runs,
// tabs, what is read back and never past), and the text block wrapper over the stand-in host:
// its factory, a new text's record, styles by role and a stored text read back.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/memory/Memory.h"
#include "framework/elements/annotation/Text.h"
#include "framework/elements/ElementFactories.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/text/TextMemo.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/TextRecords.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace text_memo_test {

using namespace morvanix;

namespace {

// A memo of its own, whose element has a style for role 0 only.
class PlainTextMemo : public TextMemo {
public:
	using TextMemo::TextMemo;
	// Does nothing, so this memo gets its content from its constructor, its setters or an explicit
	// Load.
	void LoadFrom(UInt32, MemoStore*&) override {}
	// Returns a new copy that the caller must delete, or null for a role other than 0.
	TextStyle* GetTextStyle(Int32 role) const override { return role == 0 ? new TextStyle(style) : nullptr; }
	void SetTextStyle(const TextStyle& given, Int32 role) override
	{
		if (role == 0)
			style = given;
	}

	TextStyle style{UInt16(0)};
};

// Makes a ruler with default values for each key. The keys are character positions in the text,
// not byte offsets; a position given twice is set twice.
TextMemo::RulerList* Rulers(const std::vector<UInt32>& keys)
{
	auto* list = new TextMemo::RulerList;
	for (UInt32 key : keys)
		list->Set(key, new TextRuler);
	return list;
}

// The record is zeroed first, so the fields not set here have a known value. The extra bits are
// the style bits plus one, so that two fields swapped on the way to the host or back would be
// noticed.
TextStyle* RunStyle(Int16 pen, Int16 font, UInt16 bits, double size)
{
	TextRunRecord run;
	std::memset(&run, 0, sizeof run);
	run.pen = pen;
	run.font = font;
	run.styleBits = bits;
	run.extraBits = static_cast<UInt16>(bits + 1);
	run.size = size;
	return new TextStyle(run);
}

// Copies the stored paragraph records; their number is the handle's size divided by the record
// size. The copy is shallow: the runs and tabs pointers still lead into the store's memory, so the
// store has to outlive the use of the result.
std::vector<TextParagraphRecord> Paragraphs(const ElementMemoStore& store)
{
	GSHandle handle = store.Get(37);
	std::vector<TextParagraphRecord> records(static_cast<std::size_t>(MemHandleSize(handle)) /
											 sizeof(TextParagraphRecord));
	// With no records there is nothing to copy, and the handle is not dereferenced.
	if (!records.empty())
		std::memcpy(static_cast<void*>(records.data()), *handle, records.size() * sizeof(TextParagraphRecord));
	return records;
}

// Styles name their pens and fonts in the project, which the fixture closes at the end.
class TextMemoTest : public modeltest::ElementFixture {};

TEST_F(TextMemoTest, ParagraphsAreWrittenInBytesForTheRulersInsideTheText)
{
	const std::string twoByte = "\xC3\xA9";  // one character of two bytes
	struct Case {
		const char* name;
		std::string text;
		std::vector<UInt32> rulers;
		std::vector<std::pair<Int32, Int32>> written;  // from, range
	};
	// Rulers are keyed by character and paragraphs are written in bytes. After three 2-byte
	// characters, the ruler at character 3 starts at byte 6 and covers 9 - 6 = 3 bytes. A range
	// runs to the next ruler or to the end of the text. Rulers at 4 and 9 in "abcd" start no
	// paragraph, since no character is there, and a first ruler at 2 leaves the two bytes before
	// it outside any paragraph.
	const std::vector<Case> cases = {
		{"two rulers over 25 characters", std::string(25, 'a'), {0, 10}, {{0, 10}, {10, 15}}},
		{"a ruler after three 2-byte characters", twoByte + twoByte + twoByte + "abc", {0, 3}, {{0, 6}, {6, 3}}},
		{"rulers at and beyond the end", "abcd", {0, 2, 4, 9}, {{0, 2}, {2, 2}}},
		{"one ruler", "abc", {0}, {{0, 3}}},
		{"a first ruler after the start", "abcdef", {2}, {{2, 4}}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		PlainTextMemo memo{String(c.text.c_str())};
		// The style list may be empty but has to be there: without one, Store writes no paragraph
		// records.
		memo.SetStyles(new TextMemo::StyleList);
		memo.SetRulers(Rulers(c.rulers));
		ElementMemoStore store;
		ASSERT_TRUE(memo.Store(store));
		EXPECT_EQ(std::string(*store.Get(25)), c.text);
		// One byte more than the text, for the terminating zero.
		EXPECT_EQ(MemHandleSize(store.Get(25)), static_cast<GSSize>(c.text.size() + 1));
		const std::vector<TextParagraphRecord> records = Paragraphs(store);
		ASSERT_EQ(records.size(), c.written.size());
		for (std::size_t i = 0; i < records.size(); ++i) {
			EXPECT_EQ(records[i].from, c.written[i].first) << i;
			EXPECT_EQ(records[i].range, c.written[i].second) << i;
			// No styles and no tabs were given, so both pointers are null rather than leading to
			// empty blocks.
			EXPECT_EQ(records[i].runs, nullptr);
			EXPECT_EQ(records[i].tabs, nullptr);
			EXPECT_EQ(records[i].value4, 0.003);
		}
	}
}

TEST_F(TextMemoTest, EmptyTextWritesNothingAndTextAloneWritesOnlyItsContent)
{
	// Rulers and styles are given, but without text Store returns false and leaves each handle of
	// the memo null.
	PlainTextMemo empty;
	empty.SetRulers(Rulers({0}));
	empty.SetStyles(new TextMemo::StyleList);
	ElementMemoStore nothing;
	EXPECT_FALSE(empty.Store(nothing));
	for (GSHandle field : nothing.GetMemo()->fields)
		EXPECT_EQ(field, nullptr);

	PlainTextMemo plain{String("words")};
	plain.SetRulers(Rulers({0}));  // rulers without styles: no paragraph data
	ElementMemoStore store;
	EXPECT_TRUE(plain.Store(store));
	EXPECT_STREQ(*store.Get(25), "words");
	EXPECT_EQ(store.Get(37), nullptr);
}

TEST_F(TextMemoTest, RunsOfEachParagraphCarryTheirStyles)
{
	// "é" twice, then ASCII: styles at characters 0, 1 and 4; paragraphs at 0 and 3.
	PlainTextMemo memo{String("\xC3\xA9\xC3\xA9" "abcdef")};
	// The byte offsets of characters 0, 1, 3 and 4 are 0, 2, 5 and 6, because the first two
	// characters take two bytes each. The first paragraph covers bytes 0 to 4 and has the runs at
	// 0 and 2; the second starts at byte 5 and has the run at 6.
	auto* styles = new TextMemo::StyleList;
	styles->Set(0, RunStyle(1, 2, 1, 0.002));
	styles->Set(1, RunStyle(3, 4, 2, 0.004));
	styles->Set(4, RunStyle(5, 6, 3, 0.006));
	memo.SetStyles(styles);
	memo.SetRulers(Rulers({0, 3}));
	ElementMemoStore store;
	ASSERT_TRUE(memo.Store(store));
	const std::vector<TextParagraphRecord> records = Paragraphs(store);
	ASSERT_EQ(records.size(), 2u);
	EXPECT_EQ(records[0].from, 0);
	EXPECT_EQ(records[0].range, 5);
	ASSERT_NE(records[0].runs, nullptr);
	// The block's size is the way to tell the number of runs: 48 bytes for each, so two in this
	// paragraph and one in the next.
	ASSERT_EQ(MemPtrSize(reinterpret_cast<GSConstPtr>(records[0].runs)), 2 * 48);
	EXPECT_EQ(records[0].runs[0].from, 0);
	EXPECT_EQ(records[0].runs[1].from, 2);
	EXPECT_EQ(records[0].runs[1].pen, 3);
	EXPECT_EQ(records[0].runs[1].font, 4);
	EXPECT_EQ(records[0].runs[1].styleBits, 2);
	EXPECT_EQ(records[0].runs[1].extraBits, 3);
	EXPECT_EQ(records[0].runs[1].size, 0.004);
	ASSERT_EQ(MemPtrSize(reinterpret_cast<GSConstPtr>(records[1].runs)), 48);
	// A run's offset counts from the start of the text, not of its paragraph, which starts at byte
	// 5: the value is 6 and not 1.
	EXPECT_EQ(records[1].runs[0].from, 6);
	EXPECT_EQ(records[1].runs[0].pen, 5);
}

TEST_F(TextMemoTest, ATextWithTabsAndStylesRoundTrips)
{
	// The keys used below stand beside multibyte characters. Character 5 is the "l" after the tab,
	// at byte 6; character 10 is the euro sign, at byte 11; character 11 is the "s" after it, at
	// byte 14. Storing turns characters into bytes and loading turns them back, so a slip in
	// either direction would move a key.
	PlainTextMemo memo{String("T\xC3\xA9st\tline\n\xE2\x82\xAC" "second\tpart")};
	auto* rulers = new TextMemo::RulerList;
	auto* first = new TextRuler;
	// The justification and the six values all differ, so that two of them exchanged in the record
	// would show.
	first->justification = 2;
	first->value1 = 0.1;
	first->value2 = 0.2;
	first->value3 = 0.3;
	first->value4 = 0.4;
	first->value5 = 0.5;
	first->value6 = 0.6;
	first->GetTabs().Append(new TextRuler::Tab(1, 0.025));
	first->GetTabs().Append(new TextRuler::Tab(3, 0.05));
	rulers->Set(0, first);
	rulers->Set(10, new TextRuler);
	memo.SetRulers(rulers);
	auto* styles = new TextMemo::StyleList;
	styles->Set(0, RunStyle(2, 1, 0, 0.0025));
	styles->Set(5, RunStyle(4, 3, 1, 0.0035));
	styles->Set(11, RunStyle(6, 5, 2, 0.0045));
	memo.SetStyles(styles);

	ElementMemoStore store;
	ASSERT_TRUE(memo.Store(store));
	// Loaded into a fresh memo, so whatever it holds afterwards came from the store.
	PlainTextMemo back;
	back.Load(store);
	EXPECT_TRUE(back.IsLoaded());
	EXPECT_EQ(back.GetText(), memo.GetText());
	ASSERT_NE(back.GetRulers(), nullptr);
	ASSERT_EQ(back.GetRulers()->GetCount(), 2u);
	const TextRuler* ruler = back.GetRulers()->Find(0);
	ASSERT_NE(ruler, nullptr);
	EXPECT_EQ(ruler->justification, 2);
	EXPECT_EQ(ruler->value1, 0.1);
	EXPECT_EQ(ruler->value2, 0.2);
	EXPECT_EQ(ruler->value3, 0.3);
	EXPECT_EQ(ruler->value4, 0.4);
	EXPECT_EQ(ruler->value5, 0.5);
	EXPECT_EQ(ruler->value6, 0.6);
	ASSERT_EQ(ruler->GetTabs().GetCount(), 2u);
	EXPECT_EQ(ruler->GetTabs()[1]->kind, 3);
	EXPECT_EQ(ruler->GetTabs()[1]->position, 0.05);
	ASSERT_NE(back.GetRulers()->Find(10), nullptr);
	// The second ruler was stored without tabs and must come back with an empty list, not with the
	// tabs of the first.
	EXPECT_TRUE(back.GetRulers()->Find(10)->GetTabs().IsEmpty());
	ASSERT_EQ(back.GetStyles()->GetCount(), 3u);
	// The keys come back as character positions. The byte offsets 0, 6 and 14 would fail the
	// lookup.
	for (UInt32 key : {0u, 5u, 11u}) {
		const TextStyle* style = back.GetStyles()->Find(key);
		ASSERT_NE(style, nullptr) << key;
		EXPECT_EQ(style->GetPen().GetIndex(), memo.GetStyles()->Find(key)->GetPen().GetIndex());
		EXPECT_EQ(style->GetFont().GetIndex(), memo.GetStyles()->Find(key)->GetFont().GetIndex());
		EXPECT_EQ(style->styleBits, memo.GetStyles()->Find(key)->styleBits);
		EXPECT_EQ(style->extraBits, memo.GetStyles()->Find(key)->extraBits);
		EXPECT_EQ(style->size, memo.GetStyles()->Find(key)->size);
	}

	// A copy holds its own lists.
	PlainTextMemo copy(back);
	// The source drops its rulers after the copy was made; a shared list would leave the copy
	// without them, or with a dangling pointer.
	back.SetRulers(nullptr);
	ASSERT_NE(copy.GetRulers(), nullptr);
	EXPECT_EQ(copy.GetRulers()->Find(0)->GetTabs().GetCount(), 2u);
}

TEST_F(TextMemoTest, LoadReadsWhatTheHandlesHoldAndNoMore)
{
	// A content handle without a terminator ends where the handle ends.
	{
		ElementMemoStore store;
		// Exactly three bytes with no zero after them, so the end of the text has to come from the
		// handle's size.
		GSHandle content = MemAllocHandle(3);
		std::memcpy(*content, "abc", 3);
		*store.Address(26) = content;
		PlainTextMemo memo;
		memo.Load(store);
		EXPECT_STREQ(memo.GetText().CStr(), "abc");
		// With no paragraph handle, Load makes no ruler list at all; the pointer stays null.
		EXPECT_EQ(memo.GetRulers(), nullptr);
	}
	// Without a content handle the text is empty and the lists stay.
	{
		ElementMemoStore store;
		PlainTextMemo memo{String("old")};
		// Given before the load, to show that a missing content handle clears the text "old" but
		// not the lists.
		memo.SetRulers(Rulers({0}));
		memo.SetStyles(new TextMemo::StyleList);
		memo.Load(store);
		EXPECT_TRUE(memo.GetText().IsEmpty());
		EXPECT_NE(memo.GetRulers(), nullptr);
	}
	// Every paragraph record is read; one at the same position as an earlier one replaces it, and
	// offsets out of order or beyond the text still land on characters.
	{
		ElementMemoStore store;
		GSHandle content = MemAllocHandle(6);
		// The literal is split because "c" is a hex digit and would otherwise be read as part of
		// the escape before it. The six bytes are the text's five and the closing zero.
		std::memcpy(*content, "ab\xC3\xA9" "c", 6);
		*store.Address(26) = content;
		GSHandle paragraphs = MemAllocHandle(4 * sizeof(TextParagraphRecord));
		auto* records = reinterpret_cast<TextParagraphRecord*>(*paragraphs);
		const Int32 froms[4] = {3, 0, 99, 4};
		// The justification is the record's index, which tells afterwards which record ended up
		// under a key.
		for (int i = 0; i < 4; ++i) {
			records[i].from = froms[i];
			records[i].justification = i;
		}
		*store.Address(38) = paragraphs;
		PlainTextMemo memo;
		memo.Load(store);
		// Four records give three keys. Byte 3 lies inside the 2-byte character and moves on to
		// character 3, where byte 4 also leads, so the last record replaces the first. Offset 99
		// is cut to the end of the text, character 4.
		EXPECT_EQ(memo.GetRulers()->GetCount(), 3u);
		EXPECT_EQ(memo.GetRulers()->Find(0)->justification, 1);
		EXPECT_EQ(memo.GetRulers()->Find(3)->justification, 3);  // byte 3 and byte 4: character 3
		EXPECT_EQ(memo.GetRulers()->Find(4)->justification, 2);
		// The paragraph records make the style list exist, but none of them brought a run, so it
		// is empty.
		EXPECT_EQ(memo.GetStyles()->GetCount(), 0u);
	}
}

TEST_F(TextMemoTest, StylesAtPositionsAndOverRangesAreTheElementsStyle)
{
	PlainTextMemo memo{String("abc")};
	TextStyle bold(UInt16(1));
	bold.size = 0.005;
	// The range covers characters 1 and 2, but the style is stored as the element's single style
	// for role 0, which GetStyleAt then returns as a new object for the caller to delete.
	memo.SetStyleOver(bold, 1, 2, 0);
	std::unique_ptr<TextStyle> at(memo.GetStyleAt(2, 0));
	ASSERT_NE(at, nullptr);
	EXPECT_EQ(at->styleBits, 1);
	EXPECT_EQ(at->size, 0.005);
	// The memo has no style for role 1, so the result is null.
	EXPECT_EQ(std::unique_ptr<TextStyle>(memo.GetStyleAt(0, 1)), nullptr);
	EXPECT_EQ(memo.GetMemoMask(), 0x180u);

	// A style measures its lines by its own font, bits, slant and size.
	const TextBearingElement& bearing = bold;
	// Asked through the base class, so that the overrides in the style answer.
	EXPECT_EQ(bearing.GetTextStyleBits(), 1);
	EXPECT_EQ(bearing.GetTextSize(), 0.005);
	EXPECT_EQ(bearing.GetTextSlant(), 0.0);
}

class TextElementTest : public modeltest::ElementFixture {
protected:
	TextElementTest()
	{
		// The creators are shared by the whole process. Releasing them first and registering them
		// again gives each test the same set, whatever ran before it.
		Drawing::ReleaseCreators();
		Drawing::RegisterCoreCreators();
		RegisterElementFactories();
	}
};

TEST_F(TextElementTest, TheFactoryTakesTextRecordsOnly)
{
	ElementRecord record;
	// Zeroed, so that the type number is the one field that can decide the outcome.
	std::memset(&record, 0, sizeof record);
	record.head.typeID = 15;
	std::unique_ptr<Element> made(Drawing::CreateWrapper(record, ElementRove()));
	// The cast gives null both for a wrapper of another type and for no wrapper at all, so this
	// catches either.
	EXPECT_NE(dynamic_cast<Text*>(made.get()), nullptr);
	record.head.typeID = 16;
	// Called directly, the factory refuses a record of another type with null instead of wrapping
	// it.
	EXPECT_EQ(Text::Create(record, ElementRove()), nullptr);
}

TEST_F(TextElementTest, ANewTextHasTheHostsNewTextRecordAtTheOrigin)
{
	Text text(String("Clause"));
	EXPECT_FALSE(text.Exists());
	const TextElementRecord& record = text.TextRecord();
	EXPECT_EQ(record.head.typeID, 15);
	EXPECT_EQ(record.head.memoFlag, 0);
	EXPECT_EQ(record.pen, 1);
	EXPECT_EQ(record.font, 1);
	EXPECT_EQ(record.anchor, 6);
	EXPECT_EQ(record.size, 2.5);
	EXPECT_EQ(text.GetReferencePoint().GetX(), 0.0);
	EXPECT_EQ(text.GetReferencePoint().GetY(), 0.0);
	EXPECT_STREQ(text.GetText().CStr(), "Clause");

	// Roles 0 and 1 carry the pen and the style; any other role none, and setting it changes nothing.
	text.SetPen(Pen(AttributeRove(7, AttributeType::Pen, nullptr)), 1);
	// The pen was set through role 1 and is read through role 0: both lead to the same pen.
	EXPECT_EQ(text.GetPen(0).GetIndex(), 7);
	text.SetPen(Pen(AttributeRove(9, AttributeType::Pen, nullptr)), 2);
	EXPECT_EQ(text.GetPen(2).GetIndex(), 0);
	EXPECT_EQ(text.GetPen(1).GetIndex(), 7);
	EXPECT_EQ(std::unique_ptr<TextStyle>(text.GetTextStyle(2)), nullptr);
	std::unique_ptr<TextStyle> style(text.GetTextStyle(0));
	ASSERT_NE(style, nullptr);
	EXPECT_EQ(style->GetPen().GetIndex(), 7);
	EXPECT_EQ(style->anchor, 6);
	// The style is a copy, so these changes do not touch the text's record until SetTextStyle is
	// called. With role 2 the anchor stays 6; with role 0 it becomes 4.
	style->anchor = 4;
	style->size = 3.5;
	text.SetTextStyle(*style, 2);
	EXPECT_EQ(text.TextRecord().anchor, 6);
	text.SetTextStyle(*style, 0);
	EXPECT_EQ(text.TextRecord().anchor, 4);
	EXPECT_EQ(text.TextRecord().size, 3.5);

	// The host record: the text's 280 bytes apart from the head, zero after them.
	text.SetValue(42);
	text.SetWidth(0.5);
	std::unique_ptr<ElementRecord> host(text.NewHostRecord());
	const auto* bytes = reinterpret_cast<const UInt8*>(host.get());
	EXPECT_EQ(std::memcmp(bytes + sizeof(ElementHeadRecord), reinterpret_cast<const UInt8*>(&text.GetHostRecord()) +
																 sizeof(ElementHeadRecord),
						  TextElementRecord::Size - sizeof(ElementHeadRecord)),
			  0);
	// The host's record is larger than the text's own part. An assertion is used so that the first
	// byte that is not zero ends the test, instead of one failure for each byte.
	for (std::size_t i = TextElementRecord::Size; i < sizeof(ElementRecord); ++i)
		ASSERT_EQ(bytes[i], 0) << i;
	EXPECT_EQ(text.GetValue(), 42);
	EXPECT_EQ(text.GetWidth(), 0.5);
}

TEST_F(TextElementTest, AStoredTextWithTabsAndStylesReadsBackFromTheHost)
{
	// The accented letter is character 10 and takes two bytes, so the keys after it differ from
	// their byte offsets: the ruler at 11 is stored at byte 12 and the style at 12 at byte 13.
	// Both must come back under their character positions.
	Text text(String("First\tline\xC3\xA9second"));
	auto* rulers = new TextMemo::RulerList;
	auto* ruler = new TextRuler;
	ruler->GetTabs().Append(new TextRuler::Tab(2, 0.04));
	rulers->Set(0, ruler);
	rulers->Set(11, new TextRuler);
	text.SetRulers(rulers);
	auto* styles = new TextMemo::StyleList;
	styles->Set(0, RunStyle(1, 1, 0, 0.003));
	styles->Set(12, RunStyle(3, 2, 1, 0.004));
	text.SetStyles(styles);
	text.SetFrom(CadPoint(2.0, 3.0, 0.0));
	ASSERT_TRUE(Plan()->StoreElement(text, true));
	// Storing gives the text its place in the drawing; the lookup below needs that index.
	ASSERT_NE(text.GetRove().GetIndex(), 0);

	std::unique_ptr<Element> found(Plan()->FindElement(text.GetRove()));
	// A view of the element that found owns, so it must not be deleted and is valid only while
	// found is.
	auto* back = dynamic_cast<Text*>(found.get());
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->GetReferencePoint().GetX(), 2.0);
	EXPECT_EQ(back->GetText(), text.GetText());
	ASSERT_NE(back->GetRulers(), nullptr);
	ASSERT_EQ(back->GetRulers()->GetCount(), 2u);
	ASSERT_EQ(back->GetRulers()->Find(0)->GetTabs().GetCount(), 1u);
	EXPECT_EQ(back->GetRulers()->Find(0)->GetTabs()[0]->position, 0.04);
	ASSERT_NE(back->GetStyles()->Find(12), nullptr);
	EXPECT_EQ(back->GetStyles()->Find(12)->GetPen().GetIndex(), 3);

	// A text whose drawing is gone has nothing to load: it counts as loaded, empty.
	Text lone(ElementRecord(back->GetHostRecord()), ElementRove());
	EXPECT_TRUE(lone.GetText().IsEmpty());
	EXPECT_TRUE(lone.IsLoaded());
}

TEST_F(TextElementTest, ATextOfAProjectFileReadsWithItsKeysAndContent)
{
	std::string error;
	// The literal passes two readers. C++ turns the doubled backslashes into single ones, so the
	// project file holds \"hi\" and \n as escapes, which its own reader then resolves. The bytes
	// of the accented letter and the euro sign stand in the file as they are.
	ASSERT_TRUE(sim::ReadProjectFile("plan current window\n"
									 "  text @t1 layer=1 x=2 y=3 size=3.5 content=\"Say \\\"hi\\\"\\nthere \xC3\xA9\xE2\x82\xAC\"\n"
									 "model\n",
									 host_.Store(), error))
		<< error;
	// The file's key @t1 becomes the element's identity through its name, so the text can be found
	// without knowing its index.
	std::unique_ptr<Element> found(Plan()->FindElement(ElementRove(sim::NameGuid("t1"), Plan())));
	auto* text = dynamic_cast<Text*>(found.get());
	ASSERT_NE(text, nullptr);
	EXPECT_STREQ(text->GetText().CStr(), "Say \"hi\"\nthere \xC3\xA9\xE2\x82\xAC");
	// Eight characters of the first line, the line break, "there", a blank and two multibyte
	// characters make 17; in bytes it would be 20.
	EXPECT_EQ(text->GetText().Length(), 17);  // characters, not bytes
	EXPECT_EQ(text->GetReferencePoint().GetX(), 2.0);
	EXPECT_EQ(text->GetReferencePoint().GetY(), 3.0);
	EXPECT_EQ(text->TextRecord().size, 3.5);
}

}  // namespace

}  // namespace text_memo_test
}  // namespace
