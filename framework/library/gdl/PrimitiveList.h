// The drawing primitives collected from an element, each with whether an object block and whether
// a hatch was open when it arrived.
#pragma once

#include <list>
#include <stdexcept>

#include <boost/shared_ptr.hpp>

#include "framework/library/gdl/Primitive.h"

namespace morvanix {

struct PrimitiveEntry {
	boost::shared_ptr<Primitive> primitive;
	bool inObject;
	bool inHatch;
};

class PrimitiveList : public std::list<PrimitiveEntry> {
public:
	static constexpr std::size_t MaxCount = 0x1FFFFFFE;

	// std::length_error beyond MaxCount.
	void Append(const boost::shared_ptr<Primitive>& primitive, bool inObject, bool inHatch)
	{
		if (size() >= MaxCount)
			throw std::length_error("list<T> too long");
		push_back(PrimitiveEntry{primitive, inObject, inHatch});
	}
};

}  // namespace morvanix
