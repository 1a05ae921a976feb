/*
 * Implements the layer attribute and its state flags. The first layer is special: its name comes
 * from the framework's string list through BuiltInName, both when a layer is looked up by name and
 * when one is built from a host record. The flag readers and setters all work on one 16-bit word,
 * reached through GetFlags and SetFlags.
 */
#include "framework/model/attributes/Layer.h"

#include <string>

#include "framework/core/host/FrameworkText.h"
#include "framework/core/host/Host.h"
#include "framework/model/elements/ElementRove.h"

namespace morvanix {

namespace {

// The name field of a layer 1 record takes the built-in name, terminator included.
constexpr Int32 BuiltInNameBytes = 256;

}  // namespace

String Layer::BuiltInName()
{
	// Kept outside the host's memory: it lives as long as the add-on.
	static bool loaded = false;
	static std::string name;
	if (!loaded) {
		name = theHost.LoadString(frameworktext::List, frameworktext::BuiltInLayer).CStr();
		// Set only after the text is stored, so a load that throws is tried again on the next
		// call.
		loaded = true;
	}
	return String(name.c_str());
}

Layer::Layer(const AttributeRove& link) : RecordAttribute(link, AttributeType::Layer)
{
}

Layer::Layer(const String& name)
	: RecordAttribute(AttributeRove(name, AttributeType::Layer, GetProjectSpecification()), AttributeType::Layer)
{
	const String builtIn = BuiltInName();
	// The empty test stops an empty name from matching layer 1 when no built-in text was loaded.
	if (!builtIn.IsEmpty() && name == builtIn)
		rove = AttributeRove(1, AttributeType::Layer, GetProjectSpecification());
	NameUnknown(name);
}

Layer::Layer() : RecordAttribute(AttributeRove(), AttributeType::Layer)
{
	ResetRecord();
}

Layer::Layer(const HostAttributeRecord& record, const AttributeRove& link)
	: RecordAttribute(record, link, AttributeType::Layer)
{
	// The parameter hides the member of the same name, hence this->.
	if (this->record->header.index == 1)
		BuiltInName().CopyTo(this->record->header.name, BuiltInNameBytes);
}

Layer::Layer(const Layer& other) : RecordAttribute(other)
{
}

Layer& Layer::operator=(const Layer& other)
{
	RecordAttribute::operator=(other);
	return *this;
}

Attribute* Layer::Clone() const
{
	return new Layer(*this);
}

void Layer::SetDefaults(HostLayerRecord& record)
{
	record.header.typeID = AttributeType::Layer;
	// Defaults belong to no host layer, so the link is dropped too.
	rove.Clear();
}

bool Layer::IsHidden() const
{
	return (GetFlags() & HiddenFlag) != 0;
}

bool Layer::IsLocked() const
{
	return (GetFlags() & LockedFlag) != 0;
}

bool Layer::IsInWorkspace() const
{
	// The bit means outside, so the test is reversed: flags of 0 read as in the workspace.
	return (GetFlags() & OutsideWorkspaceFlag) == 0;
}

bool Layer::IsFlag4Set() const
{
	return (GetFlags() & Flag4) != 0;
}

void Layer::SetFlag(UInt16 flag, bool on)
{
	const UInt16 flags = GetFlags();
	// Other bits are kept: 0x0005 with LockedFlag on becomes 0x0007, and with HiddenFlag off
	// 0x0004. The cast trims the int that ~ produces.
	SetFlags(static_cast<UInt16>(on ? flags | flag : flags & ~flag));
}

void Layer::SetHidden(bool hidden)
{
	SetFlag(HiddenFlag, hidden);
}

void Layer::SetLocked(bool locked)
{
	SetFlag(LockedFlag, locked);
}

Attribute* Layer::Create(const HostAttributeRecord& record, const AttributeRove& link)
{
	return record.header.typeID == AttributeType::Layer ? new Layer(record, link) : nullptr;
}

}  // namespace morvanix
