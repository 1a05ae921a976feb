/*
 * Serves the stored 3D projection and builds the model the modeler reads. The projection is one
 * record in the host's services, copied out or overwritten whole. The model is put together anew
 * from the current material attributes, the elements and the model box at each request.
 */
#include "sim/host/HostModel3D.h"

#include <cstring>
#include <vector>

#include "platform/api/HostApi.h"
#include "platform/api/ProjectionRecords.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/HostElements.h"
#include "sim/host/HostServices.h"
#include "sim/host/session/SimHost.h"

namespace sim {

namespace {
constexpr Int32 MaterialAttribute = 6;
}

// Both copies span a full HostProjection3D, so the caller's record must be at least that large.
bool HostModel3DEnvironment(SimHost& host, UInt32 selector, void* record, GSErrCode& error)
{
	HostServices& services = host.Store().Services();
	if (selector == FourCharCode("GP3D")) {
		if (record == nullptr)
			error = HostErrBadParameters;
		else
			std::memcpy(record, &services.projection3D, sizeof(HostProjection3D));
		return true;
	}
	if (selector == FourCharCode("CP3D")) {
		if (record == nullptr)
			error = HostErrBadParameters;
		else
			std::memcpy(&services.projection3D, record, sizeof(HostProjection3D));
		return true;
	}
	return false;
}

GSModeler::ModelDataPtr HostModel3DSnapshot(SimHost& host)
{
	// The model's materials are the project's material attributes, in index order.
	std::vector<GSModeler::Material> materials;
	const HostAttributes& attributes = host.Store().Attributes();
	const auto rows = attributes.byType.find(MaterialAttribute);
	if (rows != attributes.byType.end()) {
		const Int16 count = attributes.Count(MaterialAttribute);
		for (Int16 index = 1; index <= count; ++index) {
			// An index without an attribute still adds a default material. Skipping it would shift
			// the later ones, and index i would no longer sit at position i - 1.
			GSModeler::Material material;
			const auto found = rows->second.find(index);
			if (found != rows->second.end()) {
				const HostMaterialRecord& own = found->second.record.material;
				const char* name = found->second.record.header.name;
				// The name may fill its field without a terminator, so the length is bounded by
				// the field's size.
				material.name.assign(name, strnlen(name, sizeof found->second.record.header.name));
				material.type = own.materialType;
				// Percentages become fractions, so 45 is handed on as 0.45.
				material.ambient = own.ambient / 100.0;
				material.diffuse = own.diffuse / 100.0;
				material.specular = own.specular / 100.0;
				material.transparency = own.transparency / 100.0;
				material.shininess = own.shininess / 100.0;
				material.transparencyAttenuation = own.transparencyAttenuation / 100.0;
				// This one is scaled by 65535 instead of 100: 65535 gives 1.0.
				material.emissionAttenuation = own.emissionAttenuation / 65535.0;
				material.surfaceColour = own.surfaceColour;
				material.specularColour = own.specularColour;
				material.emissionColour = own.emissionColour;
			}
			materials.push_back(material);
		}
	}
	return host.Store().Elements().Model3D(host.Store().Services().modelBox, std::move(materials));
}

}  // namespace sim
