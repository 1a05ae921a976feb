// The framework's allocation failure: a std::bad_alloc whose what() is "bad allocation".
#pragma once

#include <new>

namespace morvanix {

class BadAllocation : public std::bad_alloc {
public:
	const char* what() const noexcept override { return "bad allocation"; }
};

}  // namespace morvanix
