// The faces of a serialisation node (its Shipping, XMLShipping, container, record, sequence, map
// and unit sides), found by casting once per node type. Every object of one type has its faces
// at the same offsets from each other, so the cache keeps those offsets instead of casting every
// node: cross casts through the virtual bases are not cheap.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace morvanix {

class Shipping;
class ShippingContainer;
class ShippingUnit;
class XMLArray;
class XMLAssembly;
class XMLMap;
class XMLShipping;
class XMLUnit;

struct XMLFaces {
	Shipping* node = nullptr;
	XMLShipping* xml = nullptr;
	ShippingContainer* container = nullptr;
	XMLArray* sequence = nullptr;
	XMLAssembly* record = nullptr;
	XMLMap* map = nullptr;
	ShippingUnit* unit = nullptr;
	XMLUnit* xmlUnit = nullptr;
};

class XMLFaceCache {
public:
	// All null for a null node.
	XMLFaces Of(Shipping* node);
	XMLFaces Of(XMLShipping* node);

private:
	struct Offsets {
		const std::type_info* type;
		bool fromXML;  // offsets from the XMLShipping face, else from the Shipping face
		std::ptrdiff_t faces[8];
	};
	XMLFaces Find(void* from, bool fromXML, const std::type_info& type, Shipping* node, XMLShipping* xml);

	std::vector<Offsets> known;
	// The entry found last: a walk meets the same few types again and again.
	size_t last = 0;
};

} // namespace morvanix
