// A wrapper an add-on keeps while its element goes: deleted last of its type, the project saved and
// opened and a new text placed at its index; or another project opened over it. Every operation of
// the wrapper and of the drawing on it answers false, finds nothing, and the element that holds its
// index now is left as it was. A wrapper of that element does the same operations.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/memory/MemoryBlock.h"
#include "framework/elements/ElementFactories.h"
#include "framework/geometry/basics/CadPoint.h"
#include "framework/geometry/basics/Vector3.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/geometry/transforms/Transformation.h"
#include "framework/library/gdl/PrimitiveList.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/elements/ElemRefList.h"
#include "framework/model/elements/Element.h"
#include "framework/model/elements/ElementCollection.h"
#include "platform/api/DatabaseInfoRecord.h"
#include "platform/api/ElementRecords.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "sim/host/project/ProjectFile.h"
#include "tests/elements/HostSnapshot.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace kept_wrapper_test {

using morvanix::Drawing;
using morvanix::Element;
using morvanix::ElementRove;

const sim::HostDatabase plan{1, 0, 0};

// Texts without memo data: a text found cold stores back only once its memo is read.
const char* const ThreeTexts = "plan current window\n"
							   "  text @t1 x=1 y=1\n"
							   "  text @t2 x=2 y=2\n"
							   "  text @t3 x=3 y=3\n";
const char* const OtherProject = "plan current window\n"
								 "  text @o1 x=7 y=7\n"
								 "  text @o2 x=8 y=8\n";

// The one wrapper's link as a collection for the drawing's list operations.
class OneElement : public morvanix::ElementCollection {
public:
	explicit OneElement(const Element& element) { list.Append(new ElementRove(element.GetRove())); }
	morvanix::ElemRefList* NewRefList() const override { return list.Clone(); }
	UInt32 GetCount() const override { return list.GetCount(); }
	void UpdateFromHeads(GSConstHandle, Int32) override {}

	morvanix::ElemRefList list;
};

// One operation an add-on makes on a wrapper it holds: whether it was done.
struct Operation {
	const char* name;
	std::function<bool(Drawing& plan, Element& element)> run;
};

const std::vector<Operation>& Operations()
{
	static const std::vector<Operation> operations = {
		{"SetUserData",
		 [](Drawing&, Element& element) {
			 const morvanix::MemoryBlock block("kept", 4);
			 return element.SetUserData(block, false, false, 0);
		 }},
		{"RemoveUserData", [](Drawing&, Element& element) { return element.RemoveUserData(); }},
		{"GetUserData",
		 [](Drawing&, Element& element) {
			 std::unique_ptr<morvanix::MemoryBlock> block(element.GetUserData());
			 return block->Size() > 0;
		 }},
		{"SetObserved", [](Drawing&, Element& element) { return element.SetObserved(true); }},
		{"GetHostElement",
		 [](Drawing&, Element& element) {
			 ElementRecord record;
			 return element.GetHostElement(record, nullptr);
		 }},
		{"GetPrimitives",
		 [](Drawing&, Element& element) {
			 morvanix::PrimitiveList list;
			 return element.GetPrimitives(list, false);
		 }},
		{"GetBounds3D",
		 [](Drawing&, Element& element) { return std::unique_ptr<morvanix::Cube>(element.GetBounds3D()) != nullptr; }},
		{"FindElement",
		 [](Drawing& plan, Element& element) {
			 return std::unique_ptr<Element>(plan.FindElement(element.GetRove())) != nullptr;
		 }},
		{"RefreshRove",
		 [](Drawing& plan, Element& element) {
			 ElementRove link(element.GetRove());
			 return plan.RefreshRove(link, nullptr);
		 }},
		{"StoreElement", [](Drawing& plan, Element& element) { return plan.StoreElement(element, false); }},
		{"ChangeElement", [](Drawing& plan, Element& element) { return plan.ChangeElement(element, nullptr, nullptr); }},
		{"ChangeElementHeader",
		 [](Drawing& plan, Element& element) {
			 const GS::Guid group("6B6B0001-0000-4000-8000-000000000002");
			 return plan.ChangeElementHeader(element, nullptr, nullptr, &group);
		 }},
		{"ApplyTransformations",
		 [](Drawing& plan, Element& element) {
			 const morvanix::MoveTransform move(morvanix::Vector3(1, 2, 0), morvanix::CadPoint(0, 0, 0));
			 return plan.ApplyTransformations(element, &move);
		 }},
		{"DeleteElement", [](Drawing& plan, Element& element) { return plan.DeleteElement(element.GetRove()); }},
		{"DeleteElements",
		 [](Drawing& plan, Element& element) {
			 return plan.DeleteElements(OneElement(element)) && plan.GetLastError() == NoError;
		 }},
		{"Group", [](Drawing& plan, Element& element) { return plan.Group(OneElement(element)); }},
		{"Lock", [](Drawing& plan, Element& element) { return plan.Lock(OneElement(element)); }},
		{"ToolOFR1", [](Drawing& plan, Element& element) { return plan.ToolOFR1(OneElement(element)); }},
		{"ApplyHDEE", [](Drawing& plan, Element& element) { return plan.ApplyHDEE(OneElement(element).list); }},
	};
	return operations;
}

class KeptWrapperTest : public modeltest::ElementFixture {
protected:
	KeptWrapperTest()
	{
		morvanix::RegisterElementFactories();
		morvanix::theHost.DeleteProject();
		morvanix::theHost.Reset();
	}

	void Open(const std::string& text)
	{
		std::string error;
		ASSERT_TRUE(sim::ReadProjectFile(text, host_.Store(), error)) << error;
	}
	std::unique_ptr<Element> Find(const GS::Guid& guid)
	{
		return std::unique_ptr<Element>(Plan()->FindElement(ElementRove(guid, Plan())));
	}
	std::map<std::string, std::string> Held() { return elementtest::HostSnapshot(Elements()); }

	// What an add-on or the user gives a text: add-on data and a box.
	void Furnish(const GS::Guid& guid)
	{
		sim::HostElement& element = *Elements().Find(plan, guid);
		element.userData = sim::HostUserData{1, 0, 0, "held"};
		element.boundsBox = HostBox3D{0, 0, 1, 1, 0, 0};
	}

public:
	// @t3's wrapper kept; @t3 deleted through the drawing; the project saved and opened; a text
	// placed by the user at index 3. Answers the kept wrapper and the placed text's GUID.
	void KeptOverSaveAndOpen(std::unique_ptr<Element>& kept, GS::Guid& placed)
	{
		Open(ThreeTexts);
		kept = Find(sim::NameGuid("t3"));
		ASSERT_NE(kept, nullptr);
		ASSERT_TRUE(Plan()->DeleteElement(kept->GetRove()));
		Open(sim::WriteProjectFile(host_.Store()));
		ElementRecord record{};
		record.head.typeID = 15;
		ASSERT_EQ(HostApi::CreateElement(&record, nullptr), NoError);
		ASSERT_EQ(record.head.index, kept->GetRove().GetIndex());
		std::memcpy(static_cast<void*>(&placed), record.head.guid, sizeof placed);
		Furnish(placed);
	}
	// @t2's wrapper kept while another project is opened, whose @o2 has index 2.
	void KeptOverAnotherProject(std::unique_ptr<Element>& kept, GS::Guid& placed)
	{
		Open(ThreeTexts);
		kept = Find(sim::NameGuid("t2"));
		ASSERT_NE(kept, nullptr);
		Open(OtherProject);
		placed = sim::NameGuid("o2");
		ASSERT_EQ(Elements().Find(plan, placed)->record.head.index, kept->GetRove().GetIndex());
		Furnish(placed);
	}
};

TEST_F(KeptWrapperTest, AWrapperWhoseElementWentActsOnNoOtherElement)
{
	const struct {
		const char* what;
		void (KeptWrapperTest::*setUp)(std::unique_ptr<Element>&, GS::Guid&);
	} scenes[] = {
		{"save and open", &KeptWrapperTest::KeptOverSaveAndOpen},
		{"another project", &KeptWrapperTest::KeptOverAnotherProject},
	};
	for (const auto& scene : scenes) {
		for (const Operation& operation : Operations()) {
			SCOPED_TRACE(std::string(scene.what) + ": " + operation.name);
			std::unique_ptr<Element> kept;
			GS::Guid placed;
			(this->*scene.setUp)(kept, placed);
			ASSERT_NE(kept, nullptr);
			const std::map<std::string, std::string> before = Held();
			EXPECT_FALSE(operation.run(*Plan(), *kept));
			EXPECT_EQ(elementtest::SnapshotDifference(before, Held()), "");
			// The element at the index is there to be acted on, through a wrapper of its own.
			std::unique_ptr<Element> own = Find(placed);
			EXPECT_NE(own, nullptr);
			if (own != nullptr) {
				EXPECT_TRUE(operation.run(*Plan(), *own)) << std::hex << Plan()->GetLastError();
			}
		}
	}
}

// A section's link to its proxy @p2 (of the plan's @t1) kept while @p2 is deleted, the project saved
// and opened and a new proxy, of @w2, made in the section at @p2's index: a lookup that follows
// proxies finds nothing, not @w2.
TEST_F(KeptWrapperTest, AKeptLinkOfAGoneProxyFollowsNoOtherProxy)
{
	const sim::HostDatabase section{DatabaseTypeSection, 1, 101};
	Open("plan current window\n"
		 "  wall @w1\n"
		 "  wall @w2\n"
		 "  text @t1 x=1 y=1\n"
		 "section 1,101 title=\"S-01\"\n"
		 "  proxy @p1 targetType=1 targetGuid=@w1\n"
		 "  proxy @p2 targetType=15 targetGuid=@t1\n");
	Drawing* drawing = morvanix::theHost.GetProject()->GetDatabase(section.type, section.index, section.id);
	ASSERT_NE(drawing, nullptr);
	const ElementHeadRecord proxy = Elements().Find(section, sim::NameGuid("p2"))->record.head;
	const ElementRove kept(proxy, drawing);
	Drawing::Filter any(false, false);
	ElementRove before(kept);
	std::unique_ptr<Element> found(drawing->GetElement(before, &any));
	ASSERT_NE(found, nullptr);
	EXPECT_EQ(found->GetRove().GetGuid(), sim::NameGuid("t1"));

	ASSERT_TRUE(drawing->DeleteElement(kept));
	Open(sim::WriteProjectFile(host_.Store()));
	ASSERT_TRUE(drawing->MakeCurrent());
	ProxyElementRecord made{};
	made.head.typeID = ElementRove::ProxyType;
	made.targetType = 1;
	const GS::Guid w2 = sim::NameGuid("w2");
	std::memcpy(made.targetGuid, &w2, sizeof made.targetGuid);
	ElementRecord record{};
	std::memcpy(&record, &made, sizeof made);
	ASSERT_EQ(HostApi::CreateElement(&record, nullptr), NoError);
	ASSERT_EQ(record.head.index, proxy.index);

	const std::map<std::string, std::string> held = Held();
	ElementRove after(kept);
	std::unique_ptr<Element> other(drawing->GetElement(after, &any));
	EXPECT_EQ(other, nullptr) << "found " << (other != nullptr ? other->GetRove().GetIndex() : 0);
	EXPECT_EQ(elementtest::SnapshotDifference(held, Held()), "");
}

}  // namespace kept_wrapper_test
}  // namespace
