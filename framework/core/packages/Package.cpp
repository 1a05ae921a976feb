/*
 * Supplies the default behaviour of packages, which derived classes complete with Clone,
 * GetPackageID and their record.
 */
#include "framework/core/packages/Package.h"

#include <memory>

namespace morvanix {

Package::Package()
{
	timeStamp.Now();
}

// The copy keeps the source's time stamp; only the default constructor and Touch set a new one.
Package::Package(const Package& other) = default;

Package& Package::operator=(const Package& other) = default;

Package::~Package() = default;

Package* Package::Copy() const
{
	return Clone();
}

Package* Package::CopyEmpty() const
{
	// Held by a smart pointer so that the clone is freed if Reset throws.
	std::unique_ptr<Package> copy(Clone());
	copy->Reset();
	return copy.release();
}

Time Package::GetTimeStamp() const
{
	return timeStamp;
}

Package* Package::ExportCopy() const
{
	return nullptr;
}

void Package::Merge(const Package*)
{
}

bool Package::IsActive() const
{
	return true;
}

void Package::Touch()
{
	timeStamp.Now();
}

}  // namespace morvanix
