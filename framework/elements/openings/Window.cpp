/*
 * Builds windows from the host tool's defaults or from a host record and holds them to window
 * parts. The default paths fill the record before the part index is used, and SetComponent checks
 * the kind before Joinery changes anything.
 */
#include "framework/elements/openings/Window.h"

#include "framework/core/host/Host.h"
#include "framework/elements/component/ElementPattern.h"
#include "framework/elements/openings/JoineryDefaults.h"

namespace morvanix {

namespace {

Int32 PartIndexOf(const ElementRecord& record)
{
	return reinterpret_cast<const JoineryElementRecord&>(record).opening.libIndex;
}

}  // namespace

Window::Window() : Joinery(ElementRove(0, element_id(TypeID), nullptr), ComponentRove())
{
	// If the host gives no defaults, the record stays zeroed and the next line passes part index
	// 0.
	openings::TakeDefaultRecord(*this, nullptr);
	SetComponent(ComponentRove(GetOpeningRecord().libIndex, PartKind, nullptr), true, true);
}

Window::Window(Drawing* drawing) : Joinery(ElementRove(0, element_id(TypeID), drawing), ComponentRove())
{
	// LoadDefaults stamps the record itself when it succeeds, so the stamp is needed here just for
	// a failed read.
	if (!LoadDefaults())
		openings::StampDefaultRecord(*this);
}

Window::Window(const ElementRecord& source, const ElementRove& rove)
	: Joinery(source, rove, ComponentRove(PartIndexOf(source), PartKind, theHost.GetLibrary()))
{
}

Window::Window(const Window& other) = default;

Window::~Window() = default;

Element* Window::Create(const ElementRecord& source, const ElementRove& rove)
{
	return ElementPattern::Create<Window>(source, rove, TypeID);
}

bool Window::SetComponent(const ComponentRove& part, bool full, bool reload)
{
	if (part.GetTypeID() == PartKind)
		return Joinery::SetComponent(part, full, reload);
	if (part.GetTypeID() != 0)
		return ReportResult(WrongPartError);
	// A link of kind 0 keeps its index and library and gains the window kind.
	return Joinery::SetComponent(ComponentRove(part.GetIndex(), PartKind, part.GetLibrary()), full, reload);
}

bool Window::LoadDefaults()
{
	return openings::LoadDefaultRecord(*this);
}

}  // namespace morvanix
