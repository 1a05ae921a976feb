/*
 * Answers questions about a surface material from one of two sources: a model material held in
 * shared pointers, or the host attribute record. Each accessor tests the material pointer first
 * and turns to the record only when it is null, scaling the stored values so both sources give the
 * same units. The rest of the code keeps the record's texture location owned by exactly one
 * finish: copying duplicates it, TakeRecordFrom moves it, and the destructor deletes it.
 */
#include "framework/model/attributes/Finish.h"

#include <cstring>
#include <memory>

#include "framework/core/files/DataFile.h"
#include "framework/geometry/basics/CadColour.h"
#include "framework/library/parts/Image.h"
#include "framework/model/elements/ElementRove.h"
#include "platform/gsroot/BM.h"
#include "platform/gsroot/GSException.h"
#include "platform/gsroot/UniString.h"
#include "platform/gx/PixMap.h"
#include "platform/io/Location.h"

namespace morvanix {

namespace {

// The record stores these shares as percentages, so 35 reads as 0.35; the double divisor keeps the
// fraction.
constexpr double Percent = 100.0;

// The buffer of the texture's pixels, freed however the image ends.
struct PixelBuffer {
	GSPtr bytes = nullptr;
	~PixelBuffer() { BMKillPtr(&bytes); }
};

}  // namespace

Finish::Finish() : RecordAttribute(AttributeRove(), AttributeType::Material)
{
	ResetRecord();
}

Finish::Finish(Int16 index) : RecordAttribute(AttributeRove(index, AttributeType::Material, nullptr), AttributeType::Material)
{
}

Finish::Finish(const String& name)
	: RecordAttribute(AttributeRove(name, AttributeType::Material, GetProjectSpecification()), AttributeType::Material)
{
	NameUnknown(name);
}

Finish::Finish(const HostAttributeRecord& record, const AttributeRove& link)
	: RecordAttribute(record, link, AttributeType::Material)
{
}

Finish::Finish(const HostMaterialRecord& source)
	: RecordAttribute(AttributeRove(source.header, nullptr), AttributeType::Material)
{
	record = static_cast<HostMaterialRecord*>(NewRecordBlock(sizeof(HostMaterialRecord)));
	// The byte copy brings the textureLocation pointer along, and ~Finish will delete it, so the
	// caller must not delete it as well.
	std::memcpy(static_cast<void*>(record), &source, sizeof source);
}

// No record is set up here; the accessors get by without one because they test material first.
Finish::Finish(const GSModeler::Material& model, const GSModeler::Texture* modelTexture)
	: RecordAttribute(AttributeRove(), AttributeType::Material), material(new GSModeler::Material(model))
{
	if (modelTexture != nullptr)
		texture.reset(new GSModeler::Texture(*modelTexture));
}

// Copies share the model material and texture through the shared pointers; only the record's
// location is duplicated. That happens here because a virtual call from the base constructor would
// not reach this class's DuplicateOwned.
Finish::Finish(const Finish& other) : RecordAttribute(other), material(other.material), texture(other.texture)
{
	if (record != nullptr) {
		// The bytes copied hold the source's location: this copy gets its own.
		IO::Location* shared = record->textureLocation;
		// Cleared before the copy is attempted, so this record never keeps a pointer that the
		// source will delete.
		record->textureLocation = nullptr;
		if (shared != nullptr) {
			try {
				record->textureLocation = IO::NewLocationCopy(*shared);
			} catch (...) {
				// A constructor that throws never gets its own destructor run, so the block is
				// freed here and the pointer cleared before the base is destroyed.
				FreeRecordBlock(record);
				record = nullptr;
				throw;
			}
		}
	}
}

Finish& Finish::operator=(const Finish& other)
{
	if (this != &other) {
		RecordAttribute::operator=(other);
		material = other.material;
		texture = other.texture;
	}
	return *this;
}

Finish::~Finish()
{
	// Must happen here: once the base destructor runs, a virtual call no longer reaches this
	// class's ReleaseOwned.
	if (record != nullptr)
		ReleaseOwned(*record);
}

void Finish::ReleaseOwned(HostMaterialRecord& owned)
{
	IO::DeleteLocationCopy(owned.textureLocation);
	owned.textureLocation = nullptr;
}

void Finish::DuplicateOwned(HostMaterialRecord& owned)
{
	IO::Location* shared = owned.textureLocation;
	// If the copy below throws, the record is left with no location instead of one that belongs to
	// another finish.
	owned.textureLocation = nullptr;
	if (shared != nullptr)
		owned.textureLocation = IO::NewLocationCopy(*shared);
}

void Finish::TakeRecordFrom(RecordAttribute& source)
{
	// The cast is unchecked, so the source must be a Finish.
	Finish& other = static_cast<Finish&>(source);
	// With nothing to take, the present record stays as it is.
	if (other.record == nullptr)
		return;
	if (record != nullptr) {
		// The location goes first, since its pointer lives inside the block freed next.
		ReleaseOwned(*record);
		FreeRecordBlock(record);
	}
	record = other.record;
	// Leaves the source without a record, so its destructor cannot delete the location that moved
	// here.
	other.record = nullptr;
}

Attribute* Finish::Clone() const
{
	return new Finish(*this);
}

String Finish::GetName() const
{
	if (material != nullptr)
		return String(material->name.c_str());
	return Attribute::GetName();
}

Int32 Finish::GetMaterialType() const
{
	return material != nullptr ? material->type : Record().materialType;
}

double Finish::GetAmbient() const
{
	return material != nullptr ? material->ambient : Record().ambient / Percent;
}

double Finish::GetDiffuse() const
{
	return material != nullptr ? material->diffuse : Record().diffuse / Percent;
}

double Finish::GetSpecular() const
{
	return material != nullptr ? material->specular : Record().specular / Percent;
}

double Finish::GetTransparency() const
{
	return material != nullptr ? material->transparency : Record().transparency / Percent;
}

double Finish::GetShininess() const
{
	// The two sources use different scales: a model value of 25 and a record value of 2500 both
	// give 0.25.
	return material != nullptr ? material->shininess / 100.0 : Record().shininess / 10000.0;
}

double Finish::GetTransparencyAttenuation() const
{
	// A record value of 200 gives 0.5; the model value is already in the returned unit.
	return material != nullptr ? material->transparencyAttenuation : Record().transparencyAttenuation / 400.0;
}

double Finish::GetEmissionAttenuation() const
{
	// The record's 65535 maps to 1.0.
	return material != nullptr ? material->emissionAttenuation : Record().emissionAttenuation / 65535.0;
}

CadColour Finish::GetSurfaceColour() const
{
	return CadColour(material != nullptr ? material->surfaceColour : Record().surfaceColour);
}

CadColour Finish::GetSpecularColour() const
{
	return CadColour(material != nullptr ? material->specularColour : Record().specularColour);
}

CadColour Finish::GetEmissionColour() const
{
	return CadColour(material != nullptr ? material->emissionColour : Record().emissionColour);
}

bool Finish::HasTexture() const
{
	if (material != nullptr)
		return material->HasTexture();
	return (static_cast<UInt16>(Record().textureStatus) & TextureFlag) != 0;
}

UInt32 Finish::TextureStatus() const
{
	if (material != nullptr)
		return texture != nullptr ? texture->status : 0;
	// Without TextureFlag the whole status reads as 0, so stray option bits do not count: 0x0400
	// alone gives 0, while 0x1400 reports option A.
	return HasTexture() ? static_cast<UInt16>(Record().textureStatus) : 0;
}

bool Finish::IsTextureOptionA() const
{
	return (TextureStatus() & TextureOptionAFlag) != 0;
}

bool Finish::IsTextureOptionB() const
{
	return (TextureStatus() & TextureOptionBFlag) != 0;
}

bool Finish::IsTextureAvailable() const
{
	// A material that has no texture counts as available, since nothing is missing; false means a
	// texture is named but cannot be used.
	if (material != nullptr)
		return !material->HasTexture() || (texture != nullptr && !texture->empty);
	return !HasTexture() || Record().textureState != 0;
}

double Finish::GetTextureSize() const
{
	if (material != nullptr)
		return texture != nullptr ? texture->size : 1.0;
	return HasTexture() ? Record().textureSize : 1.0;
}

String Finish::GetTextureName() const
{
	if (material != nullptr)
		return texture != nullptr ? String(texture->GetName().c_str()) : String();
	if (!HasTexture())
		return String();
	const HostMaterialRecord& own = Record();
	// Read only within the field, terminated or not.
	USize units = 0;
	// The bound is tested before the unit is read, so a name that fills the whole field ends at
	// HostTextureNameSize.
	while (units < HostTextureNameSize && own.textureName[units] != 0)
		++units;
	return String(GS::UniString(reinterpret_cast<const UniChar*>(own.textureName), units));
}

Image* Finish::GetTextureImage() const
{
	if (material == nullptr || texture == nullptr)
		return nullptr;
	const Int64 width = texture->GetWidth();
	const Int64 height = texture->GetHeight();
	if (width < 1 || height < 1)
		return nullptr;
	// Four bytes a pixel, multiplied in 64 bits: 256 by 128 gives 131072.
	const Int64 size = width * height * 4;
	PixelBuffer buffer;
	buffer.bytes = BMAllocatePtr(static_cast<GSSize>(size), BMFlagClear, 0);
	if (buffer.bytes == nullptr)
		throw GS::OutOfMemoryException();
	texture->GetPixels(buffer.bytes);
	GSPixMap* pixMap = GX::CreatePixMap(static_cast<Int32>(width), static_cast<Int32>(height), 72.0, 72.0);
	if (pixMap == nullptr)
		return nullptr;
	// From here until the Image exists, every failing path must delete the pixel map itself.
	void* base = GX::GetPixMapBaseAddress(pixMap);
	if (base == nullptr) {
		GX::DeletePixMap(pixMap);
		return nullptr;
	}
	std::memcpy(base, buffer.bytes, static_cast<std::size_t>(size));
	try {
		return new Image(pixMap);
	} catch (...) {
		// The Image was not built, so the pixel map still belongs to this method.
		GX::DeletePixMap(pixMap);
		throw;
	}
}

DataFile* Finish::GetTextureFile() const
{
	if (material != nullptr)
		return nullptr;
	const IO::Location* location = Record().textureLocation;
	if (location == nullptr)
		return nullptr;
	return new DataFile(*location, 3, false);
}

Attribute* Finish::Create(const HostAttributeRecord& record, const AttributeRove& link)
{
	return record.header.typeID == AttributeType::Material ? new Finish(record, link) : nullptr;
}

}  // namespace morvanix
