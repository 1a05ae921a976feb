// Profiled elements and free forms: factories by kind, attribute roles, the profile polygon kept in
// memory, reference points from the 3D bounds, memo writes that leave the host's memo alone, and
// the free form's shared bodies and finishes.
#include <cstring>
#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "framework/elements/shapes/FreeForm.h"
#include "framework/elements/shapes/Profile.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/library/model3d/Body.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/memos/ElementMemoStore.h"
#include "platform/api/HostApi.h"
#include "platform/api/MemoRecords.h"
#include "tests/elements/roofs/RoofSupport.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace profile_test {

using namespace morvanix;

namespace {

// The kind is written to the record's own field only. The head's variation stays 0, so a test that
// needs it must set it too.
ElementRecord ProfileOf(Int32 kind)
{
	ElementRecord record;
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.head.typeID = 43;
	reinterpret_cast<ProfileElementRecord&>(record).kind = kind;
	return record;
}

// A free form given its lists, as whoever fills one does.
class FilledFreeForm : public FreeForm {
public:
	using FreeForm::FreeForm;
	using BodyMemo::SetBodies;
	using BodyMemo::SetFinishList;
};

class ProfileTest : public modeltest::ElementFixture {
protected:
	// A placed element of the type with the record, a 3D box and a memo field of its own.
	Int32 Place(UInt8 type, const ElementRecord& record, bool withBox)
	{
		const Int32 index = Add(type);
		sim::HostElement& element = At(type, index);
		// The head from Add is kept, so the passed record needs no valid type or identity; one
		// test passes an entirely empty record for a free form.
		const ElementHeadRecord head = element.record.head;
		element.record = record;
		element.record.head = head;
		if (withBox) {
			HostBox3D box{};
			box.xMin = 1.0;
			box.yMin = 2.0;
			box.zMin = 0.5;
			box.xMax = 3.0;
			box.yMax = 4.0;
			box.zMax = 2.5;
			element.boundsBox = box;
		}
		// A marker that no element class here writes. If it is still there after a store, the
		// host's memo was left alone.
		element.memo[MemoField(220)] = "body";
		element.record.head.memoFlag = 1;  // the record says it carries memo data
		return index;
	}
};

TEST_F(ProfileTest, EachKindHasItsFactory)
{
	// The link carries variation 2 on purpose: a sweep made from it must come out with variation
	// 0, so the factory does not simply pass the link on.
	const ElementRove varied(0, element_id(43, 2), nullptr, 2);
	for (Int32 kind : {0, 1, 2, 3}) {
		SCOPED_TRACE(kind);
		const ElementRecord record = ProfileOf(kind);
		std::unique_ptr<Element> extrusion(Extrusion::Create(record, varied));
		std::unique_ptr<Element> sweep(Sweep::Create(record, varied));
		std::unique_ptr<Element> morph(Morph::Create(record, varied));
		// Comparing both sides as truth values checks acceptance and refusal at once. For kind 3
		// all three factories must return null.
		EXPECT_EQ(dynamic_cast<Extrusion*>(extrusion.get()) != nullptr, kind == 0);
		EXPECT_EQ(dynamic_cast<Sweep*>(sweep.get()) != nullptr, kind == 1);
		EXPECT_EQ(dynamic_cast<Morph*>(morph.get()) != nullptr, kind == 2);
		if (sweep != nullptr) {
			EXPECT_EQ(sweep->GetRove().GetVariation(), 0u);
		}
	}
}

TEST_F(ProfileTest, EachKindTakesItsOwnToolDefaults)
{
	for (UInt32 kind : {0u, 1u, 2u}) {
		ElementRecord defaults = ProfileOf(static_cast<Int32>(kind));
		// The variation in the head and in the lookup key both equal the kind. The pens 10, 11 and
		// 12 then show which defaults each class received.
		defaults.head.variation = kind;
		reinterpret_cast<ProfileElementRecord&>(defaults).pen = static_cast<Int16>(10 + kind);
		host_.Store().Services().toolDefaults[{43, kind}] = defaults;
	}
	ElementRecord form;
	std::memset(static_cast<void*>(&form), 0, sizeof form);
	form.head.typeID = 45;
	// Free forms have a type of their own and take their defaults under variation 0.
	reinterpret_cast<FreeFormElementRecord&>(form).elevation = 1.25;
	host_.Store().Services().toolDefaults[{45, 0}] = form;

	Extrusion extrusion;
	Sweep sweep;
	Morph morph;
	EXPECT_EQ(extrusion.GetPen(1).GetIndex(), 10);
	EXPECT_EQ(sweep.GetPen(1).GetIndex(), 11);
	EXPECT_EQ(morph.GetPen(1).GetIndex(), 12);
	EXPECT_EQ(sweep.GetKind(), 1);
	EXPECT_EQ(sweep.GetHostRecord().head.memoFlag, 1);
	FreeForm freeForm;
	EXPECT_DOUBLE_EQ(freeForm.GetBottomLevel(false), 1.25);
	EXPECT_EQ(freeForm.GetHostRecord().head.memoFlag, 1);
}

TEST_F(ProfileTest, RolesAndLineStyles)
{
	Sweep sweep(ProfileOf(1), ElementRove(0, element_id(43), nullptr));
	sweep.SetPen(Pen(AttributeRove(Int16(6), AttributeType::Pen, nullptr)), 0);
	// One write through role 0 reaches all these roles, but not role 2, which still reads 0 below.
	for (Int32 role : {0, 1, 5, 7, 9, 10, 11})
		EXPECT_EQ(sweep.GetPen(role).GetIndex(), 6) << role;
	EXPECT_EQ(sweep.GetPen(2).GetIndex(), 0);
	// Line style 3 is stored apart from line style 1, which stays 0.
	sweep.SetLineStyle(LineStyle(AttributeRove(Int16(3), AttributeType::LineType, nullptr)), 3);
	EXPECT_EQ(sweep.GetLineStyle(3).GetIndex(), 3);
	EXPECT_EQ(sweep.GetLineStyle(1).GetIndex(), 0);
	sweep.SetFinish(Finish(Int16(4)), 6);
	EXPECT_EQ(sweep.GetFinish(0).GetIndex(), 4);
	// Sides 5 and 2 read the same flag, while side 1 has its own and stays unset.
	sweep.SetSideFlags(true, 5);
	EXPECT_TRUE(sweep.IsSideFlagged(2));
	EXPECT_FALSE(sweep.IsSideFlagged(1));
}

TEST_F(ProfileTest, ACopyKeepsItsOwnProfilePolygon)
{
	std::unique_ptr<Extrusion> source(new Extrusion(ProfileOf(0), ElementRove(0, element_id(43), nullptr)));
	source->AdoptProfilePolygon(rooftest::Contour({{0, 0}, {1, 0}, {1, 1}}).release());
	std::unique_ptr<Element> copy(source->Clone());
	// The source is destroyed before the copy is looked at, so a polygon shared by plain pointer
	// would already be freed here.
	source.reset();
	const CadPolygon* kept = static_cast<Extrusion*>(copy.get())->GetProfilePolygon();
	ASSERT_NE(kept, nullptr);
	EXPECT_EQ(kept->GetCount(), 3);
}

// The reference point is the lowest corner of the host's box, (1, 2, 0.5), and the bottom level is
// its height. With no box either, the point falls back to the origin.
TEST_F(ProfileTest, WithoutA3DFormTheReferencePointIsTheHostsBox)
{
	const Int32 index = Place(43, ProfileOf(0), true);
	Extrusion placed(At(43, index).record, ElementRove(GuidAt(43, index), Plan()));
	const CadPoint corner = placed.GetReferencePoint();
	EXPECT_DOUBLE_EQ(corner.GetX(), 1.0);
	EXPECT_DOUBLE_EQ(corner.GetY(), 2.0);
	EXPECT_DOUBLE_EQ(corner.GetZ(), 0.5);
	EXPECT_DOUBLE_EQ(placed.GetBottomLevel(false), 0.5);

	const Int32 bare = Place(43, ProfileOf(0), false);
	Extrusion boxless(At(43, bare).record, ElementRove(GuidAt(43, bare), Plan()));
	EXPECT_DOUBLE_EQ(boxless.GetReferencePoint().GetX(), 0.0);
}

TEST_F(ProfileTest, APenChangeKeepsTheHostsMemo)
{
	const Int32 index = Place(43, ProfileOf(1), false);
	Sweep sweep(At(43, index).record, ElementRove(GuidAt(43, index), Plan()));
	// The mask starts at 1 so that the 0 afterwards proves StoreMemo cleared it. A memo record is
	// still returned, but no part of it is marked for writing.
	UInt32 mask = 1;
	std::unique_ptr<ElementMemoRecord> memo(sweep.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 0u);
	HostApi::DisposeElementMemo(memo.get());

	sweep.SetPen(Pen(AttributeRove(Int16(9), AttributeType::Pen, nullptr)), 1);
	ASSERT_TRUE(Plan()->StoreElement(sweep, false));
	EXPECT_EQ(reinterpret_cast<ProfileElementRecord&>(At(43, index).record).pen, 9);
	EXPECT_EQ(At(43, index).memo[MemoField(220)], "body");

	// The type comes from the head that Place keeps, so an empty record is enough.
	const Int32 formIndex = Place(45, ElementRecord{}, false);
	FreeForm form(At(45, formIndex).record, ElementRove(GuidAt(45, formIndex), Plan()));
	form.SetPen(Pen(AttributeRove(Int16(2), AttributeType::Pen, nullptr)), 0);
	ASSERT_TRUE(Plan()->StoreElement(form, false));
	EXPECT_EQ(At(45, formIndex).memo[MemoField(220)], "body");
	// Role 0 also reaches this pen field of the free form, while the memo marker stays.
	EXPECT_EQ(reinterpret_cast<FreeFormElementRecord&>(At(45, formIndex).record).seventhPen, 2);
}

TEST_F(ProfileTest, FreeFormLevelsFinishesAndSharedBodies)
{
	ElementRecord record;
	std::memset(static_cast<void*>(&record), 0, sizeof record);
	record.head.typeID = 45;
	FreeForm form(record, ElementRove(0, element_id(45), nullptr));
	EXPECT_EQ(form.GetBodyCount(), 0);
	EXPECT_EQ(form.GetFinishCount(), 0);
	// Looking up an entry that the empty finish list does not have gives index 0 and does not
	// throw.
	EXPECT_EQ(form.LookUpFinish(0).GetIndex(), 0);
	EXPECT_EQ(form.FindFinish(3).GetIndex(), 0);
	// The faces' lookup goes to the finish list, not to the element's finish by role.
	form.SetFinish(Finish(Int16(9)), 0);
	EXPECT_EQ(form.GetFinish(0).GetIndex(), 9);
	EXPECT_EQ(form.GetFinishLookup().GetFinish(Int32(0)).GetIndex(), 0);
	FreeForm copied(form);
	// The finish 9 set by role must not show up through the copy's lookup either.
	EXPECT_EQ(copied.GetFinishLookup().GetFinish(Int32(0)).GetIndex(), 0);
	// The cast selects the memo's SetFinish, which takes an index into the finish list. Called on
	// the form itself, the method takes a role, as a few lines below.
	static_cast<BodyMemo&>(form).SetFinish(Finish(Int16(5)), 0);  // no entry: nothing
	EXPECT_EQ(form.GetFinishCount(), 0);
	EXPECT_EQ(form.GetBody(0), nullptr);
	form.SetFinish(Finish(Int16(5)), 1);  // the element's material
	EXPECT_EQ(form.GetFinish(1).GetIndex(), 5);

	// The storey at level 3: 2 absolute is -1 above it.
	sim::HostStorey storey;
	storey.index = 0;
	storey.level = 3.0;
	Elements().storeys = {storey};
	Elements().topLevel = 6.0;
	// Has to come after the storeys are set and before the elevation is, so that the level 3 is
	// the one used.
	theHost.DeleteProject();
	FilledFreeForm placed(record, ElementRove(0, element_id(45), nullptr));
	// The record keeps the elevation relative to the storey: 2 - 3 = -1. Asking for the absolute
	// level adds the 3 back.
	placed.SetElevation(2.0, true);
	EXPECT_DOUBLE_EQ(placed.FormRecord().elevation, -1.0);
	EXPECT_DOUBLE_EQ(placed.GetBottomLevel(true), 2.0);

	UInt32 mask = 7;
	std::unique_ptr<ElementMemoRecord> memo(placed.StoreMemo(mask));
	ASSERT_NE(memo, nullptr);
	EXPECT_EQ(mask, 0u);
	HostApi::DisposeElementMemo(memo.get());

	// Two bodies and a finish list of two entries, then a clone: both lists are the source's own.
	boost::shared_ptr<BodyMemo::BodyList> bodies(new BodyMemo::BodyList);
	for (Int16 pen : {3, 4}) {
		boost::shared_ptr<Body::Data> data(new Body::Data);
		data->pen = pen;
		bodies->push_back(boost::shared_ptr<Body>(new Body(data)));
	}
	placed.SetBodies(bodies);
	placed.SetFinishList(boost::shared_ptr<BodyMemo::FinishList>(new BodyMemo::FinishList{4, 6}));
	std::unique_ptr<Element> copy(placed.Clone());
	Element& cloned = *copy;
	// A clone is a plain FreeForm even though the source is of the derived test class, which is
	// what the cast below relies on.
	ASSERT_EQ(typeid(cloned), typeid(FreeForm));
	FreeForm& clone = static_cast<FreeForm&>(cloned);
	ASSERT_EQ(clone.GetBodyCount(), 2);
	EXPECT_EQ(clone.GetBodies(), bodies);
	// The three owners are this test's pointer, the source and the clone: cloning shares the list
	// and does not copy it.
	EXPECT_EQ(bodies.use_count(), 3);
	EXPECT_EQ(clone.GetBody(0), (*bodies)[0]);
	EXPECT_EQ(clone.GetBody(1), (*bodies)[1]);
	// Indexes outside the list, above or below, give null and do not throw.
	EXPECT_EQ(clone.GetBody(2), nullptr);
	EXPECT_EQ(clone.GetBody(-1), nullptr);
	EXPECT_EQ(clone.GetFinishCount(), 2);
	EXPECT_EQ(clone.LookUpFinish(1).GetIndex(), 6);
	// One finish list: an entry set through the clone is what the source's faces look up.
	static_cast<BodyMemo&>(clone).SetFinish(Finish(Int16(8)), 1);
	EXPECT_EQ(placed.GetFinishLookup().GetFinish(Int32(1)).GetIndex(), 8);
	EXPECT_EQ(placed.GetFinishLookup().GetFinish(Int32(0)).GetIndex(), 4);
	EXPECT_EQ(placed.GetFinishLookup().GetFinish(Int32(2)).GetIndex(), 0);

	// Loading the clone's memo again lets its bodies go, the source's stay.
	ElementMemoStore given;
	ElementMemoStore* store = &given;
	// The store has no bodies, so the clone drops its reference to the shared list and does not
	// empty it. The use count goes from 3 to 2 and the source keeps both bodies.
	clone.LoadMemo(allMemoParts, store);
	EXPECT_EQ(clone.GetBodyCount(), 0);
	EXPECT_EQ(clone.GetBody(0), nullptr);
	EXPECT_EQ(placed.GetBodyCount(), 2);
	EXPECT_EQ(placed.GetBody(1), (*bodies)[1]);
	EXPECT_EQ(bodies.use_count(), 2);
	// The finish list outlives the reload: the 8 set through the clone is still found.
	EXPECT_EQ(clone.LookUpFinish(1).GetIndex(), 8);
}

}  // namespace

}  // namespace profile_test
}  // namespace
