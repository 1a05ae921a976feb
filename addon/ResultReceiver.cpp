/*
 * Picks result lists out of the messages by a cast that shares ownership, so a kept list outlives
 * its delivery.
 */
#include "addon/ResultReceiver.h"

#include <boost/pointer_cast.hpp>

#include "addon/ResultList.h"

namespace zellink {

void ResultReceiver::Receive(UInt32, const boost::shared_ptr<morvanix::Message>& message)
{
	boost::shared_ptr<ResultList> list = boost::dynamic_pointer_cast<ResultList>(message);
	if (list)
		resultList = list;
}

}  // namespace zellink
