/*
 * Publishes one select-annotation command and reads the answer back through the receiver handed to
 * the command list. The answer passes a chain of checks, from the number of results through
 * command ID and status to the result's type, and the first one that fails ends the request with
 * false.
 */
#include "addon/SelectAnnotationRequest.h"

#include <boost/shared_ptr.hpp>

#include "addon/Annotation.h"
#include "addon/Command.h"
#include "addon/CommandList.h"
#include "addon/ResourceIds.h"
#include "addon/Result.h"
#include "addon/ResultList.h"
#include "addon/ResultReceiver.h"
#include "addon/Status.h"
#include "framework/core/addonbase/Addon.h"
#include "framework/core/host/Host.h"
#include "framework/ui/dialogs/Alert.h"

namespace zellink {

namespace {

constexpr UInt32 RequestID = 1;
constexpr Int32 ErrorTexts = ResourceIds::ErrorTexts;
constexpr Int32 EmptyClauseItem = 6;

}  // namespace

bool RunSelectAnnotation(Annotation& chosen)
{
	morvanix::Addon* addon = morvanix::Addon::GetGlobal();
	if (addon == nullptr)
		return false;
	// Declared outside the block because the list is given its address and the answer is fetched
	// from it after the list is gone.
	ResultReceiver receiver;
	{
		CommandList request(&receiver);
		request.Append(new SelectAnnotationCommand(RequestID));
		if (!addon->Publish(request))
			return false;
	}
	const boost::shared_ptr<ResultList> answer = receiver.GetResultList();
	if (!answer || answer->GetResultCount() != 1)
		return false;
	const Result* only = answer->GetResult(0);
	if (only->GetCommandID() != RequestID || only->GetStatus() != Status::noError)
		return false;
	const auto* result = dynamic_cast<const SelectAnnotationResult*>(only);
	if (result == nullptr || !result->hasAnnotation)
		return false;
	chosen = result->annotation;
	if (chosen.originalDisplayTitle.IsEmpty()) {
		morvanix::ErrorAlert(morvanix::String()).Show(morvanix::theHost.LoadString(ErrorTexts, EmptyClauseItem));
		return false;
	}
	return true;
}

}  // namespace zellink
