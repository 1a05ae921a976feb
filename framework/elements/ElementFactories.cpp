/*
 * Fills the drawings' creator registry, which pairs an element type id with the function that
 * wraps a host record of that type. RegisterElementFactories runs three blocks in a fixed order,
 * and each row passes through Register to Drawing::RegisterCreator. No state is kept here; the
 * result lives in the registry. A new wrapper class needs its header included above and a row in
 * one of the blocks.
 */
#include "framework/elements/ElementFactories.h"

#include "framework/elements/structure/Beam.h"
#include "framework/elements/structure/Column.h"
#include "framework/elements/annotation/Label.h"
#include "framework/elements/annotation/Text.h"
#include "framework/elements/curtainwall/CurtainWall.h"
#include "framework/elements/curtainwall/CurtainWallAccessory.h"
#include "framework/elements/curtainwall/CurtainWallFrame.h"
#include "framework/elements/curtainwall/CurtainWallJunction.h"
#include "framework/elements/curtainwall/CurtainWallPanel.h"
#include "framework/elements/curtainwall/CurtainWallSegment.h"
#include "framework/elements/openings/Door.h"
#include "framework/elements/openings/Skylight.h"
#include "framework/elements/openings/Window.h"
#include "framework/elements/roofs/Mesh.h"
#include "framework/elements/roofs/PolyRoof.h"
#include "framework/elements/roofs/Roof.h"
#include "framework/elements/roofs/Slab.h"
#include "framework/elements/shapes/FreeForm.h"
#include "framework/elements/shapes/Object.h"
#include "framework/elements/shapes/Profile.h"
#include "framework/elements/drafting/Circle.h"
#include "framework/elements/drafting/Dimension.h"
#include "framework/elements/drafting/Hatch.h"
#include "framework/elements/drafting/Hotspot.h"
#include "framework/elements/drafting/ImageElement.h"
#include "framework/elements/drafting/LineElement.h"
#include "framework/elements/drafting/PlacedDrawing.h"
#include "framework/elements/drafting/PolyLine.h"
#include "framework/elements/structure/Wall.h"
#include "framework/elements/zones/ZoneElement.h"
#include "framework/model/drawings/Drawing.h"

namespace morvanix {

namespace {

// The id given here has to be one the creator accepts. Label::Create, for one, compares the
// record's typeID with its own TypeID and returns null on a mismatch, so a row with the wrong id
// would yield no element.
void Register(Drawing::Creator creator, UInt8 typeID)
{
	// The plain number is turned into the registry's key type first: Beam's 3 goes in as
	// element_id(3), the same form Label uses when it builds its own rove.
	Drawing::RegisterCreator(creator, false, element_id(typeID));
}

}  // namespace

void RegisterElementFactories()
{
	Register2DElementFactories();
	Register3DElementFactories();
	RegisterCurtainWallFactories();
}

// Each block lists its rows in registration order; a row joins with its wrapper class.
void Register2DElementFactories()
{
	Register(&Circle::Create, Circle::TypeID);
	// The same creator goes in a second time under another id, so Circle::Create has to cope with
	// records of both types. This makes 11 rows for 10 classes in this block.
	Register(&Circle::Create, Circle::FullCircleTypeID);
	Register(&LinearDimension::Create, LinearDimension::TypeID);
	Register(&Hatch::Create, Hatch::TypeID);
	Register(&Hotspot::Create, Hotspot::TypeID);
	Register(&Label::Create, Label::TypeID);
	Register(&LineElement::Create, LineElement::TypeID);
	Register(&ImageElement::Create, ImageElement::TypeID);
	Register(&PlacedDrawing::Create, PlacedDrawing::TypeID);
	Register(&PolyLine::Create, PolyLine::TypeID);
	Register(&Text::Create, Text::TypeID);
}

void Register3DElementFactories()
{
	// Beam (3) first, door (5) after the column; skylight (44) after the poly roof; window (4) after
	// the wall, zone (17) last.
	Register(&Beam::Create, Beam::TypeID);
	Register(&Column::Create, Column::TypeID);
	Register(&Door::Create, Door::TypeID);
	// Lamp, like Extrusion, Morph and Sweep below, has no included header of its own name; its
	// class comes in through one of the headers above.
	Register(&Lamp::Create, Lamp::TypeID);
	Register(&Mesh::Create, Mesh::TypeID);
	Register(&FreeForm::Create, FreeForm::TypeID);
	Register(&Extrusion::Create, Extrusion::TypeID);
	Register(&Morph::Create, Morph::TypeID);
	Register(&Sweep::Create, Sweep::TypeID);
	Register(&PolyRoof::Create, PolyRoof::TypeID);
	Register(&Skylight::Create, Skylight::TypeID);
	Register(&Roof::Create, Roof::TypeID);
	Register(&Slab::Create, Slab::TypeID);
	Register(&Wall::Create, Wall::TypeID);
	Register(&Window::Create, Window::TypeID);
	Register(&ZoneElement::Create, ZoneElement::TypeID);
}

// Has to stay reachable from RegisterElementFactories, as these six types appear in neither of the
// other blocks. The rows for four part classes precede the one for CurtainWall itself, and the
// segment follows it.
void RegisterCurtainWallFactories()
{
	Register(&CurtainWallAccessory::Create, CurtainWallAccessory::TypeID);
	Register(&CurtainWallFrame::Create, CurtainWallFrame::TypeID);
	Register(&CurtainWallJunction::Create, CurtainWallJunction::TypeID);
	Register(&CurtainWallPanel::Create, CurtainWallPanel::TypeID);
	Register(&CurtainWall::Create, CurtainWall::TypeID);
	Register(&CurtainWallSegment::Create, CurtainWallSegment::TypeID);
}

}  // namespace morvanix
