#include "framework/model/elements/ElementFactories.h"

#include "framework/elements/Label.h"
#include "framework/elements/Text.h"
#include "framework/model/drawings/Drawing.h"

namespace morvanix {

void RegisterElementFactories()
{
	Drawing::RegisterCreator(&Text::Create, false, element_id(Text::TypeID));
	Drawing::RegisterCreator(&Label::Create, false, element_id(Label::TypeID));
}

}  // namespace morvanix
