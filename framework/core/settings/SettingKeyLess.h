// The ordering of settings as keys of shared pools (maps keyed by shared settings, such as the
// process-wide pool of shared enumeration values). IsLess cannot serve there: its tolerance is not
// transitive and settings of different classes never compare. This is a strict weak ordering: an
// empty pointer first, then by type code, then by exact value (reals by value with NaN last, times
// by Time's order, texts by String::Compare), so two keys are equivalent only when they are of the
// same class and hold the same value.
#pragma once

#include <boost/shared_ptr.hpp>

namespace morvanix {

class Setting;

struct SettingKeyLess {
	bool operator()(const Setting& a, const Setting& b) const;
	bool operator()(const Setting* a, const Setting* b) const;
	bool operator()(const boost::shared_ptr<Setting>& a, const boost::shared_ptr<Setting>& b) const
	{
		return (*this)(a.get(), b.get());
	}
	bool operator()(const boost::shared_ptr<const Setting>& a, const boost::shared_ptr<const Setting>& b) const
	{
		return (*this)(a.get(), b.get());
	}
};

}  // namespace morvanix
