// The owning list of a curtain wall's part wrappers, in the order of the host's records: clearing
// or destroying it deletes every wrapper.
#pragma once

#include <cstddef>
#include <stdexcept>

#include "framework/geometry/basics/Vector.h"

namespace morvanix {

template <class T>
class PartList : public Vector<T> {
public:
	PartList() = default;
	PartList(const PartList&) = delete;
	PartList& operator=(const PartList&) = delete;

	std::size_t GetCount() const { return Vector<T>::GetCount(); }
	// The wrapper at the index (kept by the list); std::out_of_range past the end.
	T* GetAt(std::size_t index) const
	{
		if (index >= Vector<T>::GetCount())
			throw std::out_of_range("invalid vector<T> subscript");
		return (*this)[static_cast<UInt32>(index)];
	}
	// Takes the wrapper (null is kept as an empty entry).
	void Add(T* item) { Vector<T>::Append(item); }
	void Reserve(std::size_t count)
	{
		if (count > Vector<T>::MaxCount)
			throw std::length_error("vector<T> too long");
		Vector<T>::Reserve(static_cast<UInt32>(count));
	}
};

}  // namespace morvanix
