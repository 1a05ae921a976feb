// The static map of a database class's creators: made at framework start, deleted at its end, null
// before and after.
#pragma once

namespace morvanix {

template <typename Map>
class CreatorRegistry {
public:
	// A second call keeps the map there is.
	void Make()
	{
		if (map_ == nullptr)
			map_ = new Map;
	}
	void Release()
	{
		delete map_;
		map_ = nullptr;
	}
	const Map* Get() const { return map_; }

private:
	Map* map_ = nullptr;
};

}  // namespace morvanix
