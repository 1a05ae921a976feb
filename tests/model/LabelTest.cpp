// The label wrapper over the stand-in host: its factory, a new label's record, styles, pens and
// pointer by kind, the symbol's angle and sizes, its memo, a stored label read back, and its copy,
// which names it until stored as new.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "framework/core/host/Host.h"
#include "framework/elements/annotation/Label.h"
#include "framework/model/attributes/ArrowStyle.h"
#include "framework/elements/ElementFactories.h"
#include "framework/model/elements/GuidOperations.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "framework/model/text/TextStyle.h"
#include "platform/api/LabelRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace label_test {

using namespace morvanix;

namespace {

constexpr double Pi = 3.14159265358979323846;

class LabelTest : public modeltest::ElementFixture {
protected:
	LabelTest()
	{
		Drawing::ReleaseCreators();
		Drawing::RegisterCoreCreators();
		RegisterElementFactories();
	}

	// A symbol label on a record of its own, the part's index at 268.
	static ElementRecord SymbolRecord(Int32 part)
	{
		ElementRecord record;
		std::memset(&record, 0, sizeof record);
		auto& label = reinterpret_cast<LabelElementRecord&>(record);
		label.head.typeID = Label::TypeID;
		label.kind = Label::SymbolKind;
		label.symbolIndex = part;
		return record;
	}

	Int32 CountLabels()
	{
		Int32 count = 0;
		for (const auto& element : Elements().byDatabase[PlanDatabase].byType[Label::TypeID])
			count += element != nullptr ? 1 : 0;
		return count;
	}
};

TEST_F(LabelTest, TheFactoryTakesLabelRecordsAndASymbolsPart)
{
	ElementRecord record = SymbolRecord(7);
	std::unique_ptr<Element> made(Drawing::CreateWrapper(record, ElementRove()));
	auto* symbol = dynamic_cast<Label*>(made.get());
	ASSERT_NE(symbol, nullptr);
	EXPECT_TRUE(symbol->IsSymbol());
	EXPECT_EQ(symbol->GetComponentRove().GetIndex(), 7);
	EXPECT_EQ(symbol->GetComponentRove().GetTypeID(), Label::SymbolTypeCode);

	// A text label's record names no part, whatever its bytes at 268 hold.
	reinterpret_cast<LabelElementRecord&>(record).kind = Label::TextKind;
	std::unique_ptr<Element> text(Label::Create(record, ElementRove()));
	ASSERT_NE(text, nullptr);
	EXPECT_EQ(static_cast<Label&>(*text).GetComponentRove().GetIndex(), 0);

	record.head.typeID = 15;
	EXPECT_EQ(Label::Create(record, ElementRove()), nullptr);
}

TEST_F(LabelTest, ANewLabelHasTheHostsNewLabelRecordAndItsContent)
{
	Label label(String("Clause 5"));
	EXPECT_FALSE(label.Exists());
	const LabelElementRecord& record = label.LabelRecord();
	EXPECT_EQ(record.head.typeID, 16);
	EXPECT_EQ(record.head.memoFlag, 1);
	EXPECT_TRUE(label.IsText());
	EXPECT_FALSE(label.IsSymbol());
	EXPECT_FALSE(label.HasSymbolFlag());
	EXPECT_EQ(label.GetPen(0).GetIndex(), 1);
	EXPECT_STREQ(label.GetText().CStr(), "Clause 5");

	// Pointer points, reference point and width.
	label.SetFrom(CadPoint(1.0, 2.0, 5.0));
	label.SetMiddlePoint(CadPoint(1.6, 2.0, 0.0));
	label.SetEndPoint(CadPoint(2.2, 2.0, 0.0));
	label.SetTextWidth(7.5);
	label.SetTextHeight(1.5);
	EXPECT_EQ(label.GetReferencePoint().GetX(), 1.0);
	EXPECT_EQ(label.GetReferencePoint().GetZ(), 0.0);
	EXPECT_EQ(label.GetMiddlePoint().GetX(), 1.6);
	EXPECT_EQ(label.GetEndPoint().GetX(), 2.2);
	EXPECT_EQ(record.width, 7.5);
	EXPECT_EQ(record.height, 1.5);
	EXPECT_EQ(label.GetSpacing(), record.spacing);

	// Roles 0 and 1 only.
	label.SetPen(Pen(AttributeRove(4, AttributeType::Pen, nullptr)), 1);
	label.SetPen(Pen(AttributeRove(9, AttributeType::Pen, nullptr)), 2);
	label.SetLineStyle(LineStyle(AttributeRove(3, AttributeType::LineType, nullptr)), 0);
	EXPECT_EQ(record.linePen, 4);
	EXPECT_EQ(label.GetPen(2).GetIndex(), 0);
	EXPECT_EQ(label.GetLineStyle(1).GetIndex(), 3);
	std::unique_ptr<ArrowStyle> arrow(label.GetArrowStyle(0));
	ASSERT_NE(arrow, nullptr);
	arrow->SetSize(4.0);
	label.SetArrowStyle(*arrow, 5);
	EXPECT_EQ(record.arrow.size, 2.0);
	label.SetArrowStyle(*arrow, 1);
	EXPECT_EQ(record.arrow.size, 4.0);
	EXPECT_EQ(std::unique_ptr<ArrowStyle>(label.GetArrowStyle(2)), nullptr);

	// The host record holds the label's 560 bytes and nothing after them.
	std::unique_ptr<ElementRecord> host(label.NewHostRecord());
	const auto* bytes = reinterpret_cast<const UInt8*>(host.get());
	EXPECT_EQ(std::memcmp(bytes + 112, reinterpret_cast<const UInt8*>(&record) + 112, LabelElementRecord::Size - 112), 0);
	for (std::size_t i = LabelElementRecord::Size; i < sizeof(ElementRecord); ++i)
		ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(LabelTest, TextStylesFollowTheKind)
{
	Label label(String("x"));
	std::unique_ptr<TextStyle> style(label.GetTextStyle(1));
	ASSERT_NE(style, nullptr);
	EXPECT_EQ(style->anchor, 6);
	EXPECT_EQ(style->size, 2.5);
	EXPECT_EQ(std::unique_ptr<TextStyle>(label.GetTextStyle(2)), nullptr);
	style->anchor = 5;
	style->justification = 2;
	label.SetTextStyle(*style, 0);
	EXPECT_EQ(label.LabelRecord().anchor, 5);
	EXPECT_EQ(label.LabelRecord().justification, 2);

	// A symbol keeps the anchor's row only, and no justification or spacing.
	label.SetKind(Label::SymbolKind);
	style->size = 3.0;
	label.SetTextStyle(*style, 1);
	EXPECT_EQ(label.LabelRecord().anchorRow, 1);
	EXPECT_EQ(label.LabelRecord().symbolSize, 3.0);
	std::unique_ptr<TextStyle> back(label.GetTextStyle(0));
	EXPECT_EQ(back->anchor, 3);
	EXPECT_EQ(back->size, 3.0);
	EXPECT_EQ(back->justification, 0);
	EXPECT_EQ(label.GetSpacing(), 0.0);
}

TEST_F(LabelTest, KindDecidesWhatTheSettersChange)
{
	struct Case {
		double angle;
		double stored;
	};
	const Case cases[] = {{-Pi / 2, 3 * Pi / 2}, {5 * Pi, Pi}, {0.0, 0.0}, {2 * Pi, 0.0}};
	Label label(String("x"));
	label.SetAngle(1.0);
	EXPECT_EQ(label.LabelRecord().spacing, 2.5);  // a text label has no angle
	label.SetSymbolFlag(true);
	EXPECT_FALSE(label.HasSymbolFlag());

	ElementRecord record = SymbolRecord(0);
	Label symbol(record, ElementRove());
	for (const Case& c : cases) {
		symbol.SetAngle(c.angle);
		EXPECT_NEAR(symbol.LabelRecord().spacing, c.stored, 1e-12) << c.angle;
	}
	symbol.SetTextWidth(9.0);
	EXPECT_EQ(symbol.LabelRecord().width, 0.0);
	symbol.SetSymbolFlag(true);
	EXPECT_TRUE(symbol.HasSymbolFlag());
	symbol.SetFlagged(true);
	EXPECT_TRUE(symbol.IsFlagged());
	EXPECT_EQ(reinterpret_cast<const UInt8*>(&symbol.GetHostRecord())[LabelSymbolFlagByte], 1);

	// A link of another library-part type changes nothing; type 9 makes a text label a symbol.
	EXPECT_FALSE(label.SetComponent(ComponentRove(3, 4, nullptr), false, false));
	EXPECT_TRUE(label.IsText());
	EXPECT_TRUE(label.SetComponent(ComponentRove(3, Label::SymbolTypeCode, nullptr), false, false));
	EXPECT_TRUE(label.IsSymbol());
	EXPECT_EQ(label.LabelRecord().symbolIndex, 3);
	EXPECT_EQ(label.GetComponentRove().GetIndex(), 3);
}

TEST_F(LabelTest, SymbolSizesScaleByTheLibraryPart)
{
	sim::HostLibraryParts& parts = host_.Store().LibraryParts();
	const Int32 part = parts.Add("Tag", Label::SymbolTypeCode, 2.0, 4.0);
	parts.parts.back().parameters.push_back(sim::HostLibraryParts::TextParameter("Text", u"A"));
	Label text(String("x"));
	EXPECT_EQ(text.GetA(), 0.0);
	EXPECT_EQ(text.GetB(), 0.0);

	ElementRecord record = SymbolRecord(part);
	auto& fields = reinterpret_cast<LabelElementRecord&>(record);
	fields.symbolA = 0.5;
	fields.symbolB = 0.25;
	Label symbol(record, ElementRove());
	ASSERT_TRUE(symbol.SetComponent(ComponentRove(part, Label::SymbolTypeCode, theHost.GetLibrary()), false, false));
	EXPECT_EQ(symbol.GetA(), 1.0);  // half the part's A
	EXPECT_EQ(symbol.GetB(), 1.0);
	symbol.SetA(3.0);
	EXPECT_EQ(symbol.LabelRecord().symbolA, 1.5);

	// With the size flag set the values are the sizes themselves.
	reinterpret_cast<UInt8*>(&symbol.GetHostRecord())[LabelSizeFlagByte] = 1;
	symbol.SetB(0.7);
	EXPECT_EQ(symbol.GetB(), 0.7);

	// Not in the host yet, a symbol takes its part's default parameters into a store of its own.
	ElementMemoStore* store = nullptr;
	symbol.LoadMemo(ComponentElem::ParameterMask, store);
	ASSERT_NE(store, nullptr);
	EXPECT_NE(store->Get(9), nullptr);
	delete store;
	EXPECT_EQ(symbol.GetParameterCount(), 1u);

	// A part without a nominal size gives no factor: the record keeps its value, not an infinity.
	const Int32 flat = parts.Add("Flat", Label::SymbolTypeCode, 0.0, 0.0);
	parts.parts.back().parameters.push_back(sim::HostLibraryParts::TextParameter("Text", u"B"));
	Label unsized(SymbolRecord(flat), ElementRove());
	unsized.SetComponent(ComponentRove(flat, Label::SymbolTypeCode, theHost.GetLibrary()), false, false);
	unsized.SetA(2.0);
	EXPECT_EQ(unsized.LabelRecord().symbolA, 0.0);
	EXPECT_EQ(unsized.GetA(), 0.0);
}

TEST_F(LabelTest, AStoredLabelReadsBackAndItsCopyNamesItUntilStoredAsNew)
{
	Label label(String("Steel frame"));
	label.SetFrom(CadPoint(2.0, 3.0, 0.0));
	label.SetEndPoint(CadPoint(3.2, 3.0, 0.0));
	ASSERT_TRUE(Plan()->StoreElement(label, false));
	ASSERT_NE(label.GetRove().GetIndex(), 0);
	EXPECT_EQ(CountLabels(), 1);

	std::unique_ptr<Element> found(Plan()->FindElement(label.GetRove()));
	auto* back = dynamic_cast<Label*>(found.get());
	ASSERT_NE(back, nullptr);
	EXPECT_EQ(back->GetReferencePoint().GetX(), 2.0);
	EXPECT_EQ(back->GetEndPoint().GetX(), 3.2);
	EXPECT_STREQ(back->GetText().CStr(), "Steel frame");

	// A copy names the label it was made from, record and link, as every wrapper's does: stored
	// not as new it changes that label and makes none.
	back->GetHostRecord().head.hostField = 7;
	std::unique_ptr<Element> copy(back->Clone());
	auto& moved = static_cast<Label&>(*copy);
	const ElementHeadRecord& head = moved.GetHostRecord().head;
	EXPECT_EQ(head.index, label.GetRove().GetIndex());
	EXPECT_EQ(std::memcmp(head.guid, back->GetHostRecord().head.guid, sizeof head.guid), 0);
	EXPECT_EQ(head.hostField, 7);
	EXPECT_EQ(moved.GetRove().GetGuid(), label.GetRove().GetGuid());
	moved.SetFrom(CadPoint(5.0, 5.0, 0.0));
	ASSERT_TRUE(Plan()->StoreElement(moved, false));
	EXPECT_EQ(CountLabels(), 1);
	EXPECT_EQ(moved.GetRove().GetGuid(), label.GetRove().GetGuid());
	std::unique_ptr<Element> changed(Plan()->FindElement(label.GetRove()));
	EXPECT_EQ(changed->GetReferencePoint().GetX(), 5.0);

	// Stored as new, a copy is a second label with the text, and the original stays where it was.
	std::unique_ptr<Element> second(moved.Clone());
	second->SetFrom(CadPoint(9.0, 9.0, 0.0));
	ASSERT_TRUE(Plan()->StoreElement(*second, true));
	EXPECT_EQ(CountLabels(), 2);
	EXPECT_NE(second->GetRove().GetIndex(), label.GetRove().GetIndex());
	std::unique_ptr<Element> original(Plan()->FindElement(label.GetRove()));
	EXPECT_EQ(original->GetReferencePoint().GetX(), 5.0);
	std::unique_ptr<Element> made(Plan()->FindElement(second->GetRove()));
	EXPECT_STREQ(static_cast<Label&>(*made).GetText().CStr(), "Steel frame");
	EXPECT_EQ(made->GetReferencePoint().GetX(), 9.0);
}

TEST_F(LabelTest, AnEmptyTextLabelSendsNothingAndASymbolKeepsItsParameters)
{
	Label empty(String(""));
	UInt32 mask = 7;
	EXPECT_EQ(empty.StoreMemo(mask), nullptr);
	EXPECT_FALSE(Plan()->StoreElement(empty, false));
	EXPECT_EQ(CountLabels(), 0);

	// A symbol's memo block stays with the caller even without text, and carries no gables.
	ElementRecord record = SymbolRecord(0);
	Label symbol(record, ElementRove());
	std::unique_ptr<ElementMemoRecord> memo(symbol.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 0u);
	EXPECT_EQ(memo->fields[MemoField(20)], nullptr);
	HostApi::DisposeElementMemo(memo.get());
}

TEST_F(LabelTest, ALabelOfAProjectFileReadsWithItsKeysAndContent)
{
	std::string error;
	ASSERT_TRUE(sim::ReadProjectFile("plan current window\n"
									 "  label @l1 layer=1 kind=1413830740 begin=1,2 end=2.2,2 content=\"Brick \\\"A\\\"\"\n"
									 "model\n",
									 host_.Store(), error))
		<< error;
	std::unique_ptr<Element> found(Plan()->FindElement(ElementRove(sim::NameGuid("l1"), Plan())));
	auto* label = dynamic_cast<Label*>(found.get());
	ASSERT_NE(label, nullptr);
	EXPECT_TRUE(label->IsText());
	EXPECT_STREQ(label->GetText().CStr(), "Brick \"A\"");
	EXPECT_EQ(label->GetReferencePoint().GetY(), 2.0);
	EXPECT_EQ(label->GetEndPoint().GetX(), 2.2);

	// Saved again, the label keeps its keys and content.
	const std::string saved = sim::WriteProjectFile(host_.Store());
	EXPECT_NE(saved.find("content=\"Brick \\\"A\\\"\""), std::string::npos) << saved;
	EXPECT_NE(saved.find("end=2.2,2"), std::string::npos) << saved;
}

}  // namespace

}  // namespace label_test
}  // namespace
