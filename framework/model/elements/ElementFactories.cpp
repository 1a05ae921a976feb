#include "framework/model/elements/ElementFactories.h"

#include "framework/elements/structure/Beam.h"
#include "framework/elements/structure/Column.h"
#include "framework/elements/annotation/Label.h"
#include "framework/elements/annotation/Text.h"
#include "framework/elements/drafting/Circle.h"
#include "framework/elements/drafting/Dimension.h"
#include "framework/elements/drafting/Hatch.h"
#include "framework/elements/drafting/Hotspot.h"
#include "framework/elements/drafting/ImageElement.h"
#include "framework/elements/drafting/LineElement.h"
#include "framework/elements/drafting/PlacedDrawing.h"
#include "framework/elements/drafting/PolyLine.h"
#include "framework/elements/structure/Wall.h"
#include "framework/model/drawings/Drawing.h"

namespace morvanix {

namespace {

void Register(Drawing::Creator creator, UInt8 typeID)
{
	Drawing::RegisterCreator(creator, false, element_id(typeID));
}

}  // namespace

void RegisterElementFactories()
{
	Register2DFactories();
	Register3DFactories();
	RegisterCurtainWallFactories();
}

// Each block lists its rows in registration order; a row joins with its wrapper class.
void Register2DFactories()
{
	Register(&Circle::Create, Circle::TypeID);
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

void Register3DFactories()
{
	// Beam (3), column (2), door (5), lamp (7), mesh (10), free form (45), extrusion, morph and
	// sweep (43), poly roof (9), skylight (44), roof (9), slab (8), wall (1), window (4), zone (17).
	Register(&Column::Create, Column::TypeID);
	Register(&Wall::Create, Wall::TypeID);
	Register(&Beam::Create, Beam::TypeID);
}

void RegisterCurtainWallFactories()
{
	// Accessory (42), frame (39), junction (41), panel (40), curtain wall (37), segment (38).
}

}  // namespace morvanix
