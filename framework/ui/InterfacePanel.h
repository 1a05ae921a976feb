// The user-interface layer's static registries: panels by their dialog id and control factories
// by control type. For now only the registries themselves exist; they are made once at framework
// start and released at its end.
#pragma once

#include <map>

#include "platform/gsroot/GSTypes.h"

namespace morvanix {

class InterfacePanel {
public:
	typedef std::map<Int16, InterfacePanel*> PanelMap;
	// What makes a control of one dialog item type.
	typedef void* (*ControlCreator)();
	typedef std::map<Int32, ControlCreator> ControlCreatorMap;

	// Makes both registries (a second call keeps them); ReleaseRegistry deletes them.
	static void InitRegistry();
	static void ReleaseRegistry();
	// Null before InitRegistry and after ReleaseRegistry.
	static const PanelMap* GetPanels();
	static const ControlCreatorMap* GetControlCreators();
};

}  // namespace morvanix
