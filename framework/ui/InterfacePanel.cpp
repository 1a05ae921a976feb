/*
 * Holds two process-wide maps behind file-local pointers and hands out read-only views of them.
 * InitRegistry has to run before the getters give anything but null.
 */
#include "framework/ui/InterfacePanel.h"

#include <memory>

namespace morvanix {

namespace {

InterfacePanel::PanelMap* panels = nullptr;
InterfacePanel::ControlCreatorMap* controlCreators = nullptr;

}  // namespace

void InterfacePanel::InitRegistry()
{
	// Both maps are allocated before either pointer is stored, so a failed second allocation frees
	// the first and leaves the registry as it was.
	std::unique_ptr<PanelMap> newPanels(panels == nullptr ? new PanelMap : nullptr);
	std::unique_ptr<ControlCreatorMap> newCreators(controlCreators == nullptr ? new ControlCreatorMap : nullptr);
	if (newPanels)
		panels = newPanels.release();
	if (newCreators)
		controlCreators = newCreators.release();
}

void InterfacePanel::ReleaseRegistry()
{
	// Only the maps go; the panels they point to are not deleted. Nulling the pointers allows a
	// repeated release or a new InitRegistry.
	delete controlCreators;
	controlCreators = nullptr;
	delete panels;
	panels = nullptr;
}

const InterfacePanel::PanelMap* InterfacePanel::GetPanels()
{
	return panels;
}

const InterfacePanel::ControlCreatorMap* InterfacePanel::GetControlCreators()
{
	return controlCreators;
}

}  // namespace morvanix
