// The palette's actions on placed Texts: which drawing items they target and which question they
// ask, the question's answers and its don't-ask box, Update, Replace and Ignore with their undo
// step, grey items and failure warning, and View's zoom and selection.
#include <memory>
#include <string>
#include <vector>

#include "addon/ActionQueryDialog.h"
#include "addon/AnnotationList.h"
#include "addon/AnnotationPalette.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/host/Host.h"
#include "framework/elements/annotation/Label.h"
#include "framework/model/attributes/Layer.h"
#include "framework/model/drawings/Project.h"
#include "platform/api/GeometryRecords.h"
#include "platform/api/MemoRecords.h"
#include "platform/api/ProjectRecords.h"
#include "platform/api/TextRecords.h"
#include "platform/dg/Alert.h"
#include "platform/dg/TreeView.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "tests/addon/ExchangeFixture.h"
#include "tests/addon/PaletteFixture.h"

namespace {
namespace palette_actions_test {

namespace {

using morvanix::TreeViewControl;
using sim::HostDatabase;
using sim::PlacedAnnotations;
using zellink::Annotation;
using zellink::AnnotationList;
using zellink::AnnotationPalette;

// Both databases share type 2 and index 1, so the id alone tells them apart. In the palette's map
// of links the drawing with id 1000 comes before the one with id 1001, which is why tests reach
// A's group with begin() and B's with rbegin().
const HostDatabase First{2, 1, 1000};
const HostDatabase Second{2, 1, 1001};

// Holds a project with four placed Texts on two sections. A test first changes preferences or
// stored elements, then calls Show to gather them into the palette, then selects, clicks and
// checks the store. Answers to a question must be queued before the click that raises it, because
// the click returns after the whole action has run.
class PaletteActionsTest : public palettetest::PaletteTest {
protected:
	PaletteActionsTest()
	{
		host_.Store().Services().AddDatabase(First.type, First.index, First.id).name = u"A";
		host_.Store().Services().AddDatabase(Second.type, Second.index, Second.id).name = u"B";
		// Clause 1 twice on A and once on B; clause 2 once on A.
		a1_ = Place(First, 1);
		// A second Text of the same clause on the same drawing gives A's item the count [2] and
		// lets a test treat two elements of one drawing item differently.
		a1b_ = Place(First, 1);
		b1_ = Place(Second, 1);
		a2_ = Place(First, 2);
		prefs_ = zellink::FindPrefs();
	}
	// A failure set with FailEntry stays in force until it is cleared, and the test that uses it
	// does not lift it itself.
	~PaletteActionsTest() override { host_.ClearFailures(); }

	Int32 Place(const HostDatabase& database, Int64 clause) { return PlaceClause(database, clause); }
	// Gives the stored record as text, or an empty string when the element has none. The element
	// itself must exist, since the pointer from Stored is dereferenced without a check; for a
	// deleted element compare Stored with nullptr instead.
	std::string Block(const HostDatabase& database, Int32 index)
	{
		return Stored(database, index)->userData ? Stored(database, index)->userData->bytes : std::string();
	}

	// Gathers the project; every entry of clause 1 in state, clause 1's latest text "New text";
	// clause 2 stays current. Shows the palette in the mode.
	void Show(bool updateMode, UInt32 state = zellink::Changed)
	{
		// Tests write straight into the store before showing the palette, so what the project has
		// cached is let go before the list is gathered.
		morvanix::theHost.GetProject()->ReleaseCachedParts();
		std::unique_ptr<AnnotationList> list(new AnnotationList);
		list->Gather(nullptr);
		for (Annotation& record : *list) {
			// All placed Texts of clause 1 share one record with hidden number H1. Setting its
			// title and entry states by hand takes the place of a comparison with a specification,
			// so no annotator is needed here.
			const bool first = record.hiddenNumber == "H1";
			if (first)
				record.originalDisplayTitle = "New text";
			for (auto& group : record.GetLinks())
				for (Annotation::LinkedElement& entry : group.second)
					entry.state = first ? state : zellink::Current;
		}
		// The palette takes over the list, so later changes to entries go through
		// palette_->GetList(). ShowList also clears the alerts, which means that alert counts in a
		// test start from zero after this call.
		ShowList(std::move(list), updateMode);
	}
	// A path that is not in the tree records a test failure and yields -1, and the test carries on
	// with that value.
	Int32 Find(const std::string& path) const
	{
		Int16 item = 0;
		Int32 treeItem = -1;
		EXPECT_TRUE(DGTest::FindTreePath(Dialog(), path, item, treeItem)) << path;
		return treeItem;
	}
	// Works through the dialog as a user's click in the tree would. The selection stays for the
	// following button clicks until another item is selected or the tree is deselected.
	void Select(const std::string& path, bool add = false)
	{
		DGTest::DialogAct act;
		act.kind = add ? DGTest::DialogAct::Add : DGTest::DialogAct::Select;
		act.item = AnnotationPalette::TreeItem;
		act.treeItem = Find(path);
		EXPECT_TRUE(DGTest::Perform(Dialog(), act));
	}
	// The user clicks the button; the queued acts answer the question.
	void Click(Int16 button)
	{
		// The qualifier is needed: this method hides the base one, and a plain Click would call
		// itself without end.
		PaletteTest::Click(button);
		EXPECT_TRUE(palette_->IsOpen());
	}
	// Queues acts for the query dialog by its resource id. Call it before the click, as the modal
	// dialog takes its answers while the click is still running.
	static void Answer(Int16 button, bool checkBox = false)
	{
		DGTest::DialogAct act;
		// The box must be ticked before the button act is queued, because the button ends the
		// dialog.
		if (checkBox) {
			act.kind = DGTest::DialogAct::Check;
			act.item = zellink::ActionQueryDialog::DontAskItem;
			DGTest::QueueDialogAct(zellink::ActionQueryDialog::ResourceId, act);
		}
		act.kind = DGTest::DialogAct::Click;
		act.item = button;
		DGTest::QueueDialogAct(zellink::ActionQueryDialog::ResourceId, act);
	}
	// The texts of the query dialogs shown, in order.
	std::vector<std::string> Questions() const
	{
		std::vector<std::string> texts;
		const std::vector<DGTest::DialogLine>& log = DGTest::DialogLog();
		// Starting at logStart_ leaves out dialogs shown earlier in the test; set it to the log's
		// present size before the dialogs of interest.
		for (std::size_t i = logStart_; i < log.size(); ++i) {
			// A shown dialog logs its heading first and then its items, so the line at offset 3 is
			// item 3, the static text with the question. The heading is matched by its beginning,
			// leaving out the size that follows, and the bound keeps a heading near the end of the
			// log from reading past it.
			if (log[i].text.find("dialog 32515 shown modal \"Update Annotation\"") == 0 && i + 3 < log.size())
				texts.push_back(log[i + 3].text);
		}
		return texts;
	}
	bool Grey(const std::string& path) const { return GreyItem(Find(path)); }
	// The closed steps add up over the whole test and are not limited by logStart_. One action on
	// several elements is expected to add a single name.
	const std::vector<std::string>& UndoSteps() { return host_.Store().Services().undo.closed; }

	zellink::ZelRovePrefs* prefs_ = nullptr;
	// Indices count within one database and element type, so a1_ and b1_ may be the same number.
	// Pass each together with its own database.
	Int32 a1_ = 0, a1b_ = 0, b1_ = 0, a2_ = 0;
	// Where the dialog lines of interest start.
	std::size_t logStart_ = 0;
};

// A tree path is the project name, the annotation's title with its state, and the drawing's name
// with the number of listed elements. Two Texts of clause 1 on A give "[2]". The texts are made
// when the palette is filled, so these paths still find their items after an action has changed
// the entries.
const std::string A1 = "P/New text (Changed)/Section : A [2]";
const std::string B1 = "P/New text (Changed)/Section : B [1]";

TEST_F(PaletteActionsTest, TheQueryShowsItsMessageAndReportsTheBoxOnlyOnOk)
{
	const struct {
		bool check;
		Int16 button;
		UInt16 answer;
		bool dontAsk;
	} cases[] = {{true, zellink::ActionQueryDialog::CancelItem, 2, false},
				 {false, zellink::ActionQueryDialog::OkItem, 1, false},
				 {true, zellink::ActionQueryDialog::OkItem, 1, true}};
	for (const auto& c : cases) {
		// Marking the log anew for each case makes the offsets below count from this case's
		// dialog.
		logStart_ = DGTest::DialogLog().size();
		// The number picks the message from string list 32523, as the check after the loop shows.
		zellink::ActionQueryDialog query(6);
		Answer(c.button, c.check);
		EXPECT_EQ(query.Show(true), c.answer);
		EXPECT_EQ(query.DontAsk(), c.dontAsk);
		EXPECT_FALSE(query.IsOpen());
		// The box is clear whenever the dialog opens.
		const std::vector<DGTest::DialogLine>& log = DGTest::DialogLog();
		// Stops the test before the fixed offsets are read if the dialog logged fewer lines than
		// its heading and five more.
		ASSERT_GT(log.size(), logStart_ + 5);
		EXPECT_EQ(log[logStart_].text, "dialog 32515 shown modal \"Update Annotation\" 416 x 140");
		EXPECT_EQ(log[logStart_ + 4].text, "4 check-box \"Don't ask next time\" unchecked");
	}
	// logStart_ was last set in the third case, so this looks at the question of that dialog.
	EXPECT_EQ(Questions().back(), std::string("3 static-text \"") + morvanix::theHost.LoadString(32523, 6).CStr() + "\"");
	EXPECT_TRUE(DGTest::DialogFailures().empty());
}

TEST_F(PaletteActionsTest, TargetsAndQuestionsFollowTheSelection)
{
	Show(true);
	TreeViewControl& tree = *palette_->GetTree();
	std::vector<TreeViewControl::iterator> targets;
	bool all = false;
	// Captures targets by reference, so every call lists what the latest CollectTargets left
	// there.
	const auto items = [&]() {
		std::vector<Int32> ids;
		for (const TreeViewControl::iterator& at : targets)
			ids.push_back(at->GetItem());
		return ids;
	};
	// Nothing selected, or the root: every drawing item.
	EXPECT_TRUE(AnnotationPalette::CollectTargets(tree, targets, all));
	EXPECT_TRUE(all);
	// Three groups were placed, but clause 2 is current and update mode does not list it, which
	// leaves two drawing items.
	EXPECT_EQ(items(), (std::vector<Int32>{Find(A1), Find(B1)}));
	Select("P");
	EXPECT_TRUE(AnnotationPalette::CollectTargets(tree, targets, all));
	EXPECT_TRUE(all);
	EXPECT_EQ(targets.size(), 2u);
	// An annotation item: its drawing items; one drawing item: that one.
	Select("P/New text (Changed)");
	EXPECT_TRUE(AnnotationPalette::CollectTargets(tree, targets, all));
	// The targets are the same two items as for the root, yet this counts as a selection. The
	// flag, not the number of targets, decides which of the two questions is asked.
	EXPECT_FALSE(all);
	EXPECT_EQ(items(), (std::vector<Int32>{Find(A1), Find(B1)}));
	Select(B1);
	EXPECT_TRUE(AnnotationPalette::CollectTargets(tree, targets, all));
	EXPECT_EQ(items(), (std::vector<Int32>{Find(B1)}));

	// The questions of the three actions, for all and for the selection; Cancel ends each.
	const std::vector<std::pair<Int16, std::pair<int, int>>> buttons = {
		{AnnotationPalette::UpdateItem, {5, 4}}, {AnnotationPalette::IgnoreItem, {9, 8}}};
	for (const auto& button : buttons) {
		logStart_ = DGTest::DialogLog().size();
		// The test has left B1 selected, before the loop and at the end of a round. Without
		// clearing that, the first click would ask about the selection instead of about
		// everything.
		DGTreeViewDeselectItem(Dialog(), AnnotationPalette::TreeItem, 0);
		Answer(zellink::ActionQueryDialog::CancelItem);
		Click(button.first);
		Select(B1);
		Answer(zellink::ActionQueryDialog::CancelItem);
		Click(button.first);
		// In the table the first number is the question for all and the second the one for the
		// selection: Update uses 5 and 4, Ignore 9 and 8.
		const morvanix::String all = morvanix::theHost.LoadString(32523, button.second.first);
		const morvanix::String selected = morvanix::theHost.LoadString(32523, button.second.second);
		EXPECT_EQ(Questions(), (std::vector<std::string>{std::string("3 static-text \"") + all.CStr() + "\"",
														 std::string("3 static-text \"") + selected.CStr() + "\""}))
			<< button.first;
		// An empty queue proves that both dialogs opened and took their Cancel; an act left over
		// would answer some later dialog.
		EXPECT_EQ(DGTest::QueuedActs(), 0u);
	}
	EXPECT_TRUE(UndoSteps().empty());
	EXPECT_EQ(Content(First, a1_), "Clause 1 text");
	EXPECT_FALSE(Grey(A1));
}

TEST_F(PaletteActionsTest, CancelChangesNothingAndOkWithTheBoxStopsAskingThatExtentOnly)
{
	Show(true);
	// Cancel with the box checked: nothing changes and the flag stays.
	Answer(zellink::ActionQueryDialog::CancelItem, true);
	Click(AnnotationPalette::UpdateItem);
	// Despite its name, the flag is true while the question is still to be asked and turns false
	// once the user has ticked the box and pressed OK.
	EXPECT_TRUE(prefs_->isUpdateAllWarned);
	EXPECT_EQ(Content(First, a1_), "Clause 1 text");
	// OK with the box clear: done, still asking.
	Select(B1);
	Answer(zellink::ActionQueryDialog::OkItem);
	Click(AnnotationPalette::IgnoreItem);
	EXPECT_TRUE(prefs_->isAcceptSelectedWarned);
	EXPECT_TRUE(Grey(B1));
	// OK with the box checked: the flag goes; the next time runs without asking.
	Answer(zellink::ActionQueryDialog::OkItem, true);
	// B1 is still selected, so this concerns the flag for selected items and must leave the one
	// for all untouched.
	Click(AnnotationPalette::UpdateItem);
	EXPECT_FALSE(prefs_->isUpdateSelectedWarned);
	EXPECT_TRUE(prefs_->isUpdateAllWarned);
	// No answer is queued on purpose: the action has to run through without opening a dialog.
	Click(AnnotationPalette::UpdateItem);
	EXPECT_EQ(DGTest::QueuedActs(), 0u);
	EXPECT_TRUE(DGTest::DialogFailures().empty());
	// The other extent still asks; the box is clear again when it opens.
	DGTreeViewDeselectItem(Dialog(), AnnotationPalette::TreeItem, 0);
	// Without this mark the loop below could be satisfied by the unticked box of one of the
	// earlier dialogs.
	logStart_ = DGTest::DialogLog().size();
	Answer(zellink::ActionQueryDialog::CancelItem);
	Click(AnnotationPalette::UpdateItem);
	ASSERT_EQ(Questions().size(), 1u);
	bool clear = false;
	for (std::size_t i = logStart_; i < DGTest::DialogLog().size(); ++i)
		clear = clear || DGTest::DialogLog()[i].text == "4 check-box \"Don't ask next time\" unchecked";
	EXPECT_TRUE(clear);
}

TEST_F(PaletteActionsTest, UpdateRewritesChangedAndDeletesDeletedInOneStep)
{
	prefs_->isUpdateAllWarned = false;
	Show(true);
	// One of clause 1's Texts on A was removed from the specification.
	palette_->GetList()->At(0).GetLinks().begin()->second[1].state = zellink::Deleted;
	// The entry just changed is the second one in A's group, the Text a1b_. Its state was set
	// after the palette was filled, so the tree still reads "A [2]" while Update works from the
	// entry's new state and deletes the element.
	Click(AnnotationPalette::UpdateItem);
	EXPECT_EQ(Content(First, a1_), "New text");
	EXPECT_NE(Block(First, a1_).find("<originalDisplayTitle>New text</originalDisplayTitle>"), std::string::npos);
	EXPECT_EQ(Block(First, a1_).find("isAccepted"), std::string::npos);
	EXPECT_EQ(Stored(First, a1b_), nullptr);
	EXPECT_EQ(Content(Second, b1_), "New text");
	EXPECT_EQ(Content(First, a2_), "Clause 2 text");
	// Two rewrites and one deletion across two drawings make one undo step.
	EXPECT_EQ(UndoSteps(), (std::vector<std::string>{"Update Annotation"}));
	EXPECT_TRUE(Grey(A1));
	EXPECT_TRUE(Grey(B1));
	for (const auto& group : palette_->GetList()->At(0).GetLinks())
		for (const Annotation::LinkedElement& entry : group.second)
			EXPECT_EQ(entry.state, zellink::Current);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	// A second Update finds nothing left to do: no new step.
	Click(AnnotationPalette::UpdateItem);
	// All entries are current after the first run, and an action without anything to write must
	// not leave an empty step in the undo list.
	EXPECT_EQ(UndoSteps().size(), 1u);
}

TEST_F(PaletteActionsTest, UpdateInFindModeTouchesOnlyChangedAndDeleted)
{
	prefs_->isUpdateSelectedWarned = false;
	Show(false, zellink::Current);
	Select("P/New text/Section : A [2]");
	Click(AnnotationPalette::UpdateItem);
	// Show gave the record the title "New text" although its entries are current, so an unwanted
	// write would be visible in the element's text.
	EXPECT_EQ(Content(First, a1_), "Clause 1 text");
	EXPECT_TRUE(UndoSteps().empty());
	// Grey means that nothing is left to do for the item, not that something was written.
	EXPECT_TRUE(Grey("P/New text/Section : A [2]"));
}

TEST_F(PaletteActionsTest, UpdateRewritesALabelAsItDoesAText)
{
	// A Label of clause 1 on B beside its Text: the add-on's own Label wrapper, a text-bearing
	// element, gets the clause's new text and record.
	const PlacedAnnotations::Clause one = PlacedAnnotations::Numbered(1);
	// PlaceLabel takes the record before the shown text. The shown "Label edit" differs from both
	// clause texts, so the rewrite can be told from what was there.
	const Int32 label = PlacedAnnotations::PlaceLabel(host_.Store(), Second, PlacedAnnotations::RecordText(one), "Label edit");
	prefs_->isUpdateAllWarned = false;
	Show(true);
	// The count is 2 because the Label and the Text b1_ carry the same clause on B and fall into
	// one drawing item.
	const std::string b = "P/New text (Changed)/Section : B [2]";
	Click(AnnotationPalette::UpdateItem);
	// Stored looks up Texts by their type, so the Label has to be searched for with its own type.
	sim::HostElement* stored = host_.Store().Elements().Find(Second, morvanix::Label::TypeID, label);
	ASSERT_NE(stored, nullptr);
	const std::string& content = stored->memo[MemoField(TextContentMemoByte)];
	// The memo holds the text up to its first zero byte, and what follows is cut off before
	// comparing.
	EXPECT_EQ(content.substr(0, content.find('\0')), "New text");
	ASSERT_TRUE(stored->userData.has_value());
	EXPECT_NE(stored->userData->bytes.find("<originalDisplayTitle>New text</originalDisplayTitle>"), std::string::npos);
	EXPECT_EQ(Content(Second, b1_), "New text");
	EXPECT_TRUE(Grey(b));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_EQ(UndoSteps(), (std::vector<std::string>{"Update Annotation"}));

	// Gathered again, the label shows the clause as the annotator has it now.
	morvanix::theHost.GetProject()->ReleaseCachedParts();
	AnnotationList again;
	again.Gather(nullptr);
	const Annotation* found = again.FindByHiddenNumber("H1");
	ASSERT_NE(found, nullptr);
	EXPECT_STREQ(found->modelDisplayTitle.CStr(), "New text");
}

TEST_F(PaletteActionsTest, AnElementOutsideTheWorkspaceIsSkippedWithOneWarning)
{
	prefs_->isUpdateAllWarned = false;
	sim::HostAttribute& layer = host_.Store().Attributes().Put(2, 5, "Outside");
	layer.record.header.flags = morvanix::Layer::LockedFlag | morvanix::Layer::OutsideWorkspaceFlag;
	// Ties a1_ to the layer made above through the number 5. The other Text on A keeps its layer,
	// so one drawing item holds both a refused and an editable element.
	Stored(First, a1_)->record.head.layer = 5;
	Show(true);
	Click(AnnotationPalette::UpdateItem);
	EXPECT_EQ(Content(First, a1_), "Clause 1 text");
	EXPECT_EQ(Content(First, a1b_), "New text");
	EXPECT_EQ(Content(Second, b1_), "New text");
	// One refused element keeps the whole item from turning grey, although a1b_ in the same item
	// was updated. The refusal does not stop the rest of the action either, as B shows.
	EXPECT_FALSE(Grey(A1));
	EXPECT_TRUE(Grey(B1));
	EXPECT_EQ(UndoSteps(), (std::vector<std::string>{"Update Annotation"}));
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].largeText, morvanix::theHost.LoadString(32523, 10).CStr());
}

TEST_F(PaletteActionsTest, ARefusedRecordIsAFailureOfUpdateReplaceAndIgnore)
{
	prefs_->isUpdateAllWarned = false;
	prefs_->isAcceptAllWarned = false;
	prefs_->isReplaceAllWarned = false;
	Show(true);
	// Set once, the failure has to last through all three actions below; the fixture's destructor
	// removes it.
	host_.FailEntry("SetElementUserData", -1);
	Click(AnnotationPalette::UpdateItem);
	EXPECT_FALSE(Grey(A1));
	// The alerts are not cleared between the actions, so the expected count grows by one with
	// each: 1, 2, 3.
	EXPECT_EQ(DGTest::ShownAlerts().size(), 1u);
	Click(AnnotationPalette::IgnoreItem);
	EXPECT_EQ(DGTest::ShownAlerts().size(), 2u);
	Script({"clause H120"});
	Click(AnnotationPalette::ReplaceItem);
	EXPECT_EQ(DGTest::ShownAlerts().size(), 3u);
	EXPECT_FALSE(Grey(B1));
	// A refused write must still let the action close its undo step, or later changes would fall
	// into it.
	EXPECT_FALSE(host_.Store().Services().undo.open);
}

TEST_F(PaletteActionsTest, ReplacePointsTheElementsAtTheChosenClause)
{
	prefs_->isReplaceSelectedWarned = false;
	Show(true);
	// The user cancels in the annotator: nothing changes.
	Select(B1);
	// The annotator's answer is scripted before the click, since Replace has finished by the time
	// the click returns.
	Script({"cancel"});
	Click(AnnotationPalette::ReplaceItem);
	EXPECT_EQ(Content(Second, b1_), "Clause 1 text");
	EXPECT_TRUE(UndoSteps().empty());
	Script({"clause H120"});
	// B1 is still selected from the cancelled attempt, so the same element is the target again.
	Click(AnnotationPalette::ReplaceItem);
	EXPECT_EQ(Content(Second, b1_), "Mortar 1:1:6");
	EXPECT_NE(Block(Second, b1_).find("<hiddenNumber>H120</hiddenNumber>"), std::string::npos);
	EXPECT_EQ(Content(First, a1_), "Clause 1 text");
	EXPECT_EQ(UndoSteps(), (std::vector<std::string>{"Replace Annotation"}));
	EXPECT_TRUE(Grey(B1));
	EXPECT_FALSE(Grey(A1));
	// The replaced entry is up to date with the clause it shows now; the others keep their states.
	EXPECT_EQ(palette_->GetList()->At(0).GetLinks().rbegin()->second[0].state, zellink::Current);
	// begin() is A's group, which was not selected and so must still be listed as changed.
	EXPECT_EQ(palette_->GetList()->At(0).GetLinks().begin()->second[0].state, zellink::Changed);
}

TEST_F(PaletteActionsTest, IgnoreMarksTheStoredRecordsAccepted)
{
	prefs_->isAcceptSelectedWarned = false;
	Show(true);
	// Selecting the annotation item takes in its drawing items on both A and B, and it uses the
	// preference for selected items, switched off above.
	Select("P/New text (Changed)");
	Click(AnnotationPalette::IgnoreItem);
	for (const Int32 index : {a1_, a1b_})
		EXPECT_NE(Block(First, index).find("<isAccepted>true</isAccepted>"), std::string::npos);
	EXPECT_NE(Block(Second, b1_).find("<isAccepted>true</isAccepted>"), std::string::npos);
	EXPECT_EQ(Block(First, a2_).find("isAccepted"), std::string::npos);
	// Ignore writes to the stored record and leaves the text on the drawing alone.
	EXPECT_EQ(Content(First, a1_), "Clause 1 text");
	EXPECT_EQ(UndoSteps(), (std::vector<std::string>{"Ignore Changes"}));
	EXPECT_TRUE(Grey(A1));
}

// Runs Ignore once undisturbed to count its allocations, then once for each of them with that
// allocation failing. If the first run makes 40 allocations, n goes from 1 to 40.
TEST_F(PaletteActionsTest, AnActionThatThrowsStillClosesItsStep)
{
	prefs_->isAcceptAllWarned = false;
	// Every click meets the records as placed, so that each runs the whole action with its writes.
	const std::vector<std::pair<const HostDatabase*, Int32>> placed = {{&First, a1_}, {&First, a1b_}, {&Second, b1_}};
	// The records are copied before the first Ignore marks them accepted; fresh writes these
	// copies back.
	std::vector<std::string> blocks;
	for (const auto& element : placed)
		blocks.push_back(Block(*element.first, element.second));
	// Without the reset, a pass after a successful Ignore would meet accepted records and entries
	// already dealt with, and would not reach the same writes and allocations.
	const auto fresh = [&]() {
		for (std::size_t i = 0; i < placed.size(); ++i)
			Stored(*placed[i].first, placed[i].second)->userData->bytes = blocks[i];
		Show(true);
	};
	fresh();
	// Taken after fresh, so that gathering and showing the list do not count as part of the
	// action.
	const Int64 before = BMTest::AllocationCount();
	Click(AnnotationPalette::IgnoreItem);
	const Int64 count = BMTest::AllocationCount() - before;
	EXPECT_NE(Block(First, a1_).find("<isAccepted>true</isAccepted>"), std::string::npos);
	const std::string internalError = addontest::InternalErrorText();
	Int64 reported = 0;
	// Each allocation of the action fails in turn: whatever escapes is reported, and the step never
	// stays behind.
	for (Int64 n = 1; n <= count; ++n) {
		fresh();
		DGTest::ClearAlerts();
		// Armed after fresh for the same reason: the failure has to strike inside the click, not
		// while the palette is being filled.
		BMTest::FailNthAllocation(n);
		Click(AnnotationPalette::IgnoreItem);
		// Lifted at once, so that the checks' own allocations cannot fail.
		BMTest::ClearFailures();
		for (const DGTest::ShownAlert& alert : DGTest::ShownAlerts())
			reported += alert.largeText == internalError ? 1 : 0;
		EXPECT_FALSE(host_.Store().Services().undo.open) << n;
	}
	// Not every failed allocation has to surface as the internal error alert, so the test asks for
	// at least one over all passes, which shows that failures did reach the action.
	EXPECT_GT(reported, 0);
	DGTest::ClearAlerts();
}

TEST_F(PaletteActionsTest, ViewZoomsToTheDrawingsElementsAndSelectsThem)
{
	Show(true);
	// No drawing item selected: the warning, nothing else.
	Select("P/New text (Changed)");
	// An annotation item covers several drawings, so View has no single one to go to and asks for
	// a drawing item.
	Click(AnnotationPalette::ViewItem);
	ASSERT_EQ(DGTest::ShownAlerts().size(), 1u);
	EXPECT_EQ(DGTest::ShownAlerts()[0].largeText, morvanix::theHost.LoadString(32523, 3).CStr());
	DGTest::ClearAlerts();

	Stored(First, a1_)->boundsBox = HostBox3D{1.0, 2.0, 3.0, 4.0, 0.0, 0.0};
	Stored(First, a1b_)->boundsBox = HostBox3D{5.0, -1.0, 6.0, 0.0, 0.0, 0.0};
	Select(A1);
	Click(AnnotationPalette::ViewItem);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	const sim::HostDatabaseEntry* section = host_.Store().Services().FindDatabase(First.type, First.index, First.id);
	// The two boxes together span x from 1 to 6 and y from -1 to 4. The zoom adds 0.5 on every
	// side, giving 0.5 to 6.5 and -1.5 to 4.5.
	EXPECT_DOUBLE_EQ(section->zoom.xMin, 0.5);
	EXPECT_DOUBLE_EQ(section->zoom.yMin, -1.5);
	EXPECT_DOUBLE_EQ(section->zoom.xMax, 6.5);
	EXPECT_DOUBLE_EQ(section->zoom.yMax, 4.5);
	EXPECT_EQ(host_.Store().Services().currentWindow, First);
	EXPECT_EQ(host_.Store().Elements().byDatabase[First].selection.size(), 2u);

	// In update mode a group of current entries only shows nothing.
	host_.Store().Services().currentWindow = HostDatabase{1, 0, 0};
	// rbegin() is B's group. The item B1 stays in the tree, but none of its elements now counts as
	// listed in update mode.
	for (auto& entry : palette_->GetList()->At(0).GetLinks().rbegin()->second)
		entry.state = zellink::Current;
	Select(B1);
	Click(AnnotationPalette::ViewItem);
	// The window was set to the floor plan beforehand, so any move to section B would show here.
	EXPECT_EQ(host_.Store().Services().currentWindow, (HostDatabase{1, 0, 0}));
}

TEST_F(PaletteActionsTest, ViewOnAFloorPlanGroupGoesToItsStorey)
{
	host_.Store().Elements().storeys = {sim::HostStorey{0, 0, false, 0.0, "Ground"},
										sim::HostStorey{2, 2, false, 6.0, "Second"}};
	const HostDatabase plan{1, 0, 0};
	const Int32 onPlan = Place(plan, 1);
	// Must be set before Show, because floor plan elements are grouped by storey when the list is
	// gathered. Storey 2 is the one named "Second", which gives the item's path below.
	Stored(plan, onPlan)->record.head.storey = 2;
	Stored(plan, onPlan)->boundsBox = HostBox3D{0.0, 0.0, 1.0, 1.0, 0.0, 0.0};
	Show(true);
	Select("P/New text (Changed)/Floor Plan : Second [1]");
	Click(AnnotationPalette::ViewItem);
	// All storeys share the one floor plan database, so View has to switch the storey as well as
	// the window.
	EXPECT_EQ(host_.Store().Elements().currentStorey, 2);
	EXPECT_EQ(host_.Store().Services().currentWindow, plan);
	EXPECT_EQ(host_.Store().Elements().byDatabase[plan].selection.size(), 1u);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

}  // namespace

}  // namespace palette_actions_test
}  // namespace
