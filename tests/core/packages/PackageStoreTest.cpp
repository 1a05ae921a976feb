// The package store: its text, loading by tag, the filter, copies, merging and the package event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/addonbase/Addon.h"
#include "framework/core/files/DataBufferIn.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/events/Event.h"
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/packages/PackageStore.h"
#include "framework/core/events/Subscriber.h"
#include "framework/core/xml/XMLReader.h"
#include "framework/core/xml/XMLWriter.h"
#include "platform/win/Clock.h"
#include "sim/host/session/SimHostFixture.h"
#include "tests/core/packages/PackageTestSupport.h"

namespace {
namespace package_store_test {

namespace {

using morvanix::MemoryBlock;
using morvanix::Package;
using morvanix::PackageStore;
using packagetest::NotePackage;

const UInt32 IdA = FourCharCode("AAAA");
const UInt32 IdB = FourCharCode("BBBB");

// A block without a handle reads as an empty string. The length comes from Size(), so the bytes
// need no terminating zero.
std::string Text(const MemoryBlock& block)
{
	const GSHandle handle = block.GetHandle();
	return handle != nullptr ? std::string(*handle, static_cast<std::size_t>(block.Size())) : std::string();
}

// The size leaves out the string's terminating zero, so a parser sees exactly the characters
// given.
MemoryBlock Block(const std::string& text)
{
	return MemoryBlock(text.data(), static_cast<GSSize>(text.size()));
}

// The id must be registered, because the result of Find is dereferenced unchecked, and a package
// of another class makes the cast throw std::bad_cast. Passing false looks past the filter, so
// tests can inspect refused packages too.
NotePackage& Note(PackageStore& store, UInt32 id)
{
	return dynamic_cast<NotePackage&>(*store.Find(id, false));
}

// Accepts every package but the one with the given id, so a test can tell filtered from unfiltered
// access using just two packages.
class Refuse : public PackageStore::Filter {
public:
	explicit Refuse(UInt32 id) : id(id) {}
	bool Accept(const Package* package) const override { return package->GetPackageID() != id; }
	UInt32 id;
};

class PackageStoreTest : public sim::MemoryCheckedTest {
protected:
	PackageStoreTest()
	{
		// 'BBBB' is tagged "a" and 'AAAA' "b": the text follows the ids, not the tags.
		store.Register(new NotePackage(IdB, "a", "first", 7), false);
		// The text holds characters that must be escaped in XML, and 4000000000 is above
		// 2147483647, so a number passed through a signed 32-bit type would not survive the round
		// trip.
		store.Register(new NotePackage(IdA, "b", "x<y & z", 4000000000u), false);
	}

	// The tag matters to the document tests: it is the root element name they read and write. A
	// store built without one answers "packageStore" instead.
	PackageStore store{PackageStore::FrameworkTag};
};

TEST_F(PackageStoreTest, SavesElementsBackToBackInIdOrderAndLoadsThemBack)
{
	MemoryBlock saved;
	ASSERT_TRUE(store.Save(saved));
	EXPECT_EQ(Text(saved), "<b><text>x&lt;y &amp; z</text><number>4000000000</number></b>"
						   "<a><text>first</text><number>7</number></a>");

	// Both packages start with other values, so everything checked after the load must have come
	// from the saved text.
	PackageStore other(PackageStore::FrameworkTag);
	other.Register(new NotePackage(IdA, "b", "old", 1), false);
	other.Register(new NotePackage(IdB, "a", "old", 2), false);
	ASSERT_TRUE(other.Load(saved, false));
	EXPECT_EQ(Note(other, IdA).text, "x<y & z");
	EXPECT_EQ(Note(other, IdA).number, 4000000000u);
	EXPECT_EQ(Note(other, IdB).text, "first");
	EXPECT_EQ(Note(other, IdB).number, 7u);

	// Only the listed ids that exist.
	const std::vector<UInt32> ids{IdB, FourCharCode("NONE")};
	// The block still holds the two-element text of the first save. The single element expected
	// below shows that a save replaces the content and that an unknown id is skipped without
	// failing.
	ASSERT_TRUE(store.Save(saved, &ids));
	EXPECT_EQ(Text(saved), "<a><text>first</text><number>7</number></a>");
}

TEST_F(PackageStoreTest, EmptyStoreSavesAnEmptyBlock)
{
	PackageStore empty;
	// Starting with 16 bytes shows that saving an empty store really empties the block, not merely
	// leaves it alone.
	MemoryBlock saved(16);
	ASSERT_TRUE(empty.Save(saved));
	EXPECT_EQ(saved.Size(), 0);
	EXPECT_STREQ(empty.GetTag(), "packageStore");
}

TEST_F(PackageStoreTest, LoadSkipsElementsOfUnregisteredPackagesAndResetsWhatIsMissing)
{
	// 'BBBB' is present without its text, so "first" becomes empty while the number becomes 12.
	// 'AAAA' is not mentioned at all and is reset as a whole. Neither case, nor the unknown
	// element, makes the load fail.
	ASSERT_TRUE(store.Load(Block("<zzz><text>no one</text></zzz><a><number>12</number></a>"), false));
	EXPECT_EQ(Note(store, IdB).number, 12u);
	EXPECT_EQ(Note(store, IdB).text, "");
	EXPECT_EQ(Note(store, IdA).text, "");
	EXPECT_EQ(Note(store, IdA).number, 0u);
}

TEST_F(PackageStoreTest, AFileDocumentLoadsThroughTheStoreTag)
{
	const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<frameworkPreferenceStore>\n"
								 "\t<a><text>doc</text></a>\n</frameworkPreferenceStore>\n";
	ASSERT_TRUE(store.Load(Block(document), false));
	EXPECT_EQ(Note(store, IdB).text, "doc");
}

TEST_F(PackageStoreTest, EmptyBlockResetsEveryPackage)
{
	const morvanix::Time before = store.GetTimeStamp();
	// The clock is faked only around the load, so the year 2031 in the stamp can come from nothing
	// but the load itself.
	zelwin::FakeClock::SetUtc(2031, 5, 6, 7, 8, 9);
	EXPECT_TRUE(store.Load(MemoryBlock(), false));
	zelwin::FakeClock::Release();
	EXPECT_EQ(Note(store, IdA).text, "");
	EXPECT_EQ(Note(store, IdB).number, 0u);
	EXPECT_NE(store.GetTimeStamp(), before);
	EXPECT_EQ(store.GetTimeStamp().GetYear(), 2031u);
}

TEST_F(PackageStoreTest, DamagedTextAnswersFalseAndLeavesDefaults)
{
	// In the second case the first package is complete, with "half" and 3, yet it must end up
	// empty and 0 as well: a failure further on also discards what was already read.
	const char* damaged[] = {
		"<b><text>half",                                  // cut inside an element
		"<b><text>half</text><number>3</number></b><a>",  // cut after a whole package
		"<b><text>x</txt></b>",                           // end tag that does not match
		"<b><text>a & b</text></b>",                      // ampersand without semicolon
		"<b><text attr=1>x</text></b>",                   // malformed attribute
		"<b></b></b>",                                    // stray end tag
	};
	for (const char* text : damaged) {
		// Refilled on each pass, because the previous failed load left defaults, and a load that
		// did nothing would then pass the checks.
		Note(store, IdA).text = "kept?";
		Note(store, IdB).number = 99;
		EXPECT_FALSE(store.Load(Block(text), false)) << text;
		EXPECT_EQ(Note(store, IdA).text, "") << text;
		EXPECT_EQ(Note(store, IdA).number, 0u) << text;
		EXPECT_EQ(Note(store, IdB).text, "") << text;
		EXPECT_EQ(Note(store, IdB).number, 0u) << text;
	}
}

TEST_F(PackageStoreTest, FilterHidesAPackageButSavingIgnoresIt)
{
	store.SetFilter(new Refuse(IdA));
	EXPECT_EQ(store.Find(IdA, true), nullptr);
	EXPECT_NE(store.Find(IdA, false), nullptr);
	EXPECT_NE(store.Find(IdB, true), nullptr);

	EXPECT_EQ(store.GetCount(), 2u);
	// Indexes follow id order and still count refused packages: 0 is 'AAAA', present but refused,
	// 1 is 'BBBB', and 2 is past the end. The caller owns what comes back.
	std::unique_ptr<morvanix::Shipping> refused(store.GetChild(0, false));
	std::unique_ptr<morvanix::Shipping> accepted(store.GetChild(1, false));
	std::unique_ptr<morvanix::Shipping> outside(store.GetChild(2, false));
	EXPECT_EQ(refused, nullptr);
	EXPECT_NE(accepted, nullptr);
	EXPECT_EQ(outside, nullptr);
	// "b" is the tag of 'AAAA', so the lookup by tag obeys the filter too.
	std::unique_ptr<morvanix::Shipping> byTag(store.CreateChild("b", ""));
	EXPECT_EQ(byTag, nullptr);

	EXPECT_FALSE(store.IsPackageActive(IdA));
	EXPECT_TRUE(store.IsPackageActive(IdB));

	MemoryBlock saved;
	ASSERT_TRUE(store.Save(saved));
	EXPECT_NE(Text(saved).find("<b>"), std::string::npos);

	// Loading through the filter leaves the refused package at its defaults.
	ASSERT_TRUE(store.Load(saved, false));
	EXPECT_EQ(Note(store, IdA).text, "");
	EXPECT_EQ(Note(store, IdB).text, "first");

	// Written as a document, the store holds only what the filter accepts.
	std::string document;
	{
		morvanix::String out;
		morvanix::DataBufferOut buffer(out);
		morvanix::XMLWriter writer(&buffer);
		ASSERT_TRUE(writer.Write(&store, true, true, true, true));
		// Copied while out is still alive, since the text belongs to it and it ends with this
		// scope.
		document = out.CStr();
	}
	EXPECT_EQ(document, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<frameworkPreferenceStore>\n"
						"\t<a>\n\t\t<text>first</text>\n\t\t<number>7</number>\n\t</a>\n"
						"</frameworkPreferenceStore>\n");
}

TEST_F(PackageStoreTest, ActivityQueries)
{
	EXPECT_TRUE(store.HasActivePackages());
	Note(store, IdA).active = false;
	EXPECT_FALSE(store.IsPackageActive(IdA));
	EXPECT_FALSE(store.IsPackageActive(FourCharCode("NONE")));
	// 'AAAA' is inactive and 'BBBB' is now refused, so no package is both active and accepted.
	// Removing the filter below makes 'BBBB' count again.
	store.SetFilter(new Refuse(IdB));
	EXPECT_FALSE(store.HasActivePackages());
	store.SetFilter(nullptr);
	EXPECT_TRUE(store.HasActivePackages());
}

TEST_F(PackageStoreTest, CopyIsStampedNowWithClonedPackagesAndNoFilter)
{
	store.SetFilter(new Refuse(IdA));
	zelwin::FakeClock::SetUtc(2040, 1, 2, 3, 4, 5);
	PackageStore copy(store);
	zelwin::FakeClock::Release();
	EXPECT_EQ(copy.GetTimeStamp().GetYear(), 2040u);
	EXPECT_EQ(copy.GetFilter(), nullptr);
	EXPECT_STREQ(copy.GetTag(), PackageStore::FrameworkTag);
	// Asking through the filter finds 'AAAA', which the source store refuses, so the copy did not
	// inherit the filter.
	ASSERT_NE(copy.Find(IdA, true), nullptr);
	EXPECT_NE(copy.Find(IdA, false), store.Find(IdA, false));
	EXPECT_EQ(Note(copy, IdA).text, "x<y & z");

	std::unique_ptr<PackageStore> clone(store.Clone());
	// Keeps the same ids but with reset values: the number of 'BBBB' is 0 here and 7 in the full
	// clone.
	std::unique_ptr<PackageStore> empty(store.CloneEmpty());
	EXPECT_EQ(Note(*clone, IdB).number, 7u);
	EXPECT_EQ(Note(*empty, IdB).number, 0u);
	EXPECT_EQ(empty->GetIds(), (std::vector<UInt32>{IdA, IdB}));
}

TEST_F(PackageStoreTest, AddClonesRegisterTakesDetachHandsBack)
{
	// Lives on the stack, so the store must hold a clone of it and never its address. It replaces
	// the 'AAAA' already registered.
	NotePackage outside(IdA, "b", "added", 1);
	store.Add(outside, false);
	EXPECT_NE(store.Find(IdA, false), &outside);
	EXPECT_EQ(Note(store, IdA).text, "added");

	// The package already stored, added again, stays as it is.
	Package* held = store.Find(IdA, false);
	// The argument is the store's own object. The same pointer afterwards shows it was neither
	// replaced nor freed while being added.
	store.Add(*held, false);
	EXPECT_EQ(store.Find(IdA, false), held);

	store.Register(nullptr, false);
	EXPECT_EQ(store.GetIds().size(), 2u);

	// Detaching passes ownership to the caller, hence the unique_ptr. A second detach of the same
	// id finds nothing and answers null.
	std::unique_ptr<Package> detached(store.Detach(IdA));
	ASSERT_NE(detached, nullptr);
	EXPECT_EQ(store.Find(IdA, false), nullptr);
	EXPECT_EQ(store.Detach(IdA), nullptr);
}

TEST_F(PackageStoreTest, MergeAddsMissingAndMergesPresent)
{
	PackageStore incoming;
	// The held 7 and the incoming 5 give 12, whereas a replacement would read 5. 'CCCC' is missing
	// from the store, so it is added as a clone and incoming keeps its own.
	incoming.Register(new NotePackage(IdB, "a", "", 5), false);
	incoming.Register(new NotePackage(FourCharCode("CCCC"), "c", "new", 1), false);
	store.Merge(incoming);
	EXPECT_EQ(Note(store, IdB).merges, 1);
	EXPECT_EQ(Note(store, IdB).number, 12u);
	ASSERT_NE(store.Find(FourCharCode("CCCC"), false), nullptr);
	EXPECT_NE(store.Find(FourCharCode("CCCC"), false), incoming.Find(FourCharCode("CCCC"), false));
	EXPECT_EQ(Note(store, IdA).merges, 0);
}

TEST_F(PackageStoreTest, FilteredCopyKeepsExportCopiesOfActiveAcceptedPackages)
{
	// Each package but 'BBBB' fails one condition: 'AAAA' is refused by the filter, 'CCCC' is
	// inactive and 'DDDD' is not exportable.
	store.Register(new NotePackage(FourCharCode("CCCC"), "c"), false);
	store.Register(new NotePackage(FourCharCode("DDDD"), "d"), false);
	Note(store, FourCharCode("CCCC")).active = false;
	Note(store, FourCharCode("DDDD")).exportable = false;
	store.SetFilter(new Refuse(IdA));
	std::unique_ptr<PackageStore> copy(store.FilteredCopy());
	EXPECT_EQ(copy->GetIds(), (std::vector<UInt32>{IdB}));
}

// Counts the package events of one id.
class PackageListener : public morvanix::Subscriber {
public:
	explicit PackageListener(UInt32 id) : id(id) {}
	void GetEventSpecs(morvanix::EventSpecList& specs) const override { specs.push_back({id, 0}); }
	bool Dispatch(morvanix::Event& event) override
	{
		++heard;
		return event.GetArgument() == nullptr;
	}
	UInt32 id;
	int heard = 0;
};

class TestAddon : public morvanix::Addon {
public:
	morvanix::ProductDescription GetProduct() const override { return {morvanix::String("Test")}; }
	morvanix::String GetVersionText() const override { return morvanix::String("1.0"); }
	UInt32 QueryWord(UInt32) const override { return 0; }
};

TEST_F(PackageStoreTest, PackageEventsGoToTheAddonAndAreNothingWithoutIt)
{
	// Declared outside the add-on's scope so that they outlive the add-on they are subscribed to,
	// and their counts can still be read after it is gone.
	PackageListener listenA(IdA), listenB(IdB);
	{
		TestAddon addon;
		addon.Subscribe(&listenA);
		addon.Subscribe(&listenB);

		store.Add(NotePackage(IdA, "b"), true);  // no add-on global yet
		EXPECT_EQ(listenA.heard, 0);

		morvanix::Addon::SetGlobal(&addon);
		store.Add(NotePackage(IdA, "b"), true);
		store.Register(new NotePackage(IdB, "a"), true);
		EXPECT_EQ(listenA.heard, 1);
		EXPECT_EQ(listenB.heard, 1);

		MemoryBlock saved;
		// Saving tells nobody. The two loads tell each package once, so both counts go from 1 to
		// 3.
		store.Save(saved);
		store.Load(saved, true);
		store.Load(Block("<b>"), true);  // a failed load still tells
		EXPECT_EQ(listenA.heard, 3);
		EXPECT_EQ(listenB.heard, 3);
		// The global must be cleared before the add-on is destroyed at the end of this scope, or
		// NotifyAll below would reach a dead object.
		morvanix::Addon::SetGlobal(nullptr);
	}
	store.NotifyAll();
	EXPECT_EQ(listenA.heard, 3);
}

}  // namespace

}  // namespace package_store_test
}  // namespace
