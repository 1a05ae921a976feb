// The view of a store being saved to one file: only the packages registered for that file's kind.
#pragma once

#include <map>

#include "framework/core/packages/PackageStore.h"

namespace morvanix {

class ContextFilter : public PackageStore::Filter {
public:
	// kinds maps package ids to their kinds; it must outlive the filter.
	ContextFilter(const std::map<UInt32, Int32>& kinds, Int32 kind) : kinds(kinds), kind(kind) {}

	// True when the package's id is registered with exactly this filter's kind.
	bool Accept(const Package* package) const override;

private:
	const std::map<UInt32, Int32>& kinds;
	Int32 kind;
};

}  // namespace morvanix
