// One run's placement of an annotation: the text the placed element shows, the annotation record
// as the element's add-on data, the drawing that receives the elements, and the undoable step
// the run opens with its first element and closes when the record goes.
#pragma once

#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/text/String.h"
#include "platform/gsroot/GSTypes.h"

namespace morvanix {
class CadPoint;
class Drawing;
class Element;
}  // namespace morvanix

namespace zellink {

class Annotation;

class AnnotationPlacement {
public:
	// The record of the annotation (its display title, the record as XML) for the drawing.
	AnnotationPlacement(const Annotation& annotation, morvanix::Drawing* drawing);
	AnnotationPlacement(const AnnotationPlacement&) = delete;
	AnnotationPlacement& operator=(const AnnotationPlacement&) = delete;
	// Closes the undoable step this run opened.
	~AnnotationPlacement();

	// A text label at the point, linked to the target and observing it when there is one. False
	// in every case.
	bool CreateLabel(const morvanix::CadPoint& point, morvanix::Element* target);

	morvanix::String text;
	// The labels' text width, worked out once per run.
	double textWidth = 0.0;
	// The label pointer's length.
	double size = 1.2;
	morvanix::MemoryBlock data;
	Int32 dataSize = 0;
	morvanix::Drawing* drawing;  // not owned
	UInt32 undoToken = 0;
	UInt8 labelLayerChecked = 0;
	UInt8 textLayerChecked = 0;
};

}  // namespace zellink
