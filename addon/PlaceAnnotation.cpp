/*
 * Carries one placement from the menu event to the finished text. Execute nests its steps, the
 * current drawing, EnsureReady, the choice of an annotation and two points, each inside the
 * success of the one before, so stopping at any of them creates no text. Both points gather in one
 * UserPath: vertex 0 is the text origin, vertex 1 the opposite corner of the box.
 */
#include "addon/PlaceAnnotation.h"

#include "addon/Annotation.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationPlacement.h"
#include "addon/KeptDrawing.h"
#include "addon/Preconditions.h"
#include "addon/ResourceIds.h"
#include "addon/SelectAnnotationRequest.h"
#include "framework/core/host/Host.h"
#include "framework/geometry/polygons/CadPolygon.h"
#include "framework/geometry/polygons/PolyPoint.h"
#include "framework/geometry/shapes/Cube.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/ui/input/RubberBander.h"
#include "framework/ui/input/RubberLine.h"
#include "framework/ui/input/UserPath.h"

namespace zellink {

namespace {

constexpr Int32 PromptTexts = ResourceIds::MessageTexts;
constexpr Int32 TextOriginItem = 4;
constexpr Int32 TextBoundsItem = 5;

// The box between the text origin and the cursor, drawn as rubber lines while the host tracks.
class RubberBounder : public morvanix::RubberBander {
public:
	void Draw(const morvanix::PolyPoint& lastVertex, const morvanix::PolyPoint& point, bool track, bool) override
	{
		// Without track the point passed is ignored and the box keeps the last tracked corner.
		if (track)
			cursor = point;
		const morvanix::CadPolygon box(morvanix::Cube(lastVertex, cursor), 0.0);
		morvanix::RubberLine().DrawPolygon(box);
	}

private:
	morvanix::PolyPoint cursor;
};

// Asks for one more point; true when the path then holds the count.
bool TakePoint(morvanix::UserPath& path, Int32 item, Int32 count)
{
	path.SetPointPrompt(morvanix::theHost.LoadString(PromptTexts, item));
	// The path keeps its earlier points, so the count is the running total: 1 after the origin, 2
	// after the corner.
	return path.GetPoint() && path.GetCount() == count;
}

}  // namespace

void PlaceAnnotation::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool PlaceAnnotation::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool PlaceAnnotation::Execute(morvanix::Event&)
{
	const KeptDrawing kept;
	morvanix::Drawing* current = kept.Get();
	if (current == nullptr)
		return true;
	morvanix::String annotatorPath, specificationPath;
	if (EnsureReady(annotatorPath, specificationPath, false)) {
		Annotation annotation;
		if (RunSelectAnnotation(annotation)) {
			morvanix::UserPath path;
			if (TakePoint(path, TextOriginItem, 1)) {
				// Set only once the origin is taken, because the box is drawn from the last vertex
				// to the cursor.
				path.SetRubberBander(new RubberBounder);
				if (TakePoint(path, TextBoundsItem, 2)) {
					AnnotationPlacement placement(annotation, current);
					placement.CreateText(path.GetVertex(0, nullptr), path.GetVertex(1, nullptr));
				}
			}
		}
	}
	return true;
}

}  // namespace zellink
