#include "addon/AnnotationPlacement.h"

#include "addon/Annotation.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/host/Host.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/model/drawings/Layout.h"

namespace zellink {

namespace {

// A layout is drawn at paper scale: the pointer shrinks with it.
constexpr double LayoutDivisor = 50.0;

}  // namespace

AnnotationPlacement::AnnotationPlacement(const Annotation& annotation, morvanix::Drawing* drawing)
	: text(annotation.originalDisplayTitle), drawing(drawing)
{
	{
		morvanix::DataBufferOut out(data);
		morvanix::XMLWriter writer(&out);
		writer.Write(const_cast<Annotation*>(&annotation), false, true, true, true);
	}
	dataSize = static_cast<Int32>(data.Size());
	if (dynamic_cast<morvanix::Layout*>(drawing) != nullptr)
		size /= LayoutDivisor;
}

AnnotationPlacement::~AnnotationPlacement()
{
	if (undoToken != 0)
		morvanix::theHost.CloseUndoableStep(undoToken);
}

}  // namespace zellink
