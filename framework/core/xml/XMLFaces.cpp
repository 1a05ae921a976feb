/*
 * Finds which interfaces a node offers, by dynamic casts the first time a type is met and by
 * stored byte offsets afterwards. Both Of overloads pass Find the pointer they were given as the
 * base, along with the node's dynamic type. Find searches the known entries, and on a miss it
 * casts and records the distances while there is space.
 */
#include "framework/core/xml/XMLFaces.h"

#include "framework/core/xml/XMLShipping.h"

#include <cstdint>

namespace morvanix {

namespace {

// Marks a face the type lacks; 0 cannot, as it is the offset of the base's own face.
constexpr std::ptrdiff_t None = PTRDIFF_MIN;
// More types than any document has: past it, nodes are cast one by one.
constexpr size_t MaxTypes = 64;

} // namespace

XMLFaces XMLFaceCache::Of(Shipping* node)
{
	if (node == nullptr)
		return XMLFaces();
	return Find(node, false, typeid(*node), node, nullptr);
}

XMLFaces XMLFaceCache::Of(XMLShipping* node)
{
	if (node == nullptr)
		return XMLFaces();
	return Find(node, true, typeid(*node), nullptr, node);
}

XMLFaces XMLFaceCache::Find(void* from, bool fromXML, const std::type_info& type, Shipping* node, XMLShipping* xml)
{
	char* const base = static_cast<char*>(from);
	// Pointers only: a type named twice across modules just takes two entries.
	for (size_t k = 0; k < known.size(); ++k) {
		// Tries the last hit first, then the others in order without repeating it: with last 2 and
		// four entries, the order is 2, 0, 1, 3.
		const size_t i = k == 0 ? last : (k <= last ? k - 1 : k);
		const Offsets& entry = known[i];
		// Offsets hold only from the face they were measured from, so a type met through both
		// overloads gets two entries.
		if (entry.type != &type || entry.fromXML != fromXML)
			continue;
		last = i;
		auto at = [&](int i) -> char* { return entry.faces[i] != None ? base + entry.faces[i] : nullptr; };
		XMLFaces faces;
		// These indexes must keep the order in which the offsets are pushed below.
		faces.node = reinterpret_cast<Shipping*>(at(0));
		faces.xml = reinterpret_cast<XMLShipping*>(at(1));
		faces.container = reinterpret_cast<ShippingContainer*>(at(2));
		faces.sequence = reinterpret_cast<XMLArray*>(at(3));
		faces.record = reinterpret_cast<XMLAssembly*>(at(4));
		faces.map = reinterpret_cast<XMLMap*>(at(5));
		faces.unit = reinterpret_cast<ShippingUnit*>(at(6));
		faces.xmlUnit = reinterpret_cast<XMLUnit*>(at(7));
		return faces;
	}
	XMLFaces faces;
	faces.node = node != nullptr ? node : dynamic_cast<Shipping*>(xml);
	faces.xml = xml != nullptr ? xml : dynamic_cast<XMLShipping*>(node);
	if (faces.node != nullptr) {
		faces.container = dynamic_cast<ShippingContainer*>(faces.node);
		if (faces.container != nullptr) {
			faces.sequence = dynamic_cast<XMLArray*>(faces.node);
			faces.map = faces.sequence != nullptr ? dynamic_cast<XMLMap*>(faces.node) : nullptr;
			faces.record = faces.sequence == nullptr ? dynamic_cast<XMLAssembly*>(faces.node) : nullptr;
		} else {
			faces.unit = dynamic_cast<ShippingUnit*>(faces.node);
			faces.xmlUnit = faces.unit != nullptr ? dynamic_cast<XMLUnit*>(faces.node) : nullptr;
		}
	}
	if (known.size() < MaxTypes) {
		auto offset = [base](const void* face) { return face != nullptr ? static_cast<const char*>(face) - base : None; };
		known.push_back({&type,
						 fromXML,
						 {offset(faces.node), offset(faces.xml), offset(faces.container), offset(faces.sequence),
						  offset(faces.record), offset(faces.map), offset(faces.unit), offset(faces.xmlUnit)}});
	}
	return faces;
}

} // namespace morvanix
