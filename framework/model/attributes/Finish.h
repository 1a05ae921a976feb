// A surface material: either a host material attribute (its record, as every attribute) or a
// material of the host's 3D model with its texture. Every accessor answers from whichever the
// object has, in the same units.
//
// The record's texture location is the record's own: a finish made from a host record takes it
// over, a copy or an assignment duplicates it, a load moves it from the temporary wrapper, and
// MakeHostRecord's copy only shares it (the host copies it, never keeps it).
#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/model/attributes/RecordAttribute.h"
#include "platform/modeler/Material.h"
#include "platform/modeler/Texture.h"

namespace morvanix {

class CadColour;
class DataFile;
class Image;

class Finish : public RecordAttribute<HostMaterialRecord> {
public:
	// Texture status bits.
	static constexpr UInt32 TextureFlag = 0x1000;
	static constexpr UInt32 TextureOptionAFlag = 0x0400;
	static constexpr UInt32 TextureOptionBFlag = 0x0800;

	Finish();
	explicit Finish(Int16 index);
	explicit Finish(const String& name);
	Finish(const HostAttributeRecord& record, const AttributeRove& link);
	// The link from the record's header.
	explicit Finish(const HostMaterialRecord& record);
	// A model material (copied), with its texture (copied) when given.
	Finish(const GSModeler::Material& material, const GSModeler::Texture* texture);
	Finish(const Finish& other);
	Finish& operator=(const Finish& other);
	~Finish() override;

	Attribute* Clone() const override;
	attribute_id GetType() const override { return AttributeType::Material; }
	String GetName() const override;

	Int32 GetMaterialType() const;
	double GetAmbient() const;
	double GetDiffuse() const;
	double GetSpecular() const;
	double GetTransparency() const;
	// 0 to 1.
	double GetShininess() const;
	double GetTransparencyAttenuation() const;
	double GetEmissionAttenuation() const;
	CadColour GetSurfaceColour() const;
	CadColour GetSpecularColour() const;
	CadColour GetEmissionColour() const;
	bool HasTexture() const;
	bool IsTextureOptionA() const;
	bool IsTextureOptionB() const;
	bool IsTextureAvailable() const;
	// 1.0 without a texture.
	double GetTextureSize() const;
	String GetTextureName() const;
	// A new image of the model texture's pixels (the caller owns it); null for an attribute-based
	// finish, without a texture, or when the pixel map cannot be made or addressed.
	Image* GetTextureImage() const;
	// A new data file on the record's texture file (the caller owns it); null for a model-based
	// finish or without a location.
	DataFile* GetTextureFile() const;

	bool IsModelBased() const { return material != nullptr; }

	static Attribute* Create(const HostAttributeRecord& record, const AttributeRove& link);

protected:
	void ReleaseOwned(HostMaterialRecord& record) override;
	void DuplicateOwned(HostMaterialRecord& record) override;
	void TakeRecordFrom(RecordAttribute& source) override;

private:
	const HostMaterialRecord& Record() const { return LoadedRecord(); }
	UInt32 TextureStatus() const;

	boost::shared_ptr<GSModeler::Material> material;
	boost::shared_ptr<GSModeler::Texture> texture;
};

}  // namespace morvanix
