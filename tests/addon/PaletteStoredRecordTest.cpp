// The palette's acts take each placed annotation as it is stored when they act, not as Update or
// Find listed it: an annotation the user replaced or set to ignore updates since is never reverted
// nor deleted, one brought up to date can still be replaced, one restored takes part in updates
// again, and a specification chosen again is compared anew. Played through the stand-in annotator
// on a project whose Update lists two changed clauses (one in the plan and a section) and one
// removed from the specification.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "addon/AnnotationList.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPalette.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/events/Event.h"
#include "framework/core/host/Host.h"
#include "framework/model/attributes/Layer.h"
#include "platform/api/GeometryRecords.h"
#include "platform/dg/Alert.h"
#include "platform/dg/DialogManager.h"
#include "platform/dg/TreeView.h"
#include "sim/host/HostElements.h"
#include "sim/host/project/PlacedAnnotations.h"
#include "tests/addon/ExchangeFixture.h"
#include "tests/addon/PaletteFixture.h"

namespace {
namespace palette_stored_record_test {

using sim::HostDatabase;
using sim::PlacedAnnotations;
using zellink::AnnotationPalette;

const HostDatabase Plan{1, 0, 0};
const HostDatabase Section{2, 1, 1000};

const char UpToDate[] = "All the Zel annotations in this project are up-to-date";
const char IgnoredLeft[] =
	"One or more annotations are set to ignore updates and have been left as they are. Use Restore Ignored Clauses "
	"to let them be updated again.";
const char Failed[] =
	"One or more annotations failed to update. Please ensure that the annotations are in your workspace and "
	"editable.";

// The office specification: wall ties and DPC revised since they were placed, eaves and flashing
// to replace with; the clause of "Gone clause" is not in it.
std::string Specification(const std::string& dpcRevision = "2", const std::string& dpcText = "DPC")
{
	return "[clause]\nsection=F10\ncode=F10/100\nnumber=100\nrevision=2\ntitle=Wall ties\nhiddenNumber=H100\n"
		   "text=Wall ties\n"
		   "[clause]\nsection=F10\ncode=F10/400\nnumber=400\nrevision=" +
		   dpcRevision + "\ntitle=Damp-proof course\nhiddenNumber=H400\ntext=" + dpcText +
		   "\n"
		   "[clause]\nsection=F10\ncode=F10/500\nnumber=500\nrevision=1\ntitle=Eaves\nhiddenNumber=H500\n"
		   "text=Eaves board\n"
		   "[clause]\nsection=F10\ncode=F10/600\nnumber=600\nrevision=1\ntitle=Flashing\nhiddenNumber=H600\n"
		   "text=Lead flashing\n";
}

PlacedAnnotations::Clause Placed(const char* number, const char* title, const char* text)
{
	PlacedAnnotations::Clause clause;
	clause.section = "F10";
	clause.code = std::string("F10/") + number;
	clause.number = number;
	clause.revision = "1";
	clause.zelTitle = title;
	clause.hiddenNumber = std::string("H") + number;
	clause.originalDisplayTitle = text;
	clause.modelDisplayTitle = text;
	return clause;
}

const std::string TiesPlan = "P/Wall ties (Changed)/Floor Plan : Storey 0 [1]";
const std::string TiesSection = "P/Wall ties (Changed)/Section : S-01 [1]";
const std::string Dpc = "P/DPC (Changed)/Floor Plan : Storey 0 [1]";
const std::string Gone = "P/Gone clause (Deleted)/Floor Plan : Storey 0 [1]";

class PaletteStoredRecordTest : public palettetest::PaletteTest {
protected:
	PaletteStoredRecordTest()
	{
		host_.Store().Services().AddDatabase(Section.type, Section.index, Section.id).name = u"S-01";
		WriteText(machine_.DriveC("Specs/House.zsp"), Specification());
		const PlacedAnnotations::Clause ties = Placed("100", "Wall ties", "Wall ties, galvanised");
		tiesPlan_ = Place(Plan, ties);
		tiesSection_ = Place(Section, ties);
		dpc_ = Place(Plan, Placed("400", "Damp-proof course", "DPC, bitumen"));
		gone_ = Place(Plan, Placed("999", "Gone", "Gone clause"));
		// The questions are answered OK every time: they are not what these tests are about.
		zellink::ZelRovePrefs* prefs = zellink::FindPrefs();
		prefs->isUpdateAllWarned = prefs->isUpdateSelectedWarned = false;
		prefs->isReplaceAllWarned = prefs->isReplaceSelectedWarned = false;
		prefs->isAcceptAllWarned = prefs->isAcceptSelectedWarned = false;
	}

	Int32 Place(const HostDatabase& database, const PlacedAnnotations::Clause& clause)
	{
		return PlacedAnnotations::PlaceText(host_.Store(), database, clause.modelDisplayTitle,
											PlacedAnnotations::RecordText(clause));
	}
	// Publishes the menu command's event inside a fresh callback; the alerts so far are let go.
	void Run(const char (&code)[5])
	{
		DGTest::ClearAlerts();
		morvanix::theHost.Reset();
		morvanix::Event event(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, FourCharCode(code)));
		EXPECT_TRUE(addon_->Publish(event));
	}
	// Update Annotation, which shows the palette listing the project's changes.
	void Update()
	{
		Run("UPTL");
		ASSERT_TRUE(palette_->IsVisible());
		ASSERT_TRUE(DGTest::ShownAlerts().empty());
	}
	Int32 Item(const std::string& path) const
	{
		Int16 item = 0;
		Int32 treeItem = -1;
		EXPECT_TRUE(DGTest::FindTreePath(Dialog(), path, item, treeItem)) << path;
		return treeItem;
	}
	void Select(const std::string& path)
	{
		DGTest::DialogAct act;
		act.kind = DGTest::DialogAct::Select;
		act.item = AnnotationPalette::TreeItem;
		act.treeItem = Item(path);
		EXPECT_TRUE(DGTest::Perform(Dialog(), act));
	}
	void SelectNothing() { DGTreeViewDeselectItem(Dialog(), AnnotationPalette::TreeItem, 0); }
	// The user clicks the button; the alerts so far are let go first.
	void Press(Int16 button)
	{
		DGTest::ClearAlerts();
		Click(button);
	}
	void Replace(const char* hiddenNumber)
	{
		Script({std::string("clause ") + hiddenNumber});
		Press(AnnotationPalette::ReplaceItem);
	}
	bool Grey(const std::string& path) const { return GreyItem(Item(path)); }
	std::string Block(const HostDatabase& database, Int32 index)
	{
		sim::HostElement* element = Stored(database, index);
		return element != nullptr && element->userData ? element->userData->bytes : std::string();
	}
	bool Holds(const HostDatabase& database, Int32 index, const std::string& part)
	{
		return Block(database, index).find(part) != std::string::npos;
	}
	const std::vector<std::string>& UndoSteps() { return host_.Store().Services().undo.closed; }

	Int32 tiesPlan_ = 0, tiesSection_ = 0, dpc_ = 0, gone_ = 0;
};

TEST_F(PaletteStoredRecordTest, UpdateOfEverythingKeepsTheClausesTheUserReplacedSince)
{
	Update();
	Select("P/Gone clause (Deleted)");
	Replace("H600");
	Select(TiesPlan);
	Replace("H500");
	EXPECT_TRUE(Grey(Gone));
	EXPECT_TRUE(Grey(TiesPlan));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());

	SelectNothing();
	Press(AnnotationPalette::UpdateItem);
	// What the user replaced stays as replaced: nothing deleted, nothing written back.
	ASSERT_NE(Stored(Plan, gone_), nullptr);
	EXPECT_EQ(Content(Plan, gone_), "Lead flashing");
	EXPECT_TRUE(Holds(Plan, gone_, "<hiddenNumber>H600</hiddenNumber>"));
	EXPECT_EQ(Content(Plan, tiesPlan_), "Eaves board");
	EXPECT_TRUE(Holds(Plan, tiesPlan_, "<hiddenNumber>H500</hiddenNumber>"));
	// The rest is brought up to date.
	EXPECT_EQ(Content(Section, tiesSection_), "Wall ties");
	EXPECT_TRUE(Holds(Section, tiesSection_, "<revision>2</revision>"));
	EXPECT_EQ(Content(Plan, dpc_), "DPC");
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	for (const std::string& item : {TiesPlan, TiesSection, Dpc, Gone})
		EXPECT_TRUE(Grey(item)) << item;
	EXPECT_EQ(UndoSteps(), (std::vector<std::string>{"Replace Annotation", "Replace Annotation", "Update Annotation"}));

	// Compared again, the project is what the user asked for.
	Run("UPTL");
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{UpToDate});
}

TEST_F(PaletteStoredRecordTest, UpdateOfEverythingLeavesWhatTheUserSetToIgnoreUpdates)
{
	Update();
	Select("P/DPC (Changed)");
	Press(AnnotationPalette::IgnoreItem);
	Select("P/Gone clause (Deleted)");
	Press(AnnotationPalette::IgnoreItem);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());

	SelectNothing();
	Press(AnnotationPalette::UpdateItem);
	// Neither deleted nor rewritten, and both keep their mark.
	ASSERT_NE(Stored(Plan, gone_), nullptr);
	EXPECT_EQ(Content(Plan, gone_), "Gone clause");
	EXPECT_TRUE(Holds(Plan, gone_, "<isAccepted>true</isAccepted>"));
	EXPECT_EQ(Content(Plan, dpc_), "DPC, bitumen");
	EXPECT_TRUE(Holds(Plan, dpc_, "<isAccepted>true</isAccepted>"));
	EXPECT_TRUE(Holds(Plan, dpc_, "<revision>1</revision>"));
	EXPECT_EQ(Content(Plan, tiesPlan_), "Wall ties");
	EXPECT_EQ(Content(Section, tiesSection_), "Wall ties");
	// The user is told, truly, that ignored ones were left.
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{IgnoredLeft});
	EXPECT_TRUE(Grey(TiesPlan));

	// Later comparisons still see them as ignored.
	Run("UPTL");
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{UpToDate});
}

TEST_F(PaletteStoredRecordTest, UpdateOfEverythingKeepsWhatWasSetOutsideThePaletteSinceItListed)
{
	Update();
	// After the listing, the records change outside the palette (another program, the host's undo
	// of an earlier act): the gone clause's element now holds another clause, DPC's the ignore mark.
	Stored(Plan, gone_)->userData->bytes = PlacedAnnotations::RecordText(Placed("600", "Flashing", "Lead flashing"));
	std::string dpc = Block(Plan, dpc_);
	const std::size_t end = dpc.rfind("</annotation>");
	ASSERT_NE(end, std::string::npos) << dpc;
	dpc.insert(end, "<isAccepted>true</isAccepted>");
	Stored(Plan, dpc_)->userData->bytes = dpc;

	SelectNothing();
	Press(AnnotationPalette::UpdateItem);
	ASSERT_NE(Stored(Plan, gone_), nullptr);
	EXPECT_TRUE(Holds(Plan, gone_, "<hiddenNumber>H600</hiddenNumber>"));
	EXPECT_EQ(Content(Plan, dpc_), "DPC, bitumen");
	EXPECT_TRUE(Holds(Plan, dpc_, "<isAccepted>true</isAccepted>"));
	// The element holding another clause is no longer the one listed: told as gone.
	EXPECT_FALSE(Grey(Gone));
	EXPECT_FALSE(Grey(Dpc));
	EXPECT_EQ(AlertTexts(), (std::vector<std::string>{Failed, IgnoredLeft}));
	// The rest is brought up to date.
	EXPECT_EQ(Content(Plan, tiesPlan_), "Wall ties");
	EXPECT_EQ(Content(Section, tiesSection_), "Wall ties");
}

TEST_F(PaletteStoredRecordTest, ReplaceAfterUpdateWritesTheChosenClause)
{
	Update();
	Select(Dpc);
	Press(AnnotationPalette::UpdateItem);
	EXPECT_EQ(Content(Plan, dpc_), "DPC");
	EXPECT_TRUE(Grey(Dpc));

	// The item Update brought up to date still takes the clause the user chooses.
	Replace("H600");
	EXPECT_EQ(Content(Plan, dpc_), "Lead flashing");
	EXPECT_TRUE(Holds(Plan, dpc_, "<hiddenNumber>H600</hiddenNumber>"));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_TRUE(Grey(Dpc));
	// And Update on it again finds nothing to do: the chosen clause stays.
	Press(AnnotationPalette::UpdateItem);
	EXPECT_EQ(Content(Plan, dpc_), "Lead flashing");
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_EQ(UndoSteps(), (std::vector<std::string>{"Update Annotation", "Replace Annotation"}));

	// An element Update deleted is gone: Replace cannot pass that off as done.
	Select(Gone);
	Press(AnnotationPalette::UpdateItem);
	EXPECT_EQ(Stored(Plan, gone_), nullptr);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	Replace("H500");
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{Failed});
	EXPECT_EQ(UndoSteps().size(), 3u);
}

TEST_F(PaletteStoredRecordTest, WhatRestoreBringsBackIsUpdatedByTheOpenPalette)
{
	Update();
	Select(Dpc);
	Press(AnnotationPalette::IgnoreItem);
	Select("P/Gone clause (Deleted)");
	Press(AnnotationPalette::IgnoreItem);
	EXPECT_TRUE(Grey(Dpc));
	EXPECT_TRUE(Grey(Gone));

	DGTest::QueueAlertAnswer(1);
	Run("RSIG");
	ASSERT_EQ(AlertTexts().size(), 2u);
	EXPECT_EQ(AlertTexts()[1], "Number of clauses restored for updates: 2");
	EXPECT_FALSE(Holds(Plan, dpc_, "isAccepted"));
	// Both need an update again, and their items say so.
	EXPECT_FALSE(Grey(Dpc));
	EXPECT_FALSE(Grey(Gone));

	SelectNothing();
	Press(AnnotationPalette::UpdateItem);
	EXPECT_EQ(Content(Plan, dpc_), "DPC");
	EXPECT_TRUE(Holds(Plan, dpc_, "<revision>2</revision>"));
	EXPECT_EQ(Stored(Plan, gone_), nullptr);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_TRUE(Grey(Dpc));
	EXPECT_TRUE(Grey(Gone));
	Run("UPTL");
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{UpToDate});
}

TEST_F(PaletteStoredRecordTest, AnIgnoredAnnotationReplacedInFindIsNoLongerIgnored)
{
	Update();
	Select(Dpc);
	Press(AnnotationPalette::IgnoreItem);
	// Find with no text lists everything, the ignored DPC with its old text.
	DGTest::DialogAct click;
	click.item = 1;
	DGTest::QueueDialogAct(32600, click);
	Run("FNDL");
	ASSERT_TRUE(palette_->IsVisible());
	ASSERT_FALSE(palette_->IsUpdateMode());
	const std::string ignored = "P/DPC, bitumen (Ignored)/Floor Plan : Storey 0 [1]";
	Select(ignored);
	Replace("H600");
	EXPECT_EQ(Content(Plan, dpc_), "Lead flashing");
	EXPECT_FALSE(Holds(Plan, dpc_, "isAccepted"));
	// Update on it says nothing of ignored clauses: none is left there.
	Press(AnnotationPalette::UpdateItem);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_EQ(Content(Plan, dpc_), "Lead flashing");
	EXPECT_TRUE(Grey(ignored));
}

// Find lists an annotation whose only element was set to ignore updates with the text it was
// placed with; once restored, it is judged against the specification's clause, and Update writes
// that clause.
TEST_F(PaletteStoredRecordTest, RestoreWhileFindListsAnIgnoredAnnotationLetsItsUpdateWriteTheClause)
{
	Update();
	Select(Dpc);
	Press(AnnotationPalette::IgnoreItem);
	DGTest::DialogAct click;
	click.item = 1;
	DGTest::QueueDialogAct(32600, click);
	Run("FNDL");
	ASSERT_FALSE(palette_->IsUpdateMode());
	const std::string ignored = "P/DPC, bitumen (Ignored)/Floor Plan : Storey 0 [1]";
	Item(ignored);

	DGTest::QueueAlertAnswer(1);
	Run("RSIG");
	const std::string changed = "P/DPC, bitumen (Changed)/Floor Plan : Storey 0 [1]";
	Select(changed);
	Press(AnnotationPalette::UpdateItem);
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
	EXPECT_EQ(Content(Plan, dpc_), "DPC");
	EXPECT_TRUE(Holds(Plan, dpc_, "<revision>2</revision>"));
	EXPECT_TRUE(Grey(changed));
}

// An item still lists what an act wrote there: View shows the element replaced or brought up to
// date, and nothing of one deleted.
TEST_F(PaletteStoredRecordTest, ViewShowsWhatAnItemListsAfterItsActs)
{
	for (const auto& element : {std::make_pair(&Plan, tiesPlan_), std::make_pair(&Section, tiesSection_),
								std::make_pair(&Plan, gone_)})
		Stored(*element.first, element.second)->boundsBox = HostBox3D{1.0, 2.0, 3.0, 4.0, 0.0, 0.0};
	Update();
	Select(TiesSection);
	Press(AnnotationPalette::UpdateItem);
	Select(TiesPlan);
	Replace("H500");
	for (const auto& item : {std::make_pair(TiesSection, Section), std::make_pair(TiesPlan, Plan)}) {
		SCOPED_TRACE(item.first);
		host_.Store().Services().currentWindow = HostDatabase{9, 9, 9};
		Select(item.first);
		Press(AnnotationPalette::ViewItem);
		EXPECT_TRUE(DGTest::ShownAlerts().empty());
		EXPECT_EQ(host_.Store().Services().currentWindow, item.second);
		EXPECT_EQ(host_.Store().Elements().byDatabase[item.second].selection.size(), 1u);
	}
	Select(Gone);
	Press(AnnotationPalette::UpdateItem);
	host_.Store().Services().currentWindow = HostDatabase{9, 9, 9};
	Press(AnnotationPalette::ViewItem);
	EXPECT_EQ(host_.Store().Services().currentWindow, (HostDatabase{9, 9, 9}));
}

TEST_F(PaletteStoredRecordTest, TheSameSpecificationChosenAgainIsComparedAnew)
{
	Update();
	// The specification is revised on disk, then chosen again under the same name.
	WriteText(machine_.DriveC("Specs/House.zsp"), Specification("3", "DPC, type B"));
	Script({"spec C:\\Specs\\House.zsp"});
	Run("SELS");
	// Nothing compared against the file as it was is left to act on.
	EXPECT_FALSE(palette_->IsVisible());
	ASSERT_NE(palette_->GetList(), nullptr);
	EXPECT_EQ(palette_->GetList()->Size(), 0u);

	Script({});
	Update();
	const std::string revised = "P/DPC, type B (Changed)/Floor Plan : Storey 0 [1]";
	Select(revised);
	Press(AnnotationPalette::UpdateItem);
	EXPECT_EQ(Content(Plan, dpc_), "DPC, type B");
	EXPECT_TRUE(Holds(Plan, dpc_, "<revision>3</revision>"));
	EXPECT_TRUE(Grey(revised));
	// The next Update does not list it again.
	Run("UPTL");
	EXPECT_EQ(palette_->GetList()->FindByHiddenNumber("H400")->GetState(), zellink::Current);
}

// Update, Replace and Ignore find each element in its own drawing (the section's too), and leave
// the drawing the user had current, and its selection, as they found them: the next annotation is
// placed there. Only View brings another drawing forward.
TEST_F(PaletteStoredRecordTest, EveryChangingActLeavesTheCurrentDrawingAndItsSelection)
{
	GS::Guid selected;
	std::memcpy(static_cast<void*>(&selected), Stored(Plan, dpc_)->record.head.guid, sizeof selected);
	const std::vector<GS::Guid> selection{selected};
	host_.Store().Elements().byDatabase[Plan].selection = selection;
	Update();
	const auto check = [&](const char* act) {
		SCOPED_TRACE(act);
		EXPECT_EQ(host_.Store().Services().currentDatabase, Plan);
		EXPECT_EQ(host_.Store().Elements().byDatabase[Plan].selection, selection);
		EXPECT_TRUE(host_.Store().Elements().byDatabase[Section].selection.empty());
	};
	check("listed");
	Select(TiesSection);
	Replace("H500");
	EXPECT_EQ(Content(Section, tiesSection_), "Eaves board");
	check("Replace");
	Select(TiesSection);
	Press(AnnotationPalette::IgnoreItem);
	EXPECT_TRUE(Holds(Section, tiesSection_, "<isAccepted>true</isAccepted>"));
	check("Ignore");
	SelectNothing();
	Press(AnnotationPalette::UpdateItem);
	EXPECT_EQ(Content(Plan, tiesPlan_), "Wall ties");
	check("Update");
}

// An act checks that each element is still the annotation its item listed. One that now holds
// another (its GUID given to a new element, or its record written since outside the palette) is
// told as gone, as an element deleted is: no act writes on it, and its item does not turn grey.
TEST_F(PaletteStoredRecordTest, AnElementNowHoldingAnotherAnnotationIsToldAsGoneByEveryAct)
{
	Update();
	const std::string mortar = PlacedAnnotations::RecordText(Placed("200", "Mortar", "Mortar 1:1:6"));
	Stored(Plan, dpc_)->userData->bytes = mortar;
	const char* acts[] = {"Update", "Replace", "Ignore"};
	for (const char* act : acts) {
		SCOPED_TRACE(act);
		Select(Dpc);
		if (std::string(act) == "Replace")
			Replace("H600");
		else
			Press(std::string(act) == "Update" ? AnnotationPalette::UpdateItem : AnnotationPalette::IgnoreItem);
		EXPECT_EQ(Block(Plan, dpc_), mortar);
		EXPECT_EQ(Content(Plan, dpc_), "DPC, bitumen");
		EXPECT_FALSE(Grey(Dpc));
		EXPECT_EQ(AlertTexts(), std::vector<std::string>{Failed});
	}
}

// Update's deletion of a gone clause's element asks what its other branches ask: an element on a
// locked layer outside the user's workspace is skipped, with the one warning.
TEST_F(PaletteStoredRecordTest, UpdateDeletesNoElementTheUserMayNotEdit)
{
	sim::HostAttribute& layer = host_.Store().Attributes().Put(2, 5, "Locked outside");
	layer.record.header.flags = morvanix::Layer::LockedFlag | morvanix::Layer::OutsideWorkspaceFlag;
	Stored(Plan, gone_)->record.head.layer = 5;
	Update();
	Select(Gone);
	Press(AnnotationPalette::UpdateItem);
	ASSERT_NE(Stored(Plan, gone_), nullptr);
	EXPECT_EQ(Content(Plan, gone_), "Gone clause");
	EXPECT_FALSE(Grey(Gone));
	EXPECT_EQ(AlertTexts(), std::vector<std::string>{Failed});
	EXPECT_EQ(host_.CountCalls("DeleteElements"), 0u);

	// In the workspace, the locked layer is unlocked and the element goes.
	layer.record.header.flags = morvanix::Layer::LockedFlag;
	Press(AnnotationPalette::UpdateItem);
	EXPECT_EQ(Stored(Plan, gone_), nullptr);
	EXPECT_TRUE(Grey(Gone));
	EXPECT_TRUE(DGTest::ShownAlerts().empty());
}

// Update deletes an annotation whose clause has gone together with the labels linked to it, each
// in the drawing where it lives, as the user's delete of it would: none is left linked to nothing.
// A label that went with it, listed later as changed itself, leaves its item nothing to do, and
// nothing is told as failed.
TEST_F(PaletteStoredRecordTest, UpdateDeletesAGoneAnnotationWithTheLabelsLinkedToIt)
{
	constexpr Int32 LabelType = 16;
	const auto label = [this](const HostDatabase& database, Int32 index) {
		return host_.Store().Elements().Find(database, LabelType, index);
	};
	const Int32 planLabel = PlacedAnnotations::PlaceLabel(host_.Store(), Plan, "", "Check the fixings");
	const Int32 sectionLabel = PlacedAnnotations::PlaceLabel(
		host_.Store(), Section, PlacedAnnotations::RecordText(Placed("500", "Eaves", "Eaves")), "Eaves");
	const Int32 kept = PlacedAnnotations::PlaceLabel(host_.Store(), Plan, "", "Not linked");
	for (sim::HostElement* linked : {label(Plan, planLabel), label(Section, sectionLabel)}) {
		GS::Guid guid;
		std::memcpy(static_cast<void*>(&guid), linked->record.head.guid, sizeof guid);
		Stored(Plan, gone_)->linked.push_back(guid);
	}
	Update();
	SelectNothing();
	Press(AnnotationPalette::UpdateItem);
	EXPECT_EQ(Stored(Plan, gone_), nullptr);
	EXPECT_EQ(label(Plan, planLabel), nullptr);
	EXPECT_EQ(label(Section, sectionLabel), nullptr);
	EXPECT_NE(label(Plan, kept), nullptr);
	EXPECT_TRUE(AlertTexts().empty());
	EXPECT_TRUE(Grey("P/Eaves board (Changed)/Section : S-01 [1]"));
	EXPECT_TRUE(Grey(Gone));
}

}  // namespace palette_stored_record_test
}  // namespace
