/*
 * Checks how an element keeps its IFC data in step with the host: the list is read at first need,
 * searched in memory, and changed only where the host accepts the change. Tests seed the host's
 * store, act through an IFCElement and then compare the element's list with the stored records,
 * often counting host calls as well. AddProperty takes ownership on success and leaves the
 * property with the caller on failure, which decides whether a test passes a bare new or keeps a
 * unique_ptr. An injected host failure stays in force until it is cleared.
 */
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "framework/core/settings/StringSetting.h"
#include "platform/api/HostApi.h"
#include "tests/elements/IFCFixture.h"

namespace elementstest {
namespace {
namespace ifc_memo_test {

using namespace morvanix;

class IFCMemoTest : public IFCTest {
protected:
	// Puts a property straight into the host's store, past any element. It has to run before the
	// element's first lookup, because the list is read from the host just once.
	void SeedProperty(const char* setName, const char* name, const char* text)
	{
		sim::HostIFCProperty property;
		std::strcpy(property.record.setName, setName);
		std::strcpy(property.record.name, name);
		property.record.valueKind = IFCSingleValueKind;
		property.record.singleValue = sim::HostIFCProperty::Value("IfcLabel", text);
		Seeded().properties.push_back(property);
	}

	// The caller owns the result until AddProperty accepts it, so a test that expects a refusal
	// wraps it in a unique_ptr.
	IFCSingleValue* Label(const char* setName, const char* name, const char* text)
	{
		// This setting dies when the function returns, so the property has to keep its own copy of
		// the value.
		const StringSetting value{String(text)};
		return new IFCSingleValue(String(name), String(setName), String("IfcLabel"), String(), &value);
	}

	static std::string TextOf(const IFCProperty* property)
	{
		// The cast also passes a null property through as null, so a failed lookup, another kind
		// or a missing value gives "-" and a readable test failure instead of a crash.
		const IFCSingleValue* single = dynamic_cast<const IFCSingleValue*>(property);
		String text;
		return single != nullptr && single->GetValue() != nullptr ? single->GetValue()->GetText(text).CStr() : "-";
	}
};

TEST_F(IFCMemoTest, ReadsEveryKindOnceAndFindsByName)
{
	SeedProperty("Pset_WallCommon", "FireRating", "REI60");
	SeedProperty("Pset_Acoustic", "FireRating", "none");
	Seeded().attributes.push_back(sim::HostIFC::Attribute("GlobalId", "IfcGloballyUniqueId", "3cUkl32yn9qRSPvBJVyWYp"));
	IFCClassificationReferenceRecord reference{};
	std::strcpy(reference.name, "Walls");
	Seeded().references.push_back(reference);

	IFCElement element(guid_);
	// The earlier property in the host's order wins, not the first by set name: Pset_Acoustic
	// would sort ahead of Pset_WallCommon.
	EXPECT_EQ(TextOf(element.FindProperty(String("FireRating"), String())), "REI60") << "any set";
	EXPECT_EQ(TextOf(element.FindProperty(String("FireRating"), String("Pset_Acoustic"))), "none");
	// A named set is binding: there is no falling back to the same property name in another set.
	EXPECT_EQ(element.FindProperty(String("FireRating"), String("Pset_Other")), nullptr);
	EXPECT_NE(element.FindClassificationReference(String("Walls")), nullptr);
	String id;
	EXPECT_STREQ(element.GetGlobalId(id).CStr(), "3cUkl32yn9qRSPvBJVyWYp");
	// Five lookups have led to a single read, and the three arrays fetched for properties,
	// attributes and references have each been released.
	EXPECT_EQ(Calls("GetIFCProperties"), 1);
	EXPECT_EQ(Calls("ReleaseIFCArray"), 3);
	ASSERT_EQ(element.GetAttributeIndex()->at(String()).size(), 1u);
	EXPECT_EQ(element.GetPropertyIndex()->at(String("Pset_WallCommon")).size(), 1u);
}

TEST_F(IFCMemoTest, AFailedPropertyReadStillReadsAttributes)
{
	SeedProperty("Set", "P", "x");
	host_.FailEntry("GetIFCProperties", HostErrMissing);
	IFCElement element(guid_);
	String id;
	EXPECT_STREQ(element.GetGlobalId(id).CStr(), "") << "no GlobalId";
	Seeded().attributes.push_back(sim::HostIFC::Attribute("GlobalId", "IfcLabel", "G"));
	IFCElement second(guid_);
	// The failure still applies to this element's own read, so P stays unseen although the host
	// holds it, while the attribute seeded since then is found.
	EXPECT_EQ(second.FindProperty(String("P"), String()), nullptr);
	EXPECT_STREQ(second.GetGlobalId(id).CStr(), "G");
}

TEST_F(IFCMemoTest, AddingReplacesAtTheEndAndWritesThrough)
{
	SeedProperty("Set", "A", "1");
	SeedProperty("Set", "B", "2");
	IFCElement element(guid_);
	ASSERT_NE(element.FindProperty(String("A"), String("Set")), nullptr);
	// Building the index before the change lets the checks below show that an existing index is
	// brought up to date.
	element.GetPropertyIndex();
	ASSERT_TRUE(element.AddProperty(Label("Set", "A", "changed")));
	// The reference is used across the later adds, so they must change this list object and not
	// put another in its place.
	const IFCDataList& list = *element.GetList();
	ASSERT_EQ(list.GetCount(), 2u);
	EXPECT_EQ(list.GetFirst()->GetName(), "B");
	EXPECT_EQ(TextOf(element.FindProperty(String("A"), String("Set"))), "changed");
	EXPECT_EQ(element.GetPropertyIndex()->at(String("Set")), (std::vector<String>{String("B"), String("A")}));
	// List and host order may differ: the list now holds B, A, while the host has replaced A in
	// place, still at index 0.
	ASSERT_EQ(Seeded().properties.size(), 2u);
	EXPECT_STREQ(Seeded().properties[0].record.singleValue.textValue, "changed");

	// The property found in the list, added again, moves to the end and stays alive.
	IFCProperty* found = element.FindProperty(String("B"), String("Set"));
	// The property added and the entry it replaces are the same object here, so freeing the old
	// entry would leave a dangling pointer in the list. The order goes from B, A to A, B.
	ASSERT_TRUE(element.AddProperty(found));
	ASSERT_EQ(list.GetCount(), 2u);
	EXPECT_EQ(list.GetFirst()->GetName(), "A");
	EXPECT_EQ(TextOf(element.FindProperty(String("B"), String("Set"))), "2");
	EXPECT_EQ(element.GetPropertyIndex()->at(String("Set")), (std::vector<String>{String("A"), String("B")}));

	// What cannot be written stays with the caller.
	std::unique_ptr<IFCSingleValue> nameless(Label("Set", "", "x"));
	EXPECT_FALSE(element.AddProperty(nameless.get()));
	EXPECT_EQ(element.GetLastError(), Element::NotWritableError);
	EXPECT_EQ(list.GetCount(), 2u);
}

TEST_F(IFCMemoTest, RemovingASetRemovesEachPropertyFromListAndHost)
{
	SeedProperty("Three", "A", "1");
	// K sits between members of the set, so the removal has to pass over an entry that stays while
	// the list shrinks around it.
	SeedProperty("Keep", "K", "k");
	SeedProperty("Three", "B", "2");
	SeedProperty("Three", "C", "3");
	IFCElement element(guid_);
	EXPECT_TRUE(element.RemovePropertySet(String("Three")));
	EXPECT_EQ(element.GetLastError(), NoError);
	// The host is asked once for each property of the set: A, B and C.
	EXPECT_EQ(Calls("RemoveIFCProperty"), 3);
	EXPECT_EQ(element.GetPropertyIndex()->count(String("Three")), 0u);
	ASSERT_EQ(element.GetList()->GetCount(), 1u);
	ASSERT_EQ(Seeded().properties.size(), 1u);
	EXPECT_STREQ(Seeded().properties[0].record.name, "K");

	// What the list does not hold is refused unasked.
	EXPECT_FALSE(element.RemoveProperty(String("Absent"), String("Keep")));
	EXPECT_EQ(element.GetLastError(), Element::NoSuchPropertyError);
	// The next refusal gives the same error, so the old one is reset first; otherwise the check
	// would pass on the leftover.
	element.ReportResult(NoError);
	EXPECT_FALSE(element.RemovePropertySet(String("Absent")));
	EXPECT_EQ(element.GetLastError(), Element::NoSuchPropertyError);
	// The count is still 3, so both refusals were decided from the list alone.
	EXPECT_EQ(Calls("RemoveIFCProperty"), 3);
	EXPECT_TRUE(element.RemoveProperty(String("K"), String()));
	EXPECT_TRUE(Seeded().properties.empty());
}

TEST_F(IFCMemoTest, AChangeTheHostRefusesLeavesListAndHostAlikeAndSaysWhy)
{
	SeedProperty("Set", "A", "1");
	SeedProperty("Set", "B", "2");
	SeedProperty("Set", "C", "3");
	IFCElement element(guid_);
	// The list has to be read now, while the host holds all three properties, because one is later
	// taken from the host without the element's knowledge.
	ASSERT_NE(element.FindProperty(String("A"), String()), nullptr);

	// A replacement the host refuses: the list keeps the old entry, the caller the new one.
	host_.FailEntry("SetIFCProperty", HostErrBadParameters);
	std::unique_ptr<IFCSingleValue> refused(Label("Set", "A", "changed"));
	EXPECT_FALSE(element.AddProperty(refused.get()));
	host_.ClearFailures();
	EXPECT_EQ(element.GetLastError(), HostErrBadParameters);
	EXPECT_EQ(TextOf(element.FindProperty(String("A"), String("Set"))), "1");
	EXPECT_STREQ(Seeded().properties[0].record.singleValue.textValue, "1");

	// A removal the host refuses: both keep the property.
	host_.FailEntry("RemoveIFCProperty", HostErrBadParameters);
	EXPECT_FALSE(element.RemoveProperty(String("A"), String("Set")));
	// Without this the set removal below would fail for all its properties with this error,
	// instead of for B alone.
	host_.ClearFailures();
	EXPECT_EQ(element.GetLastError(), HostErrBadParameters);
	EXPECT_NE(element.FindProperty(String("A"), String("Set")), nullptr);
	EXPECT_EQ(Seeded().properties.size(), 3u);

	// A set one of whose properties the host no longer holds: the others go all the same, and the
	// answer is false with the host's reason.
	Seeded().properties.erase(Seeded().properties.begin() + 1);
	EXPECT_FALSE(element.RemovePropertySet(String("Set")));
	// C, which comes after B, is removed successfully, and that success must not wipe out the
	// error kept from B.
	EXPECT_EQ(element.GetLastError(), HostErrMissing);
	EXPECT_TRUE(Seeded().properties.empty());
	EXPECT_EQ(element.FindProperty(String("A"), String()), nullptr);
	EXPECT_EQ(element.FindProperty(String("C"), String()), nullptr);
	EXPECT_NE(element.FindProperty(String("B"), String()), nullptr) << "the list lets go only what the host did";

	// A wrapper that names no element is refused unasked.
	IFCElement nameless{GS::Guid()};
	std::unique_ptr<IFCSingleValue> kept(Label("Set", "A", "x"));
	// Earlier steps have already logged such calls; after emptying the log, the sum below counts
	// only those of the wrapper without an element.
	host_.ClearCallLog();
	EXPECT_FALSE(nameless.AddProperty(kept.get()));
	EXPECT_EQ(nameless.GetLastError(), Element::NoElementError);
	EXPECT_FALSE(nameless.RemoveProperty(String("A"), String()));
	EXPECT_EQ(nameless.GetLastError(), Element::NoElementError);
	EXPECT_EQ(Calls("SetIFCProperty") + Calls("RemoveIFCProperty"), 0);
	// What no host record carries, likewise.
	std::unique_ptr<IFCSingleValue> unnamed(Label("Set", "", "x"));
	EXPECT_FALSE(element.AddProperty(unnamed.get()));
	EXPECT_EQ(element.GetLastError(), Element::NotWritableError);
	EXPECT_FALSE(element.AddProperty(nullptr));
	EXPECT_EQ(element.GetLastError(), Element::NotWritableError);
}

TEST_F(IFCMemoTest, CopiesKeepTheListOrReadAgain)
{
	SeedProperty("Set", "A", "1");
	IFCElement unread(guid_);
	IFCElement unreadCopy(unread);
	EXPECT_NE(unreadCopy.FindProperty(String("A"), String()), nullptr);
	// Copying an unread element reads nothing. The one call is the copy's own, made by its first
	// lookup.
	EXPECT_EQ(Calls("GetIFCProperties"), 1);

	IFCElement read(guid_);
	read.FindProperty(String("A"), String());
	IFCElement readCopy(read);
	ASSERT_NE(readCopy.GetList(), nullptr);
	// The addresses must differ: a copy holds clones of the properties, not pointers shared with
	// the original.
	EXPECT_NE(readCopy.FindProperty(String("A"), String()), read.FindProperty(String("A"), String()));
	// One read was made by unreadCopy and one by read; readCopy took its list over and added none.
	EXPECT_EQ(Calls("GetIFCProperties"), 2);
	// Cloning through the base type must still give an IFCDataList, not a plain list.
	std::unique_ptr<List<IFCData>> cloned(read.GetList()->Clone());
	ASSERT_NE(dynamic_cast<IFCDataList*>(cloned.get()), nullptr);
	EXPECT_EQ(cloned->GetCount(), 1u);
}

TEST_F(IFCMemoTest, PropertyKindsRoundTripThroughTheHost)
{
	IFCElement writer(guid_);
	const StringSetting single{String("one")};
	ASSERT_TRUE(writer.AddProperty(
		new IFCSingleValue(String("S"), String("Set"), String("IfcLabel"), String("d"), &single)));
	auto* list = new IFCListValue(String("L"), String("Set"), String("IfcLabel"), String());
	list->AddValue(StringSetting(String("x")));
	list->AddValue(StringSetting(String("y")));
	// From here the writer's list owns the object, so the test must not delete it.
	ASSERT_TRUE(writer.AddProperty(list));
	auto* bounds = new IFCBoundedValue(String("R"), String("Set"), String("IfcReal"), String());
	bounds->GetUpper()->SetReal(4.0);
	ASSERT_TRUE(writer.AddProperty(bounds));
	auto* choice = new IFCEnumeratedValue(String("E"), String("Set"), String("IfcLabel"), String());
	choice->AddValue(StringSetting(String("C")), false);
	choice->AddValue(StringSetting(String("A")), false);
	choice->AddValue(StringSetting(String("B")), true);
	ASSERT_TRUE(writer.AddProperty(choice));
	auto* table = new IFCTableValue(String("T"), String("Set"), String("IfcLabel"), String("IfcLabel"), String());
	table->SetEntry(StringSetting(String("T1")), StringSetting(String("a")));
	ASSERT_TRUE(writer.AddProperty(table));

	// A second element starts without a list, so whatever it finds has come back through the
	// host's records and not from the writer's objects.
	IFCElement reader(guid_);
	ASSERT_NE(reader.FindProperty(String("S"), String()), nullptr);
	EXPECT_EQ(TextOf(reader.FindProperty(String("S"), String())), "one");
	EXPECT_EQ(reader.FindProperty(String("S"), String())->GetDescription(), "d");
	const auto* readList = dynamic_cast<IFCListValue*>(reader.FindProperty(String("L"), String()));
	ASSERT_NE(readList, nullptr);
	ASSERT_EQ(readList->GetValues().GetCount(), 2u);
	String text;
	EXPECT_STREQ(readList->GetValues()[1]->GetText(text).CStr(), "y");
	const auto* readBounds = dynamic_cast<IFCBoundedValue*>(reader.FindProperty(String("R"), String()));
	ASSERT_NE(readBounds, nullptr);
	double upper = 0;
	EXPECT_DOUBLE_EQ(readBounds->GetUpper()->GetReal(upper), 4.0);
	const auto* readChoice = dynamic_cast<IFCEnumeratedValue*>(reader.FindProperty(String("E"), String()));
	ASSERT_NE(readChoice, nullptr);
	ASSERT_EQ(readChoice->GetValues().size(), 3u);
	std::string order;
	// Joins the values in stored order and marks the selected one with a star. C, A and the
	// selected B were added in that order, so the sorted result reads AB*C.
	for (const auto& entry : readChoice->GetValues())
		order += std::string(entry.first->GetText(text).CStr()) + (entry.second ? "*" : "");
	EXPECT_EQ(order, "AB*C");
	const auto* readTable = dynamic_cast<IFCTableValue*>(reader.FindProperty(String("T"), String()));
	ASSERT_NE(readTable, nullptr);
	// The key is a new setting, so the entry is matched by content and not by address.
	const Setting* defined = readTable->Find(StringSetting(String("T1")));
	ASSERT_NE(defined, nullptr);
	EXPECT_STREQ(defined->GetText(text).CStr(), "a");
}

TEST_F(IFCMemoTest, ArraysAreReadWithinTheirHandles)
{
	IFCAttributeRecord attribute = sim::HostIFC::Attribute("GlobalId", "IfcLabel", "G");
	GSHandle array = nullptr;
	ASSERT_EQ(BMPtrToHandle(reinterpret_cast<GSConstPtr>(&attribute), &array, sizeof attribute), NoError);
	IFCDataList list;
	// The handle has room for one record while five are claimed. The one is still added, and false
	// reports that the count did not fit.
	EXPECT_FALSE(list.AddAttributes(array, 5)) << "a count beyond the handle";
	EXPECT_EQ(list.GetCount(), 1u);
	EXPECT_TRUE(list.AddAttributes(nullptr, 0));
	// AddAttributes does not free the handle it reads; that stays with the caller.
	BMKillHandle(&array);
}

TEST_F(IFCMemoTest, NoOwnerMeansNoHostCall)
{
	// Loose has no element base, so the memo finds no owner whose GUID it could pass to the host.
	struct Loose : IFCMemo {
	} loose;
	EXPECT_EQ(loose.FindProperty(String("A"), String()), nullptr);
	EXPECT_FALSE(loose.AddProperty(nullptr));
	EXPECT_EQ(Calls("GetIFCProperties"), 0);

	// Here there is an owner, but its null GUID names no element, so the lookup must end before
	// the host is asked.
	IFCElement nullGuid{GS::Guid()};
	EXPECT_EQ(nullGuid.FindAttribute(String("GlobalId")), nullptr);
	EXPECT_EQ(Calls("GetIFCAttributes"), 0);
}

}  // namespace ifc_memo_test
}  // namespace
}  // namespace elementstest
