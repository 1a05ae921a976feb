/*
 * Accepts a package whose id is listed under the filter's own kind; null and unlisted packages are
 * refused.
 */
#include "framework/core/ContextFilter.h"

#include "framework/core/Package.h"

namespace morvanix {

bool ContextFilter::Accept(const Package* package) const
{
	if (package == nullptr)
		return false;
	auto found = kinds.find(package->GetPackageID());
	return found != kinds.end() && found->second == kind;
}

}  // namespace morvanix
