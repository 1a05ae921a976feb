/*
 * Looks up the package's id in the map and compares kinds; a null package or an unregistered id is
 * rejected.
 */
#include "framework/core/packages/ContextFilter.h"

#include "framework/core/packages/Package.h"

namespace morvanix {

bool ContextFilter::Accept(const Package* package) const
{
	if (package == nullptr)
		return false;
	auto found = kinds.find(package->GetPackageID());
	return found != kinds.end() && found->second == kind;
}

}  // namespace morvanix
