// The project's drawings of one kind, by database id (16-bit part first, then the 32-bit part,
// both signed); the list owns them. Access by position goes through an array kept in id order.
#pragma once

#include <map>
#include <vector>

#include "framework/model/drawings/Drawing.h"

namespace morvanix {

template <typename T>
class DatabaseList : public GS::HostAllocated {
public:
	DatabaseList() = default;
	DatabaseList(const DatabaseList&) = delete;
	DatabaseList& operator=(const DatabaseList&) = delete;
	virtual ~DatabaseList() { Clear(); }

	Int32 GetCount() const { return static_cast<Int32>(byId.size()); }
	// Null for a position outside 0 .. count - 1.
	T* GetAt(Int32 position)
	{
		if (position < 0 || position >= GetCount())
			return nullptr;
		if (ordered.size() != byId.size()) {
			ordered.clear();
			ordered.reserve(byId.size());
			for (auto& entry : byId)
				ordered.push_back(entry.second);
		}
		return ordered[static_cast<std::size_t>(position)];
	}
	T* Find(DatabaseId id) const
	{
		auto found = byId.find(id);
		return found != byId.end() ? found->second : nullptr;
	}
	// Takes the drawing; one already under the id is deleted.
	void Put(DatabaseId id, T* drawing)
	{
		T*& entry = byId[id];
		if (entry != drawing)
			delete entry;
		entry = drawing;
		ordered.clear();
	}
	// Hands out the drawing of the id (null for none); the caller owns it.
	T* Take(DatabaseId id)
	{
		auto found = byId.find(id);
		if (found == byId.end())
			return nullptr;
		T* drawing = found->second;
		byId.erase(found);
		ordered.clear();
		return drawing;
	}
	void Clear()
	{
		for (auto& entry : byId)
			delete entry.second;
		byId.clear();
		ordered.clear();
	}

private:
	struct IdLess {
		bool operator()(const DatabaseId& a, const DatabaseId& b) const
		{
			return a.index != b.index ? a.index < b.index : a.id < b.id;
		}
	};

	std::map<DatabaseId, T*, IdLess> byId;
	std::vector<T*> ordered;  // byId's drawings in order; empty after a change
};

class Detail;
class Document3D;
class Elevation;
class InteriorElevation;
class Layout;
class Section;
class Worksheet;

class DetailList : public DatabaseList<Detail> {};
class Document3DList : public DatabaseList<Document3D> {};
class ElevationList : public DatabaseList<Elevation> {};
class InteriorElevationList : public DatabaseList<InteriorElevation> {};
class LayoutList : public DatabaseList<Layout> {};
class SectionList : public DatabaseList<Section> {};
class WorksheetList : public DatabaseList<Worksheet> {};

}  // namespace morvanix
