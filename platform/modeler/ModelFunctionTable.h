// The host modeler's entry points for a 3D model: the model function table (its version and the
// releases of what a model hands out), the 3D sight of the project's window, and the filling of a
// model from a sight. What the stand-in host answers comes from Modeler::SetStandInSource.
#pragma once

#include <memory>

#include "platform/gsroot/GSTypes.h"
#include "platform/modeler/Model.h"

namespace GSModeler {

class ModelFunctionTable {
public:
	Int32 version = 13;

	// True when the table is of the wanted version.
	bool CheckVersion(Int32 wanted) const { return version == wanted; }
	// Let go of a model's contents, and of material and texture copies read from it.
	void ReleaseModel(Model& model) const;
	void ReleaseMaterial(Material& material) const;
	void ReleaseTexture(Texture& texture) const;
};

}  // namespace GSModeler

namespace Modeler {

// The 3D view of the project's window, as the modeler shares it.
class Sight {
public:
	explicit Sight(Int32 id);
	~Sight();
	Sight(const Sight&) = delete;
	Sight& operator=(const Sight&) = delete;

	Int32 GetId() const { return id; }
	// Sights alive now.
	static Int32 LiveCount();

private:
	Int32 id;
};

// Stands in for the host's shared sight pointer (atomically counted).
typedef std::shared_ptr<Sight> SightPtr;

// The id of the host's current 3D sight; 0 when there is none.
Int32 GetCurrentSightId();
// The shared sight of that id; none for an id of 0 or when the host has no sight.
SightPtr GetSightPtr(Int32 sightId);

// What the stand-in modeler answers.
struct StandIn {
	bool hasTable = true;  // false: no model function table
	Int32 version = 13;
	bool hasSight = true;  // false: no 3D sight
};
// Where the modeler asks for it (the stand-in host installs its project's); none: the defaults.
typedef StandIn (*StandInSource)();
void SetStandInSource(StandInSource source);
StandIn GetStandIn();

// Each modeler call is reported here (the stand-in host logs it); none: not reported.
typedef void (*CallReport)(const char* call);
void SetCallReport(CallReport report);

// Models whose contents were filled and not yet released.
Int32 LiveModelCount();

}  // namespace Modeler

// The model function table; none when the host offers none.
const GSModeler::ModelFunctionTable* EXPGetModelFunctionTable();
// Fills the model from the sight (the call keeps its own reference while it reads); false, model
// untouched, without a sight or a model.
bool EXPGetModel(Modeler::SightPtr sight, GSModeler::Model& model);
