// Stands in for the communicator ahead of it: takes every request ('VARU', 'RIRI'), notes its
// commands, hands the request's receiver a prepared result list (none when there is none) and
// answers as told.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "addon/AnnotationMenu.h"
#include "addon/Command.h"
#include "addon/CommandList.h"
#include "addon/Result.h"
#include "addon/ResultList.h"
#include "addon/ResultReceiver.h"
#include "framework/core/events/Subscriber.h"

namespace addontest {

class PreparedAnswers : public morvanix::Subscriber {
public:
	PreparedAnswers() { SetPriority(65535); }

	void GetEventSpecs(morvanix::EventSpecList& specs) const override
	{
		specs.push_back(morvanix::EventSpec(zellink::AnnotationMenu::EventClass, zellink::CommandList::EventCode));
	}
	bool Dispatch(morvanix::Event& event) override
	{
		++requests;
		commands.clear();
		if (auto* request = dynamic_cast<zellink::CommandList*>(&event)) {
			for (std::size_t i = 0; i < request->GetCommandCount(); ++i)
				commands.push_back(std::string(request->GetCommand(i)->GetTag()) + " " +
								   std::to_string(request->GetCommand(i)->GetCommandID()));
			if (during)
				during();
			if (answer && request->GetReceiver() != nullptr)
				request->GetReceiver()->Receive(0, answer);
		}
		return handled;
	}

	// A list of the given results, which it takes.
	static boost::shared_ptr<zellink::ResultList> ListOf(const std::vector<zellink::Result*>& results)
	{
		boost::shared_ptr<zellink::ResultList> list(new zellink::ResultList);
		for (zellink::Result* result : results)
			list->Append(result);
		return list;
	}

	boost::shared_ptr<zellink::ResultList> answer;
	bool handled = true;
	std::function<void()> during;
	int requests = 0;
	std::vector<std::string> commands;  // "tag id" of the last request's commands
};

}  // namespace addontest
