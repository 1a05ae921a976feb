// Every wrapper's fill-or-composite setter over its own record field: a field that holds only a
// fill takes a fill's number and refuses a composite (it would read back as the fill of the
// composite's number); a field of structure indices takes a composite as its negated number.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/elements/curtainwall/CurtainWall.h"
#include "framework/elements/drafting/Hatch.h"
#include "framework/elements/openings/Window.h"
#include "framework/elements/roofs/Mesh.h"
#include "framework/elements/roofs/Roof.h"
#include "framework/elements/roofs/Slab.h"
#include "framework/elements/shapes/FreeForm.h"
#include "framework/elements/shapes/Object.h"
#include "framework/elements/shapes/Profile.h"
#include "framework/elements/structure/Beam.h"
#include "framework/elements/structure/Column.h"
#include "framework/elements/structure/Wall.h"
#include "framework/model/attributes/Composite.h"
#include "framework/model/attributes/Fill.h"
#include "tests/model/ElementTestSupport.h"

namespace {
namespace pattern_setter_test {

using namespace morvanix;

namespace {

class PatternSetterTest : public modeltest::ElementFixture {};

// The type number is an argument instead of W::TypeID because some rows need another one: the roof
// passes 9 and the extrusion passes Profile's. It is captured by value, so the function stays
// usable after Maker returns, and each call makes a new wrapper that the caller owns.
template <class W>
std::function<Element*()> Maker(UInt8 type)
{
	return [type] {
		ElementRecord record;
		// A field no setter has written must read 0: the curtain wall check in the second test
		// expects exactly that after a refused composite.
		std::memset(static_cast<void*>(&record), 0, sizeof record);
		record.head.typeID = type;
		return new W(record, ElementRove(0, element_id(type), nullptr));
	};
}

Fill FillOf(Int16 index)
{
	return Fill(AttributeRove(index, AttributeType::Fill, nullptr));
}

Composite CompositeOf(Int16 index)
{
	return Composite(AttributeRove(index, AttributeType::Composite, nullptr));
}

// What the element hands out for the role: "fill N", "composite N" or "none".
std::string Held(const Element& element, Int32 role)
{
	// The same role has to be asked as was set. The pattern handed out belongs to the caller, and
	// null stands for no pattern.
	std::unique_ptr<Pattern> pattern(element.GetComposite(role));
	if (pattern == nullptr)
		return "none";
	// Whatever is not a Composite is named a fill, so a composite 4 that landed in a fill-only
	// field as a plain number shows up as "fill 4".
	const std::string kind = dynamic_cast<Composite*>(pattern.get()) != nullptr ? "composite " : "fill ";
	return kind + std::to_string(pattern->GetRove().GetIndex());
}

TEST_F(PatternSetterTest, FillOnlyFieldsRefuseACompositeAndStructureFieldsNegateIt)
{
	struct Case {
		const char* name;
		std::function<Element*()> make;
		Int32 role;              // a role the setter serves (read back through the same role)
		Int32 unserved;          // a role it does not
		// Chooses the expected result of the composite step: taken, or refused with the earlier
		// fill kept.
		bool holdsComposites;
	};
	const std::vector<Case> cases = {
		{"wall", Maker<Wall>(Wall::TypeID), 3, 1, true},
		{"slab", Maker<Slab>(Slab::TypeID), 3, 1, true},
		{"roof", Maker<Roof>(9), 3, 1, true},
		{"column", Maker<Column>(Column::TypeID), 3, 1, true},
		{"beam", Maker<Beam>(Beam::TypeID), 3, 1, false},
		{"mesh", Maker<Mesh>(Mesh::TypeID), 3, 1, false},
		{"curtain wall", Maker<CurtainWall>(CurtainWall::TypeID), 1, 3, false},
		{"hatch", Maker<Hatch>(Hatch::TypeID), 1, 3, false},
		{"window", Maker<Window>(Window::TypeID), 3, 1, false},
		{"object", Maker<Object>(Object::TypeID), 3, 1, false},
		{"extrusion", Maker<Extrusion>(Profile::TypeID), 3, 1, false},
		{"free form", Maker<FreeForm>(FreeForm::TypeID), 3, 1, false},
	};
	// The three numbers differ so that the text read back tells which call wrote the field. Fill 5
	// goes in first and must outlive fill 6, sent to the unserved role. Composite 4 then replaces
	// it in a wall ("composite 4") and leaves it in a beam ("fill 5").
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		std::unique_ptr<Element> element(c.make());
		element->SetComposite(FillOf(5), c.role);
		EXPECT_EQ(Held(*element, c.role), "fill 5");
		element->SetComposite(FillOf(6), c.unserved);
		EXPECT_EQ(Held(*element, c.role), "fill 5") << "a role the setter does not serve";

		element->SetComposite(CompositeOf(4), c.role);
		EXPECT_EQ(Held(*element, c.role), c.holdsComposites ? "composite 4" : "fill 5");
	}
}

// Reads the raw record fields, since GetComposite has already turned the sign back into a kind and
// would not show how the number is kept.
TEST_F(PatternSetterTest, TheRecordKeepsACompositeAsItsNegatedNumberAndAFillAsItIs)
{
	std::unique_ptr<Element> beam(Maker<Beam>(Beam::TypeID)());
	beam->SetComposite(FillOf(7), 0);
	EXPECT_EQ(static_cast<Beam&>(*beam).BeamRecord().fill, 7);
	beam->SetComposite(CompositeOf(7), 0);
	EXPECT_EQ(static_cast<Beam&>(*beam).BeamRecord().fill, 7) << "never -7, nor a fill of the composite's number";

	// Nothing was set before, so a refusal has to leave the zero of the cleared record, neither 2
	// nor -2.
	std::unique_ptr<Element> curtain(Maker<CurtainWall>(CurtainWall::TypeID)());
	curtain->SetComposite(CompositeOf(2), 0);
	EXPECT_EQ(static_cast<CurtainWall&>(*curtain).CurtainWallRecord().fill, 0);

	// The sign alone tells the two kinds apart in a structure field: composite 7 is held as -7,
	// where 7 would be a fill.
	std::unique_ptr<Element> wall(Maker<Wall>(Wall::TypeID)());
	wall->SetComposite(CompositeOf(7), 0);
	EXPECT_EQ(static_cast<Wall&>(*wall).WallRecord().structure, -7);

	std::unique_ptr<Element> column(Maker<Column>(Column::TypeID)());
	column->SetComposite(CompositeOf(6), 0);
	EXPECT_EQ(static_cast<Column&>(*column).ColumnRecord().fill, -6);
}

}  // namespace

}  // namespace pattern_setter_test
}  // namespace
