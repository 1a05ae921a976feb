#include "framework/elements/shapes/ProfileMemo.h"

#include <memory>

#include "framework/geometry/polygons/CadPolygon.h"

namespace morvanix {

ProfileMemo::ProfileMemo(const ProfileMemo& other)
	: PolygonMemo(other),
	  profile(other.profile != nullptr ? new CadPolygon(*other.profile) : nullptr),
	  ownCounts(other.ownCounts)
{
}

ProfileMemo& ProfileMemo::operator=(const ProfileMemo& other)
{
	if (this != &other) {
		std::unique_ptr<CadPolygon> copy(other.profile != nullptr ? new CadPolygon(*other.profile) : nullptr);
		PolygonMemo::operator=(other);
		delete profile;
		profile = copy.release();
		ownCounts = other.ownCounts;
	}
	return *this;
}

ProfileMemo::~ProfileMemo()
{
	delete profile;
}

bool ProfileMemo::HasData() const
{
	return profile == nullptr || profile->IsValid(false);
}

bool ProfileMemo::Store(MemoStore&)
{
	return HasData();
}

void ProfileMemo::Load(MemoStore&)
{
	SetLoaded(false);
}

void ProfileMemo::AdoptProfilePolygon(CadPolygon* polygon)
{
	SetLoaded(true);
	if (polygon != profile) {
		delete profile;
		profile = polygon;
	}
}

void ProfileMemo::SetProfilePolygon(const CadPolygon& polygon)
{
	SetLoaded(true);
	CadPolygon* copy = new CadPolygon(polygon);
	delete profile;
	profile = copy;
}

CadPolygon* ProfileMemo::GetProfilePolygon()
{
	EnsureLoaded(MemoMask);
	return profile;
}

const CadPolygon* ProfileMemo::GetProfilePolygon() const
{
	return const_cast<ProfileMemo*>(this)->GetProfilePolygon();
}

}  // namespace morvanix
