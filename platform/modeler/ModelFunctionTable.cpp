/*
 * Answers the modeler's entry points from a StandIn fetched anew through the installed source, or
 * from its defaults when none is installed. A caller takes a sight id to GetSightPtr, hands the
 * sight to EXPGetModel and ends with ReleaseModel. Live sights are counted by Sight's constructor
 * and destructor, filled models by EXPGetModel and ReleaseModel.
 */
#include "platform/modeler/ModelFunctionTable.h"

#include <atomic>

namespace Modeler {

namespace {

StandInSource standInSource = nullptr;
CallReport callReport = nullptr;
std::atomic<Int32> liveSights{0};
std::atomic<Int32> liveModels{0};
// The one table handed to every caller; each successful fetch rewrites its version, so a pointer
// kept from earlier shows the new version too.
GSModeler::ModelFunctionTable table;

void Report(const char* call)
{
	if (callReport != nullptr)
		callReport(call);
}

void CountModel(bool filled)
{
	if (filled)
		++liveModels;
	else
		--liveModels;
}

}  // namespace

Sight::Sight(Int32 id) : id(id)
{
	++liveSights;
}

Sight::~Sight()
{
	--liveSights;
}

Int32 Sight::LiveCount()
{
	return liveSights;
}

Int32 GetCurrentSightId()
{
	Report("GetCurrentSightId");
	return GetStandIn().hasSight ? 1 : 0;
}

SightPtr GetSightPtr(Int32 sightId)
{
	Report("GetSightPtr");
	if (sightId == 0 || !GetStandIn().hasSight)
		return SightPtr();
	// Each call makes a separate Sight, so asking twice for one id counts two live sights until
	// their pointers go.
	return std::make_shared<Sight>(sightId);
}

void SetStandInSource(StandInSource source)
{
	standInSource = source;
}

StandIn GetStandIn()
{
	return standInSource != nullptr ? standInSource() : StandIn();
}

void SetCallReport(CallReport report)
{
	callReport = report;
}

Int32 LiveModelCount()
{
	return liveModels;
}

}  // namespace Modeler

namespace GSModeler {

void ModelFunctionTable::ReleaseModel(Model& model) const
{
	Modeler::Report("ReleaseModel");
	// An already empty model leaves the count alone.
	if (!model.IsEmpty()) {
		model = Model();
		Modeler::CountModel(false);
	}
}

void ModelFunctionTable::ReleaseMaterial(Material& material) const
{
	Modeler::Report("ReleaseMaterial");
	material = Material();
}

void ModelFunctionTable::ReleaseTexture(Texture& texture) const
{
	Modeler::Report("ReleaseTexture");
	texture = Texture();
}

}  // namespace GSModeler

const GSModeler::ModelFunctionTable* EXPGetModelFunctionTable()
{
	Modeler::Report("EXPGetModelFunctionTable");
	const Modeler::StandIn standIn = Modeler::GetStandIn();
	if (!standIn.hasTable)
		return nullptr;
	Modeler::table.version = standIn.version;
	return &Modeler::table;
}

bool EXPGetModel(Modeler::SightPtr sight, GSModeler::Model& model)
{
	Modeler::Report("EXPGetModel");
	if (sight == nullptr)
		return false;
	// Filled aside, so a failure leaves the caller's model as it was.
	GSModeler::Model filled;
	if (!Modeler::GetModel(filled))
		return false;
	if (!model.IsEmpty())
		Modeler::CountModel(false);
	model = filled;
	Modeler::CountModel(true);
	return true;
}
