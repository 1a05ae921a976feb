// One run of placing annotations: what every element of the run shows and carries (the clause's
// display title and its annotation record as XML), the drawing that receives them, and the one
// undoable step the run opens when it places its first element.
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
	// The length of a label's pointer; a layout's paper is 50 times smaller.
	static constexpr double PointerSize = 1.2;
	static constexpr double LayoutDivisor = 50.0;

	// The record written as XML (no declaration, no acceptance mark). The drawing is not owned.
	AnnotationPlacement(Annotation& annotation, morvanix::Drawing* drawing);
	AnnotationPlacement(const AnnotationPlacement&) = delete;
	AnnotationPlacement& operator=(const AnnotationPlacement&) = delete;
	// Closes the undoable step the run opened.
	~AnnotationPlacement();

	// A Text showing the title in the box of the two points, located at the box point of the
	// text's anchor, sized in paper millimetres, carrying the record. Nothing is placed (and no
	// step opens) when the text tool's layer is refused or the drawing has no usable scale.
	// Always false.
	bool CreateText(const morvanix::CadPoint& origin, const morvanix::CadPoint& corner);
	// A text label showing the title with its pointer from the point, carrying the record; with a
	// target, linked to it and observing it. Nothing is placed (and no step opens) when the label
	// tool's layer is refused; a label the drawing does not take is neither given the record nor
	// linked. Always false.
	bool CreateLabel(const morvanix::CadPoint& point, morvanix::Element* target);

	morvanix::String text;
	double textWidth = 0.0;
	double size = PointerSize;
	morvanix::MemoryBlock data;
	Int32 dataSize = 0;
	morvanix::Drawing* drawing = nullptr;
	UInt32 undoToken = 0;
	UInt8 labelLayerChecked = 0;
	UInt8 textLayerChecked = 0;
};

}  // namespace zellink
