#include "addon/AnnotationPlacement.h"

#include <cmath>

#include "addon/Annotation.h"
#include "addon/ResourceIds.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/host/Host.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/elements/annotation/Text.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/model/drawings/Layout.h"
#include "framework/model/drawings/Project.h"
#include "framework/model/elements/ElementRove.h"

namespace zellink {

namespace {

constexpr Int32 UndoNames = ResourceIds::UndoNames;
constexpr Int32 PlaceAnnotationItem = 1;

// The box point a text of that anchor stands on: anchors run row by row from the top left.
morvanix::CadPoint AnchorPoint(const morvanix::Cube& box, Int32 anchor)
{
	if (anchor < 0 || anchor > 8)
		anchor = 0;
	const morvanix::CadPoint& min = box.Min();
	const morvanix::CadPoint& max = box.Max();
	const double xs[3] = {min.GetX(), (min.GetX() + max.GetX()) / 2.0, max.GetX()};
	const double ys[3] = {max.GetY(), (min.GetY() + max.GetY()) / 2.0, min.GetY()};
	return morvanix::CadPoint(xs[anchor % 3], ys[anchor / 3], 0.0);
}

}  // namespace

AnnotationPlacement::AnnotationPlacement(Annotation& annotation, morvanix::Drawing* drawing)
	: text(annotation.originalDisplayTitle), drawing(drawing)
{
	// A placed element's record starts without the acceptance mark; a record that did not write
	// whole is not stored at all.
	if (!annotation.WriteRecord(data, Annotation::Acceptance::Left))
		data.Attach(nullptr);
	dataSize = data.GetHandle() != nullptr ? static_cast<Int32>(data.Size()) : 0;
	if (dynamic_cast<morvanix::Layout*>(drawing) != nullptr)
		size /= LayoutDivisor;
}

AnnotationPlacement::~AnnotationPlacement()
{
	if (undoToken != 0)
		morvanix::theHost.CloseUndoableStep(undoToken);
}

bool AnnotationPlacement::CreateText(const morvanix::CadPoint& origin, const morvanix::CadPoint& corner)
{
	if (drawing == nullptr)
		return false;
	if (textLayerChecked == 0) {
		morvanix::Project* project = morvanix::theHost.GetProject();
		const morvanix::ElementRove tool(0, morvanix::element_id(morvanix::Text::TypeID), drawing);
		textLayerChecked = project != nullptr && project->CheckToolLayer(tool, false) ? 1 : 0;
		if (textLayerChecked == 0)
			return false;
	}
	// Without the drawing's scale the paper size is unknown (a failed query answers 0): a text
	// of infinite size is no placement.
	const double scale = drawing->GetScale();
	if (!(scale > 0.0) || !std::isfinite(scale))
		return false;
	if (undoToken == 0)
		undoToken = morvanix::theHost.OpenUndoableStep(morvanix::theHost.LoadString(UndoNames, PlaceAnnotationItem));

	morvanix::Text placed(text);
	morvanix::Cube box(origin, corner);
	box.Normalise();
	placed.SetFrom(AnchorPoint(box, placed.TextRecord().anchor));
	placed.SetWidth(std::fabs(box.GetWidth()) * 1000.0 / scale);
	placed.SetHeight(std::fabs(box.GetDepth()) * 1000.0 / scale);
	if (drawing->StoreElement(placed, false) && dataSize > 0)
		placed.SetUserData(data, false, false, morvanix::Element::AddonDataFlags);
	return false;
}

}  // namespace zellink
