// Where a tool gets the annotator's answer: the communicator hands the result list to the command
// list's receiver, which keeps the last one delivered.
#pragma once

#include <boost/shared_ptr.hpp>

#include "framework/ui/events/Receiver.h"

namespace zellink {

class ResultList;

class ResultReceiver : public morvanix::Receiver {
public:
	// A result list replaces the one kept before; any other message is ignored.
	void Receive(UInt32 sender, const boost::shared_ptr<morvanix::Message>& message) override;
	// The list kept, empty when none came.
	boost::shared_ptr<ResultList> GetResultList() const { return resultList; }

private:
	boost::shared_ptr<ResultList> resultList;
};

}  // namespace zellink
