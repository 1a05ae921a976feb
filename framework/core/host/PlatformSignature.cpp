/*
 * Presents a host kind and a version to the XML layer as two attributes. Writing goes by index
 * through GetChild, which switches off members that hold their neutral value; reading goes by name
 * through CreateChild. Both use MakeMember, whose proxies refer to the fields of this object.
 */
#include "framework/core/host/PlatformSignature.h"

#include "framework/core/text/String.h"
#include "framework/core/xml/XMLTypeProxy.h"
#include "framework/core/xml/XMLUnitProxy.h"

namespace morvanix {

namespace {

const char* const DefaultTag = "signature";
const char* const VersionTag = "version";
constexpr UInt32 MemberCount = 2;

} // namespace

PlatformSignature::PlatformSignature(const HostType& host, Int16 version, const char* tag)
	: host(host), version(version), tag(tag)
{
	// The parameter hides the member of the same name, so this-> is needed to change the stored
	// copy.
	this->host.SetAttribute(true);
}

UInt32 PlatformSignature::GetCount() const
{
	return MemberCount;
}

// Each call makes a new proxy around the address of a field, so a value read through it lands
// directly in this object. The proxy must not be used after the object is gone.
Shipping* PlatformSignature::MakeMember(UInt32 index)
{
	if (index == 0)
		return new XMLUnitProxy(&host);
	if (index == 1)
		return new XMLTypeProxy<Int16>(&version, VersionTag, true);
	return nullptr;
}

Shipping* PlatformSignature::GetChild(UInt32 index, bool attributePass)
{
	if (!attributePass)
		return nullptr;
	Shipping* member = MakeMember(index);
	// A neutral member is still returned, only disabled; null is kept for the element pass and for
	// an index above 1.
	if (index == 0 && member != nullptr)
		member->SetEnabled(host.GetKind() != HostType::All);
	else if (index == 1 && member != nullptr)
		member->SetEnabled(version != 0);
	return member;
}

Shipping* PlatformSignature::CreateChild(const String& name, const String&)
{
	// Compared with the host's own tag, which may differ from the default, so reading accepts the
	// same name the host unit gives for itself.
	if (name == host.GetTag())
		return MakeMember(0);
	if (name == VersionTag)
		return MakeMember(1);
	return nullptr;
}

const char* PlatformSignature::GetTag() const
{
	return tag != nullptr ? tag : DefaultTag;
}

bool PlatformSignature::operator==(const PlatformSignature& other) const
{
	return host.GetKind() == other.host.GetKind() && version == other.version;
}

bool PlatformSignature::operator!=(const PlatformSignature& other) const
{
	return !(*this == other);
}

bool PlatformSignature::operator<(const PlatformSignature& other) const
{
	// The version decides only between equal kinds: ArchiCAD (1) with version 20 sorts before
	// Revit (3) with version 5. Like operator==, this ignores tags, so two records that differ
	// only in tag are equivalent in a sorted container.
	if (host.GetKind() != other.host.GetKind())
		return host.GetKind() < other.host.GetKind();
	return version < other.version;
}

} // namespace morvanix
