// Objects and lamps: angles with mirroring, sizes absolute or as factors of the part's, the
// footprint turned by the angle, defaults from the host tool, and the settings dialog answered by
// the scripted user.
#include <cmath>
#include <string>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "framework/core/host/Host.h"
#include "framework/elements/shapes/Object.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/library/parts/Library.h"
#include "framework/model/attributes/Fill.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/HostParameters.h"
#include "sim/host/HostRoofs.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace object_test {

using namespace morvanix;

namespace {

constexpr double Pi = 3.14159265358979323846;

// Builds a numeric part parameter. The parameters named A and B give a part its nominal sizes,
// which the size test divides by.
sim::HostLibParameter Length(const char* name, double value)
{
	return sim::HostLibParameter(sim::HostLibraryParts::NumberParameter(name, 2, value));
}

class ObjectTest : public modeltest::ElementFixture {
protected:
	// GoogleTest builds a new fixture for each test, so changes made to the record in one test do
	// not reach another.
	ObjectTest()
	{
		std::memset(static_cast<void*>(&record), 0, sizeof record);
		record.head.typeID = Object::TypeID;
	}
	// Views the same memory as the object layout, so writes land in record. They have to be made
	// before record is passed to Place or to a constructor.
	ObjectElementRecord& Fields() { return reinterpret_cast<ObjectElementRecord&>(record); }
	// A placed object of the record on the plan, its 3D box around (5, 5).
	std::unique_ptr<Object> Place()
	{
		const Int32 index = Add(6);
		sim::HostElement& element = At(6, index);
		// The head that Add gave the host's element is saved and put back after the copy, because
		// record's head has nothing filled in but the type.
		const ElementHeadRecord head = element.record.head;
		// Copies just the object's part of the larger common record.
		std::memcpy(static_cast<void*>(&element.record), &record, ObjectElementRecord::Size);
		element.record.head = head;
		HostBox3D box{};
		box.xMin = 4.0;
		box.xMax = 6.0;
		box.yMin = 4.0;
		box.yMax = 6.0;
		element.boundsBox = box;
		return std::unique_ptr<Object>(new Object(element.record, ElementRove(GuidAt(6, index), Plan())));
	}

	ElementRecord record;
};

// The stored angle is the set one, plus half a turn if mirrored, brought into 0 to 2 Pi; reading
// takes the half turn off again. For -Pi/2 mirrored, Pi/2 is stored and 3 Pi/2 read. For Pi
// mirrored, the sum of 2 Pi wraps to 0.
TEST_F(ObjectTest, MirroredObjectsStoreTheirAngleHalfATurnOn)
{
	struct Case {
		double set;
		bool mirrored;
		double stored;
		double read;
	};
	const Case cases[] = {
		{-Pi / 2, false, 3 * Pi / 2, 3 * Pi / 2},
		{-Pi / 2, true, Pi / 2, 3 * Pi / 2},
		{Pi, true, 0.0, Pi},
		{5 * Pi, false, Pi, Pi},
	};
	for (const Case& c : cases) {
		Object object(record, ElementRove(0, element_id(6), nullptr));
		// Mirroring is set before the angle, because what SetAngle stores depends on it.
		object.SetMirrored(c.mirrored);
		object.SetAngle(c.set);
		EXPECT_NEAR(object.ObjectRecord().angle, c.stored, 1e-12) << c.set << " " << c.mirrored;
		EXPECT_NEAR(object.GetAngle(), c.read, 1e-12) << c.set << " " << c.mirrored;
	}
}

TEST_F(ObjectTest, SizesAreFactorsOfThePartsUnlessAbsolute)
{
	const Int32 chair = host_.Store().LibraryParts().Add("Chair", 4, 2.0, 1.0);
	// The part just added is the last in the list, so its parameters have to be given before the
	// next Add.
	host_.Store().LibraryParts().parts.back().parameters = {Length("A", 2.0), Length("B", 1.0)};
	const Int32 flat = host_.Store().LibraryParts().Add("Flat", 4, 0.0, 0.0);
	host_.Store().LibraryParts().parts.back().parameters = {Length("A", 0.0)};
	Fields().libIndex = chair;
	Fields().a = 1.0;
	Object object(record, ElementRove(0, element_id(6), nullptr));
	// The record holds a factor: 1.0 times the part's 2.0 gives 2.0. Setting 3.0 stores 3.0 / 2.0
	// = 1.5. Once sizes are absolute, 0.7 is stored unchanged.
	EXPECT_DOUBLE_EQ(object.GetA(), 2.0);
	object.SetA(3.0);
	EXPECT_DOUBLE_EQ(object.ObjectRecord().a, 1.5);
	EXPECT_DOUBLE_EQ(object.GetA(), 3.0);
	object.SetSizeAbsolute(true);
	object.SetB(0.7);
	EXPECT_DOUBLE_EQ(object.ObjectRecord().b, 0.7);
	EXPECT_DOUBLE_EQ(object.GetB(), 0.7);

	// A part without nominal sizes has nothing to divide by: the record stays.
	Fields().libIndex = flat;
	Fields().a = 0.25;
	Object without(record, ElementRove(0, element_id(6), nullptr));
	without.SetA(3.0);
	EXPECT_DOUBLE_EQ(without.ObjectRecord().a, 0.25);
	// A division by the nominal 0 would leave infinity in the record, which this check would
	// catch.
	EXPECT_TRUE(std::isfinite(without.ObjectRecord().a));
}

// A box of 2 by 1 turned by a quarter is 1 wide and 2 deep. Its centre comes from the bounds, 4 to
// 6 on both axes, hence (5, 5). The tolerances are needed because the cosine of Pi/2 is not
// exactly zero in floating point.
TEST_F(ObjectTest, FootprintIsTheTurnedBoxOnTheBoundsCentre)
{
	Fields().flags[4] = 1;  // sizes absolute
	Fields().a = 2.0;
	Fields().b = 1.0;
	Fields().angle = Pi / 2;
	std::unique_ptr<Object> object = Place();
	std::unique_ptr<CadPolygon> footprint(object->GetPolygon());
	ASSERT_NE(footprint, nullptr);
	ASSERT_EQ(footprint->GetCount(), 4);
	std::unique_ptr<Cube> box(footprint->GetBounds());
	EXPECT_NEAR(box->GetWidth(), 1.0, 1e-9);
	EXPECT_NEAR(box->GetDepth(), 2.0, 1e-9);
	EXPECT_NEAR(box->GetCentre().GetX(), 5.0, 1e-9);
	EXPECT_NEAR(box->GetCentre().GetY(), 5.0, 1e-9);

	// Without bounds there is no footprint.
	Object loose(record, ElementRove(0, element_id(6), nullptr));
	EXPECT_EQ(loose.GetPolygon(), nullptr);
}

TEST_F(ObjectTest, DefaultsResetTheObjectsAuxiliaryPointButNotTheLamps)
{
	// Both tools get equal defaults, so the different auxiliary points below come from the classes
	// and not from the data.
	for (UInt8 type : {UInt8(6), UInt8(7)}) {
		ElementRecord defaults;
		std::memset(static_cast<void*>(&defaults), 0, sizeof defaults);
		defaults.head.typeID = type;
		reinterpret_cast<ObjectElementRecord&>(defaults).auxPoint = HostCoord2D{1.0, 2.0};
		reinterpret_cast<ObjectElementRecord&>(defaults).pen = 9;
		host_.Store().Services().toolDefaults[{type, 0}] = defaults;
	}
	Object object(Plan());
	Lamp lamp(Plan());
	EXPECT_EQ(object.GetPen(1).GetIndex(), 9);
	EXPECT_EQ(lamp.GetPen(1).GetIndex(), 9);
	EXPECT_DOUBLE_EQ(object.GetAuxPoint().GetX(), 0.0);
	EXPECT_DOUBLE_EQ(lamp.GetAuxPoint().GetX(), 1.0);
	EXPECT_DOUBLE_EQ(lamp.GetAuxPoint().GetY(), 2.0);
	// The size flag in the defaults is zero, yet the object reads as absolute: without a part
	// there is no nominal size for a factor to refer to.
	EXPECT_TRUE(object.IsSizeAbsolute()) << "no part: sizes absolute";
	EXPECT_EQ(object.GetHostRecord().head.memoFlag, 1);
	EXPECT_EQ(lamp.GetRove().GetTypeID().typeID, 7);

	// Lamps share the object's record layout, so the factories tell them apart by type: the lamp's
	// record makes a Lamp, and Object::Create returns null for it.
	std::unique_ptr<Element> made(Lamp::Create(lamp.GetHostRecord(), lamp.GetRove()));
	EXPECT_NE(dynamic_cast<Lamp*>(made.get()), nullptr);
	EXPECT_EQ(Object::Create(lamp.GetHostRecord(), lamp.GetRove()), nullptr);
}

TEST_F(ObjectTest, LampsByPartNameOrKeyTakeTheToolDefaultsAndTheirPart)
{
	ElementRecord defaults;
	std::memset(static_cast<void*>(&defaults), 0, sizeof defaults);
	defaults.head.typeID = Lamp::TypeID;
	reinterpret_cast<ObjectElementRecord&>(defaults).auxPoint = HostCoord2D{1.0, 2.0};
	reinterpret_cast<ObjectElementRecord&>(defaults).pen = 9;
	host_.Store().Services().toolDefaults[{Lamp::TypeID, 0}] = defaults;
	// A second part comes first in the library, so a lamp that simply took the first part would
	// fail the index checks.
	host_.Store().LibraryParts().Add("Chair", 4, 0.5, 0.5);
	const Int32 post = host_.Store().LibraryParts().Add("Post Lamp", 5, 0.3, 0.3);
	Library* library = theHost.GetLibrary();

	// The name, and the index with either value of the flag, must all lead to the same part, with
	// the tool's pen and auxiliary point kept.
	Lamp named(String("Post Lamp"), library, Plan());
	Lamp keyed(false, post, library, Plan());
	Lamp chosen(true, post, library, Plan());
	for (const Lamp* lamp : {&named, &keyed, &chosen}) {
		EXPECT_EQ(lamp->GetRove().GetTypeID().typeID, Lamp::TypeID);
		EXPECT_EQ(lamp->GetPen(1).GetIndex(), 9);
		EXPECT_DOUBLE_EQ(lamp->GetAuxPoint().GetY(), 2.0) << "a lamp keeps the tool's auxiliary point";
		EXPECT_EQ(lamp->GetHostRecord().head.memoFlag, 1);
		EXPECT_EQ(lamp->GetLibraryIndex(), post);
		EXPECT_EQ(lamp->GetComponentRove().GetIndex(), post);
		EXPECT_EQ(lamp->GetComponentRove().GetTypeID(), Lamp::PartKind);
	}
}

TEST_F(ObjectTest, RolesFlagsAndId)
{
	Object object(record, ElementRove(0, element_id(6), nullptr));
	object.SetPen(Pen(AttributeRove(Int16(3), AttributeType::Pen, nullptr)), 0);
	for (Int32 role : {0, 1, 9, 10, 11})
		EXPECT_EQ(object.GetPen(role).GetIndex(), 3) << role;
	// Role 2 is not a pen of the object, so this write is dropped and role 1 still reads 3.
	object.SetPen(Pen(AttributeRove(Int16(4), AttributeType::Pen, nullptr)), 2);
	EXPECT_EQ(object.GetPen(1).GetIndex(), 3);
	object.SetComposite(Fill(AttributeRove(Int16(0), AttributeType::Fill, nullptr)), 0);
	EXPECT_EQ(object.ObjectRecord().fill, 0);
	object.SetComposite(Fill(AttributeRove(Int16(6), AttributeType::Fill, nullptr)), 3);
	EXPECT_EQ(object.ObjectRecord().fill, 6);
	// Visibility set through role 2 is ignored, while role 1 sets what role 0 reads.
	object.SetVisible(true, 2);
	EXPECT_FALSE(object.IsVisible(0));
	object.SetVisible(true, 1);
	EXPECT_TRUE(object.IsVisible(0));
	object.SetID(String("0123456789abcdefXYZ"));
	// Longer IDs are cut to 15 characters; here the last four of 19 are lost.
	EXPECT_EQ(std::string(object.GetID().CStr()), "0123456789abcde");
	object.SetAuxValue(5);
	// Resetting the auxiliary point also clears the auxiliary value of 5 set just before.
	EXPECT_EQ(object.ResetAuxPoint(), 0);
	EXPECT_EQ(object.GetAuxValue(), 0);
}

TEST_F(ObjectTest, SettingsDialogTakesThePartOrIsCancelled)
{
	Fields().pen = 4;
	std::unique_ptr<Object> object = Place();
	sim::HostObjectSettings& answers = host_.Store().ObjectSettings();
	// The answers are used up in order, one for each opened dialog: the first picks library index
	// 2, the second cancels.
	answers.answers = {2, sim::HostObjectSettings::Cancel};
	EXPECT_TRUE(object->OpenSettings());
	EXPECT_EQ(object->GetLibraryIndex(), 2);
	EXPECT_EQ(object->GetComponentRove().GetIndex(), 2);
	EXPECT_EQ(object->GetPen(1).GetIndex(), 4);

	// This pen is set on the object only and not stored, so a cancelled dialog that read the
	// host's record again would bring back 4.
	object->SetPen(Pen(AttributeRove(Int16(8), AttributeType::Pen, nullptr)), 1);
	EXPECT_FALSE(object->OpenSettings());
	EXPECT_EQ(object->GetPen(1).GetIndex(), 8) << "a cancelled dialog keeps the record";
	EXPECT_EQ(object->GetLibraryIndex(), 2);
	EXPECT_TRUE(answers.answers.empty());

	// With no answer left the dialog counts as refused, and the host counts it as unscripted. That
	// count is cleared again, since the extra dialog was intended.
	EXPECT_FALSE(object->OpenSettings());
	EXPECT_EQ(answers.unscripted, 1);
	answers.unscripted = 0;
}

}  // namespace

}  // namespace object_test
}  // namespace
