// What reading a body from the host's 3D data keeps: the own index given to each host item, by
// the host's 3D kind (body 1, face 2, face-edge 3, edge 4, vertex 5, vector 6) and host index.
#pragma once

#include <map>
#include <utility>

#include "platform/gsroot/GSTypes.h"
#include "platform/gsroot/HostNew.h"

namespace morvanix {

class Builder {
public:
	class IndexRove : public GS::HostAllocated {
	public:
		typedef std::pair<Int32, Int32> Key;

		IndexRove() = default;
		virtual ~IndexRove() = default;
		// The own index stored for the host item; false when none is.
		bool Find(Int32 kind, Int32 index, Int32& own) const
		{
			auto found = map.find(Key(kind, index));
			if (found == map.end())
				return false;
			own = found->second;
			return true;
		}
		void Put(Int32 kind, Int32 index, Int32 own) { map[Key(kind, index)] = own; }

	private:
		std::map<Key, Int32> map;
	};
};

}  // namespace morvanix
