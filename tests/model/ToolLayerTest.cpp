// Checking a tool's default layer before placing: each kind of unusable layer, quiet or asking,
// and each answer of the user.
#include <string>
#include <vector>

#include "framework/model/elements/ElementRove.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/HostApi.h"
#include "platform/dg/Alert.h"
#include "tests/model/AttributeFixture.h"

namespace {
namespace tool_layer_test {

using namespace morvanix;

namespace {

// The same number is spelled out in the "GetElementDefaults 15 0" failure string further down, so
// the two have to change together.
constexpr UInt8 TextType = 15;
constexpr UInt16 Hidden = 0x0001;
constexpr UInt16 Locked = 0x0002;
constexpr UInt16 Outside = 0x0004;

class ToolLayerTest : public zeltest::AttributeFixture {
protected:
	ToolLayerTest()
	{
		// The size covers indexes 0 to 18, and entries not assigned here stay empty. The alert
		// expectations compare whole strings, so a changed text must be changed there too. "$1"
		// stands for the layer's name and may occur twice: layer 2 gives Hidden "Odd" (Odd).
		std::vector<std::string> texts(19);
		texts[5] = "Cancel";
		texts[10] = "Hidden \"$1\" ($1)";
		texts[11] = "Locked \"$1\"";
		texts[12] = "Outside \"$1\"";
		texts[13] = "Missing";
		texts[14] = "Show Layer";
		texts[15] = "Unlock Layer";
		texts[16] = "Editing";
		texts[17] = "Choose Layer";
		texts[18] = "ArchiCAD Layer";
		host_.Store().SetStringList(host_.Store().AddonModule(), 32760, texts);
		// Layers are addressed by number everywhere below, and the numbers follow from the order
		// of these calls.
		Attributes().Add(AttributeType::Layer, "Plain");    // 1
		Attributes().Add(AttributeType::Layer, "Odd");      // 2
		Attributes().Add(AttributeType::Layer, "Spare");    // 3
		DGTest::ClearAlerts();
	}

	// Writes straight into the stored attribute instead of asking the host to modify it, so
	// setting up a row is not counted or refused as a host call. The index must be one of the
	// layers added in the constructor, because the result of Find is used unchecked.
	void SetLayerFlags(Int16 index, UInt16 flags)
	{
		Attributes().Find(AttributeType::Layer, index)->record.header.flags = flags;
	}
	UInt16 LayerFlags(Int16 index) { return Attributes().Find(AttributeType::Layer, index)->record.header.flags; }
	void SetToolLayer(Int16 layer) { host_.Store().Services().toolDefaults[{TextType, 0}].head.layer = layer; }
	bool Check(bool quiet)
	{
		return theHost.GetProject()->CheckToolLayer(ElementRove(0, element_id(TextType), theHost.GetProject()->GetPlan()), quiet);
	}
};

TEST_F(ToolLayerTest, AnUsableLayerPassesWithoutAsking)
{
	SetToolLayer(1);
	EXPECT_TRUE(Check(false));
	EXPECT_TRUE(Check(true));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

TEST_F(ToolLayerTest, EachFaultQuietOrAnsweredGivesItsResultMessageAndButtons)
{
	enum Fault { Missing, Hide, Lock, Out, LockedOutside };
	struct Case {
		Fault fault;
		bool quiet;
		Int16 answer;         // 0: quiet, no alert
		bool failStore;
		bool result;
		const char* message;  // null: no alert
		const char* third;
		// How many "Interface SETD" calls this row adds. Only choosing a layer makes one; showing
		// or unlocking changes the attribute and leaves the tool's default as it was.
		std::size_t setd;
		// Flags of layer 2 after the check, even in rows where the tool points at layer 9 or the
		// user moves on to layer 3.
		UInt16 flagsAfter;
	};
	const Case cases[] = {
		{Missing, true, 0, false, false, nullptr, "", 0, 0},
		{Hide, true, 0, false, false, nullptr, "", 0, Hidden},
		{Lock, true, 0, false, false, nullptr, "", 0, Locked},
		{Out, true, 0, false, false, nullptr, "", 0, Outside},
		// Choose Layer: the user picks layer 3, which is fine.
		{Missing, false, 1, false, true, "Missing", "", 1, 0},
		{Hide, false, 1, false, true, "Hidden \"Odd\" (Odd)", "Show Layer", 1, Hidden},
		{Lock, false, 1, false, true, "Locked \"Odd\"", "Unlock Layer", 1, Locked},
		{Out, false, 1, false, true, "Outside \"Odd\"", "", 1, Outside},
		// Cancel.
		{Missing, false, 2, false, false, "Missing", "", 0, 0},
		{Hide, false, 2, false, false, "Hidden \"Odd\" (Odd)", "Show Layer", 0, Hidden},
		{Lock, false, 2, false, false, "Locked \"Odd\"", "Unlock Layer", 0, Locked},
		{Out, false, 2, false, false, "Outside \"Odd\"", "", 0, Outside},
		// Show or unlock: both flags go; a store the host refuses leaves the layer and fails.
		{Hide, false, 3, false, true, "Hidden \"Odd\" (Odd)", "Show Layer", 0, 0},
		{Lock, false, 3, false, true, "Locked \"Odd\"", "Unlock Layer", 0, 0},
		{Lock, false, 3, true, false, "Locked \"Odd\"", "Unlock Layer", 0, Locked | Hidden},
		{Hide, false, 3, true, false, "Hidden \"Odd\" (Odd)", "Show Layer", 0, Hidden},
		// Outside the workspace wins over locked.
		{LockedOutside, false, 2, false, false, "Outside \"Odd\"", "", 0, Locked | Outside},
	};
	int row = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(row++);
		// Failures live in two places, by entry and by call text. Both are emptied so that a
		// refusal set up for one row cannot reach the next.
		host_.ClearFailures();
		host_.Store().Services().callFailures.clear();
		DGTest::ClearAlerts();
		// The host's count runs on through all rows, so each row compares the difference.
		const std::size_t setdBefore = host_.CountCalls("Interface SETD");
		// The preceding row may have left flags behind. Missing rows never touch layer 2 again,
		// yet expect its flags to be 0.
		SetLayerFlags(2, 0);
		switch (c.fault) {
		case Missing: SetToolLayer(9); break;
		case Hide: SetLayerFlags(2, Hidden); SetToolLayer(2); break;
		// With a refused store the layer starts with both bits, 1 + 2 = 3, and must still have 3
		// afterwards; a partial change would show.
		case Lock: SetLayerFlags(2, c.failStore ? Locked | Hidden : Locked); SetToolLayer(2); break;
		case Out: SetLayerFlags(2, Outside); SetToolLayer(2); break;
		case LockedOutside: SetLayerFlags(2, Locked | Outside); SetToolLayer(2); break;
		}
		if (c.failStore)
			host_.Store().Services().FailCall("ModifyAttribute 2 2", HostErrMissing);
		// The alert and the choice both happen inside the one Check call, so the answer and the
		// picked layer have to be queued before it.
		if (c.answer == 1)
			host_.Store().Services().toolChoices.push_back({TextType, {"layer=3"}});
		if (c.answer != 0)
			DGTest::QueueAlertAnswer(c.answer);
		// Flags and tool defaults were changed directly in the store, so whatever the project kept
		// from the preceding row is dropped before it checks again.
		theHost.GetProject()->ReleaseCachedParts();

		EXPECT_EQ(c.result, Check(c.quiet));
		const auto& shown = DGTest::ShownAlerts();
		if (c.message == nullptr) {
			EXPECT_TRUE(shown.empty());
		} else {
			// Exactly one alert also proves that a layer chosen, shown or unlocked is accepted
			// without a second question. ASSERT is needed because shown[0] is read next.
			ASSERT_EQ(1u, shown.size());
			EXPECT_EQ(-2, shown[0].kind);
			EXPECT_EQ("Editing", shown[0].title);
			EXPECT_EQ(c.message, shown[0].largeText);
			EXPECT_EQ("Choose Layer", shown[0].buttons[0]);
			EXPECT_EQ("Cancel", shown[0].buttons[1]);
			EXPECT_EQ(c.third, shown[0].buttons[2]);
		}
		EXPECT_EQ(c.setd, host_.CountCalls("Interface SETD") - setdBefore);
		EXPECT_EQ(c.flagsAfter, LayerFlags(2));
		host_.Store().Services().toolChoices.clear();
	}
}

TEST_F(ToolLayerTest, ChoosingAgainUntilUsableAndHostFailures)
{
	// The first choice is still hidden: asked again, then cancelled.
	SetLayerFlags(3, Hidden);
	// The steps of this test build on each other: after the first check the tool's default is the
	// hidden layer 3, which keeps the following checks asking.
	SetToolLayer(9);
	host_.Store().Services().toolChoices.push_back({TextType, {"layer=3"}});
	// Answers are used in order: 1 picks layer 3 at the "Missing" alert, 2 cancels at the "Hidden"
	// one.
	DGTest::QueueAlertAnswer(1);
	DGTest::QueueAlertAnswer(2);
	EXPECT_FALSE(Check(false));
	ASSERT_EQ(2u, DGTest::ShownAlerts().size());
	EXPECT_EQ("Missing", DGTest::ShownAlerts()[0].largeText);
	EXPECT_EQ("Hidden \"Spare\" (Spare)", DGTest::ShownAlerts()[1].largeText);

	// An alert closed without a button ends the check instead of asking for ever.
	DGTest::ClearAlerts();
	// Here 0 is really queued as an answer, unlike in the table above, where 0 means that no alert
	// is expected.
	DGTest::QueueAlertAnswer(0);
	EXPECT_FALSE(Check(false));
	EXPECT_EQ(1u, DGTest::ShownAlerts().size());

	// A refused 'SETD' ends the check.
	DGTest::ClearAlerts();
	host_.Store().Services().FailCall("Interface SETD", HostErrBadParameters);
	DGTest::QueueAlertAnswer(1);
	EXPECT_FALSE(Check(false));
	EXPECT_EQ(1u, DGTest::ShownAlerts().size());
	host_.Store().Services().callFailures.clear();

	// Defaults the host cannot give: refused at once, or after the choice.
	DGTest::ClearAlerts();
	// This refuses the entry whatever its arguments; the later FailCall names one type and
	// variation pair, the key that SetToolLayer fills. Clearing the first in between leaves the
	// second to fail by itself.
	host_.FailEntry("GetElementDefaults", HostErrMissing);
	EXPECT_FALSE(Check(false));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	host_.ClearFailures();
	host_.Store().Services().FailCall("GetElementDefaults 15 0", HostErrMissing);
	EXPECT_FALSE(Check(false));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

}  // namespace

}  // namespace tool_layer_test
}  // namespace
