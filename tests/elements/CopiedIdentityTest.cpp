// Copies of the wrappers of every-type.zrp, each element found cold: a copy names the element it
// was made from until it is stored as new, so a store that is not "as new" changes that element
// and makes none; stored as new, a copy is an element of its own, also for what the host keeps per
// element (IFC data, 3D form, a wall's connections): it reads the new element's, never its
// original's.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/settings/StringSetting.h"
#include "framework/elements/drafting/Dimension.h"
#include "framework/elements/ifc/IFCMemo.h"
#include "framework/elements/ifc/IFCProperty.h"
#include "framework/elements/structure/Wall.h"
#include "framework/library/model3d/Element3D.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/elements/Element.h"
#include "sim/host/HostElementChanges.h"
#include "sim/host/HostIFC.h"
#include "tests/elements/DemoProject.h"
#include "tests/elements/EveryTypeProject.h"

namespace {
namespace copied_identity_test {

using morvanix::Element;
using morvanix::ElementRove;
using morvanix::IFCMemo;
using morvanix::String;

GS::Guid GuidOf(const ElementHeadRecord& head)
{
	GS::Guid guid;
	std::memcpy(static_cast<void*>(&guid), head.guid, sizeof guid);
	return guid;
}

class CopiedIdentityTest : public elementtest::EveryTypeProject {
protected:
	std::unique_ptr<Element> Find(const GS::Guid& guid)
	{
		return std::unique_ptr<Element>(Plan()->FindElement(ElementRove(guid, Plan())));
	}
	std::size_t HostCount()
	{
		std::size_t count = 0;
		for (const auto& database : Elements().byDatabase)
			for (const auto& row : database.second.byType)
				for (const auto& element : row)
					count += element != nullptr ? 1 : 0;
		return count;
	}
	// The texts of the host's properties of the element: "set/name=value" each, in order.
	std::vector<std::string> HostProperties(const GS::Guid& guid)
	{
		std::vector<std::string> texts;
		if (const sim::HostIFCData* data = host_.Store().IFC().Find(guid)) {
			for (const sim::HostIFCProperty& property : data->properties)
				texts.push_back(std::string(property.record.setName) + "/" + property.record.name + "=" +
								property.record.singleValue.textValue);
		}
		return texts;
	}
	static morvanix::IFCSingleValue* Tag(const char* name, const char* text)
	{
		const morvanix::StringSetting value{String(text)};
		return new morvanix::IFCSingleValue(String(name), String("Pset_EveryType"), String("IfcLabel"), String(), &value);
	}
};

TEST_F(CopiedIdentityTest, EveryWrappersCopyStoredNotAsNewChangesItsOwnElementAndMakesNone)
{
	std::vector<GS::Guid> guids;
	for (const auto& row : Elements().byDatabase[PlanDatabase].byType)
		for (const auto& element : row)
			if (element != nullptr)
				guids.push_back(GuidOf(element->record.head));
	ASSERT_GT(guids.size(), 30u);
	std::vector<Int32> refused;
	for (const GS::Guid& guid : guids) {
		std::unique_ptr<Element> found = Find(guid);
		ASSERT_NE(found, nullptr);
		const Int32 type = found->GetHostRecord().head.typeID;
		SCOPED_TRACE("type " + std::to_string(type));
		std::unique_ptr<Element> copy(found->Clone());
		EXPECT_TRUE(copy->GetRove().GetGuid() == guid);
		EXPECT_EQ(copy->GetRove().GetIndex(), found->GetRove().GetIndex());
		EXPECT_EQ(std::memcmp(&copy->GetHostRecord().head, &found->GetHostRecord().head, sizeof(ElementHeadRecord)), 0);
		const Int16 layer = copy->GetHostRecord().head.layer == 1 ? 2 : 1;
		copy->GetHostRecord().head.layer = layer;
		const UInt32 created = host_.Store().Services().createdElements;
		const std::size_t count = HostCount();
		const bool stored = Plan()->StoreElement(*copy, false);
		EXPECT_EQ(host_.Store().Services().createdElements, created);
		EXPECT_EQ(HostCount(), count);
		if (!stored) {
			refused.push_back(type);
			continue;
		}
		EXPECT_TRUE(copy->GetRove().GetGuid() == guid);
		EXPECT_EQ(Elements().Find(PlanDatabase, guid)->record.head.layer, layer);
	}
	// Only the dimension, whose memo no part writes, is refused, as its original is.
	EXPECT_EQ(refused, std::vector<Int32>{morvanix::LinearDimension::TypeID});
}

TEST_F(CopiedIdentityTest, ACopyStoredAsNewReadsAndWritesItsOwnIFCData)
{
	const char* const names[] = {"wall1",  "column1",		"beam1",  "slab1",	 "roof1", "polyroof1", "freeform1",
								 "zone1",  "curtainwall1", "object1", "lamp1", "window1", "door1",	   "skylight1"};
	for (const char* name : names) {
		for (bool readFirst : {true, false}) {
			SCOPED_TRACE(std::string(name) + (readFirst ? ", read before the copy" : ", never read"));
			const GS::Guid original = sim::NameGuid(name);
			const std::vector<std::string> held = HostProperties(original);
			ASSERT_FALSE(held.empty());
			std::unique_ptr<Element> found = Find(original);
			ASSERT_NE(found, nullptr);
			if (readFirst) {
				ASSERT_NE(dynamic_cast<IFCMemo&>(*found).FindProperty(String("Tag"), String()), nullptr);
			}
			std::unique_ptr<Element> copy(found->Clone());
			IFCMemo& copied = dynamic_cast<IFCMemo&>(*copy);
			// Until stored as new the copy is its original, IFC data too.
			if (readFirst) {
				EXPECT_NE(copied.FindProperty(String("Tag"), String()), nullptr);
			}
			ASSERT_TRUE(Plan()->StoreElement(*copy, true));
			const GS::Guid made = copy->GetGuid();
			ASSERT_FALSE(made == original);

			// The new element holds no IFC data of the original's, and the copy reads none.
			EXPECT_TRUE(HostProperties(made).empty());
			EXPECT_EQ(copied.FindProperty(String("Tag"), String()), nullptr);
			EXPECT_TRUE(copied.GetPropertyIndex()->empty());
			String id;
			EXPECT_STREQ(copied.GetGlobalId(id).CStr(), "");
			// A removal of what the new element does not hold is refused, and the original keeps it.
			EXPECT_FALSE(copied.RemoveProperty(String("Tag"), String()));
			EXPECT_EQ(copy->GetLastError(), Element::NoSuchPropertyError);
			// What it writes is the new element's.
			ASSERT_TRUE(copied.AddProperty(Tag("Copy", "mine")));
			EXPECT_EQ(HostProperties(made), std::vector<std::string>{"Pset_EveryType/Copy=mine"});
			EXPECT_EQ(HostProperties(original), held);
			std::unique_ptr<Element> fresh = Find(made);
			ASSERT_NE(fresh, nullptr);
			EXPECT_NE(dynamic_cast<IFCMemo&>(*fresh).FindProperty(String("Copy"), String()), nullptr);
			EXPECT_EQ(dynamic_cast<IFCMemo&>(*fresh).FindProperty(String("Tag"), String()), nullptr);
			// The original reads its own, as before.
			IFCMemo& own = dynamic_cast<IFCMemo&>(*found);
			EXPECT_NE(own.FindProperty(String("Tag"), String()), nullptr);
			EXPECT_EQ(own.FindProperty(String("Copy"), String()), nullptr);
		}
	}
}

TEST_F(CopiedIdentityTest, WhatACopyFoundBeforeItWasStoredAsNewStaysAlive)
{
	std::unique_ptr<Element> found = Find(sim::NameGuid("wall1"));
	ASSERT_NE(found, nullptr);
	std::unique_ptr<Element> copy(found->Clone());
	IFCMemo& copied = dynamic_cast<IFCMemo&>(*copy);
	morvanix::IFCProperty* tag = copied.FindProperty(String("Tag"), String());
	ASSERT_NE(tag, nullptr);
	ASSERT_TRUE(Plan()->StoreElement(*copy, true));
	// Added to the new element, the original's property becomes the copy's own.
	EXPECT_EQ(tag->GetName(), "Tag");
	ASSERT_TRUE(copied.AddProperty(tag));
	EXPECT_EQ(copied.FindProperty(String("Tag"), String()), tag);
	EXPECT_EQ(HostProperties(copy->GetGuid()), std::vector<std::string>{"Pset_EveryType/Tag=wall1"});
	EXPECT_EQ(HostProperties(sim::NameGuid("wall1")).size(), 2u);
}

TEST_F(CopiedIdentityTest, ACopyStoredAsNewHasNoneOfItsOriginals3DForm)
{
	const GS::Guid original = sim::NameGuid("freeform1");
	std::unique_ptr<Element> found = Find(original);
	ASSERT_NE(found, nullptr);
	ASSERT_NE(found->GetElement3D(), nullptr);
	std::unique_ptr<Element> copy(found->Clone());
	ASSERT_NE(copy->GetElement3D(), nullptr) << "a copy shares its original's form until stored as new";
	ASSERT_TRUE(Plan()->StoreElement(*copy, true));
	const boost::shared_ptr<morvanix::Element3D> form = copy->GetElement3D();
	if (form != nullptr) {
		EXPECT_TRUE(form->GetRove().GetGuid() == copy->GetGuid());
	}
	ASSERT_NE(found->GetElement3D(), nullptr);
	EXPECT_TRUE(found->GetElement3D()->GetRove().GetGuid() == original);
}

// A wall joined to another on demo.zrp.
class StoredAsNewTest : public elementtest::DemoProject {
};

TEST_F(StoredAsNewTest, AWallStoredAsNewReadsTheConnectionsOfTheNewWall)
{
	std::unique_ptr<Element> found(Plan()->FindElement(ElementRove(sim::NameGuid("w3"), Plan())));
	auto* wall = dynamic_cast<morvanix::Wall*>(found.get());
	ASSERT_NE(wall, nullptr);
	ASSERT_EQ(wall->GetRelationCount(), 1) << "w3 joins w1";
	ASSERT_TRUE(Plan()->StoreElement(*wall, true));
	const sim::HostElement* made = Elements().Find(PlanDatabase, wall->GetGuid());
	ASSERT_NE(made, nullptr);
	EXPECT_TRUE(made->joins.empty()) << "the new wall joins nothing";
	EXPECT_EQ(wall->GetRelationCount(), 0);
	std::unique_ptr<Element> original(Plan()->FindElement(ElementRove(sim::NameGuid("w3"), Plan())));
	EXPECT_EQ(dynamic_cast<morvanix::Wall&>(*original).GetRelationCount(), 1);
}

}  // namespace copied_identity_test
}  // namespace
