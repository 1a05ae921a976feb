// The review report: the document "zelReport" that names the project's specification file and
// holds the model, "model": the project file's path and every annotation gathered from the
// project. The annotator finds it beside the specification file.
#pragma once

#include "addon/AnnotationList.h"
#include "framework/core/text/String.h"
#include "framework/core/xml/XMLShipping.h"

namespace morvanix {
class DataFile;
class ProgressWindow;
}

namespace zellink {

class AnnotatedModel : public morvanix::XMLAssembly {
public:
	static const char Tag[];  // "model"

	const char* GetTag() const override;
	// 2: "modelPath" (text), "annotations" (the list), both child elements.
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String& prefix) override;
	// The path and the list emptied.
	void Clear() override;

	// modelPath = the project file's full path, and the project's annotations gathered into the
	// list with the window (may be none). False for no project or a project never saved.
	bool Fill(morvanix::ProgressWindow* progress);

	morvanix::String modelPath;
	AnnotationList annotations;
};

class AnnotationReport : public morvanix::XMLAssembly {
public:
	static const char Tag[];  // "zelReport"
	// The report file's extension, beside the specification file of the same name.
	static const char Extension[];  // "zaderi"

	const char* GetTag() const override;
	// 2: "zelPath" (text), "model", both child elements.
	UInt32 GetCount() const override;
	morvanix::Shipping* GetChild(UInt32 index, bool attributePass) override;
	morvanix::Shipping* CreateChild(const morvanix::String& name, const morvanix::String& prefix) override;
	// The path and the model emptied.
	void Clear() override;

	// zelPath = the preferences' specification path, then the model filled. False without
	// preferences, or when the model cannot be filled.
	bool Fill(morvanix::ProgressWindow* progress);

	// Whether a review report may be written over the file: it is a report (its root element is
	// "zelReport", after nothing but an XML declaration, instructions, comments and white space),
	// or it is empty. A file that cannot be read is neither. The file is closed again.
	static bool MayReplace(morvanix::DataFile& file);

	morvanix::String zelPath;
	AnnotatedModel model;
};

}  // namespace zellink
