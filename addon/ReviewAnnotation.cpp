#include "addon/ReviewAnnotation.h"

#include <memory>

#include <boost/shared_ptr.hpp>

#include "addon/Annotation.h"
#include "addon/AnnotationMenu.h"
#include "addon/AnnotationReport.h"
#include "addon/CommandList.h"
#include "addon/KeptDrawing.h"
#include "addon/Preconditions.h"
#include "addon/ResourceIds.h"
#include "addon/ZelRovePrefs.h"
#include "framework/core/addonbase/Addon.h"
#include "framework/core/files/DataBufferOut.h"
#include "framework/core/files/DataFile.h"
#include "framework/core/files/Directory.h"
#include "framework/core/host/Host.h"
#include "framework/core/xml/XMLWriter.h"
#include "framework/model/drawings/Drawing.h"
#include "framework/ui/dialogs/Alert.h"
#include "framework/ui/progress/ProgressWindow.h"
#include "platform/io/IOErrors.h"

namespace zellink {

namespace {

constexpr Int32 ProgressTexts = ResourceIds::ProgressTexts;
constexpr Int32 ReviewTitleItem = 4;
constexpr Int32 MessageTexts = ResourceIds::MessageTexts;
constexpr Int32 NoAnnotationsItem = 6;
constexpr Int32 UnsavedItem = 13;
constexpr Int32 ErrorTexts = ResourceIds::ErrorTexts;
constexpr Int32 ReportIsSpecificationItem = 8;
// The report cannot be written: "$1" is in the way, or cannot be written, or is a file of the
// report's name that is no report.
constexpr Int32 InTheWayItem = 11;
constexpr Int32 NotWritableItem = 12;
constexpr Int32 NotAReportItem = 13;
constexpr UInt32 TextFileType = FourCharCode("TEXT");
constexpr UInt32 CreatorCode = FourCharCode("CWIE");

// The file's name without its extension.
morvanix::String BaseName(const morvanix::DataFile& file)
{
	morvanix::String name = file.GetName();
	const morvanix::String extension = file.GetExtension();
	if (!extension.IsEmpty() && name.Length() > extension.Length())
		name = name.SubString(0, name.Length() - extension.Length() - 1);
	return name;
}

}  // namespace

const char ReviewAnnotationCommand::Tag[] = "displayReport";

ReviewAnnotationCommand::ReviewAnnotationCommand(UInt32 commandID) : PathCommand(commandID) {}

Command* ReviewAnnotationCommand::Clone() const
{
	return new ReviewAnnotationCommand(*this);
}

const char* ReviewAnnotationCommand::GetTag() const
{
	return Tag;
}

void ReviewAnnotation::GetEventSpecs(morvanix::EventSpecList& specs) const
{
	specs.push_back(morvanix::EventSpec(AnnotationMenu::EventClass, EventCode));
}

bool ReviewAnnotation::Dispatch(morvanix::Event& event)
{
	return Execute(event);
}

bool ReviewAnnotation::WriteReport(AnnotationReport& report, const morvanix::String& specificationPath)
{
	const morvanix::DataFile specification(specificationPath, morvanix::DataFile::ReadWriteMode, false);
	// The specification's name without its extension, and without the trailing dots that the file
	// layer drops; a specification named by its extension alone (".spec") has none, and its report
	// is ".zaderi".
	morvanix::String base = BaseName(specification);
	base = base.SubString(0, base.FindLastNotOf(".") + 1);
	const morvanix::String reportName = base + "." + AnnotationReport::Extension;
	std::unique_ptr<morvanix::Directory> folder(specification.GetParentDirectory());
	if (!folder) {
		TellFileError(NotWritableItem, reportName);
		return false;
	}
	const morvanix::String reportPath = folder->GetPathText() + reportName;
	// A specification with the report's own extension would be the report: refused, so that nothing
	// of the user's is overwritten. The report lies in the specification's folder, so its name decides;
	// Windows names compare without case.
	if (reportName.ToUpper() == specification.GetName().ToUpper()) {
		morvanix::ErrorAlert(morvanix::String())
			.Show(morvanix::theHost.LoadString(ErrorTexts, ReportIsSpecificationItem));
		return false;
	}
	// Only a report is written over: any other file of the name (a specification Office.zaderi
	// beside Office.spec, say) is the user's and stays as it is.
	{
		morvanix::DataFile existing(*folder, reportName, morvanix::DataFile::ReadWriteMode, false);
		if (existing.IsValid() && !AnnotationReport::MayReplace(existing)) {
			TellFileError(NotAReportItem, reportPath);
			return false;
		}
	}
	GSErrCode status = NoError;
	std::unique_ptr<morvanix::DataFile> file;
	if (base.IsEmpty()) {
		// The file layer's creation by base and extension refuses a name without a base.
		file.reset(new morvanix::DataFile(*folder, reportName, morvanix::DataFile::ReadWriteMode, true));
		status = file->GetStatus();
		if (!file->IsValid())
			file.reset();
	} else {
		file.reset(morvanix::DataFile::Create(*folder, base, morvanix::DataFile::ReadWriteMode, status,
											  morvanix::String(AnnotationReport::Extension), TextFileType,
											  CreatorCode));
	}
	if (!file) {
		TellFileError(status == IO::ErrIsAFolder ? InTheWayItem : NotWritableItem, reportPath);
		return false;
	}
	// An earlier report of the same name may be there: the new document replaces it whole.
	bool written = file->Open(morvanix::DataFile::ReadWriteMode) && file->SetLength(0) && file->SetPosition(0);
	if (written) {
		morvanix::DataBufferOut out(*file);
		morvanix::XMLWriter writer(&out);
		written = writer.Write(&report, true, true, true, true);
		out.Flush();
		written = written && out.IsGood();
	}
	written = file->Close() && written;
	if (!written)
		TellFileError(NotWritableItem, reportPath);
	return written;
}

bool ReviewAnnotation::Execute(morvanix::Event&)
{
	const KeptDrawing kept;
	morvanix::Drawing* current = kept.Get();
	if (current == nullptr)
		return true;
	morvanix::String annotatorPath;
	morvanix::String specificationPath;
	if (EnsureReady(annotatorPath, specificationPath, false)) {
		Annotation::writeAcceptance = false;
		boost::shared_ptr<morvanix::ProgressWindow> window =
			morvanix::ProgressWindow::Open(morvanix::theHost.LoadString(ProgressTexts, ReviewTitleItem), 3);
		AnnotationReport report;
		const bool filled = report.Fill(window.get());
		if (!filled && FindPrefs() != nullptr) {
			// The report names the project's file: a project never saved has none yet.
			window.reset();
			morvanix::NotifyAlert(morvanix::String()).Show(morvanix::theHost.LoadString(MessageTexts, UnsavedItem));
		}
		if (filled) {
			if (report.model.annotations.IsEmpty()) {
				// Records that do not read are annotations all the same: the project is not without.
				if (!report.model.annotations.TellUnreadable())
					morvanix::NotifyAlert(morvanix::String())
						.Show(morvanix::theHost.LoadString(MessageTexts, NoAnnotationsItem));
			} else {
				if (WriteReport(report, specificationPath)) {
					// A report that could not be written whole is not shown.
					CommandList request;
					request.progress = window;
					request.Append(new ReviewAnnotationCommand(CommandID));
					if (morvanix::Addon* addon = morvanix::Addon::GetGlobal())
						addon->Publish(request);
				}
				// The report lacks the records that do not read.
				window.reset();
				report.model.annotations.TellUnreadable();
			}
		}
	}
	return true;
}

}  // namespace zellink
