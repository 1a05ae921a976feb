// A material of the host's 3D model, as the modeler hands out copies of it.
#pragma once

#include <string>

#include "platform/api/GeometryRecords.h"
#include "platform/gsroot/GSTypes.h"

namespace GSModeler {

class Material {
public:
	// No texture.
	static constexpr Int32 NoTexture = -1;

	Material() = default;

	Int32 type = 0;
	double ambient = 0.0;
	double diffuse = 0.0;
	double specular = 0.0;
	double transparency = 0.0;
	double shininess = 0.0;  // 0 to 100
	double transparencyAttenuation = 0.0;
	double emissionAttenuation = 0.0;
	HostRGB surfaceColour{};
	HostRGB specularColour{};
	HostRGB emissionColour{};
	std::string name;  // UTF-8
	// The model's texture this material refers to, or NoTexture.
	Int32 textureIndex = NoTexture;

	bool HasTexture() const { return textureIndex != NoTexture; }
};

}  // namespace GSModeler
