#include "addon/AnnotationPlacement.h"

#include "addon/Annotation.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/host/Host.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/model/drawings/Layout.h"

namespace zellink {

AnnotationPlacement::AnnotationPlacement(Annotation& annotation, morvanix::Drawing* drawing)
	: text(annotation.originalDisplayTitle), drawing(drawing)
{
	bool written = false;
	{
		morvanix::DataBufferOut out(data);
		morvanix::XMLWriter writer(&out);
		written = writer.Write(&annotation, false, true, true, true);
	}
	// A record that did not write whole is not stored at all.
	if (!written)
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

}  // namespace zellink
