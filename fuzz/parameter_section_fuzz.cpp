// Arbitrary bytes as a library part's 'PARD' section, turned into a parameter handle by the host
// (BuildParameterHandle) as the add-on's stored parts are: the host either refuses the bytes with
// no handle made, or hands out a handle that the parameter list reads, that builds back into the
// very same bytes (BuildParameterSection), and that the list's own handle also builds into a
// section the host takes again. Every handle is freed at the end: none may be left live.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/library/parameters/ParameterList.h"
#include "platform/api/HostApi.h"
#include "platform/api/LibPartRecords.h"
#include "platform/gsroot/BM.h"
#include "sim/host/session/SimHost.h"
#include "fuzz/FuzzCheck.h"

namespace {

sim::SimHost& Host()
{
	static sim::SimHost host;
	static const bool installed = [] {
		host.Install();
		host.KeepCallLog(false);
		return true;
	}();
	(void)installed;
	return host;
}

std::string BytesOf(GSConstHandle handle)
{
	return handle == nullptr ? std::string() : std::string(*handle, static_cast<std::size_t>(BMGetHandleSize(handle)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	Host();
	const Int64 handlesBefore = BMTest::LiveHandleCount();
	{
		HostLibPartRecord record;
		std::memset(&record, 0, sizeof record);
		HostLibPartDetails details;
		std::memset(&details, 0, sizeof details);
		GSHandle section = nullptr;
		zelfuzz::Check(BMPtrToHandle(reinterpret_cast<const char*>(data), &section, static_cast<GSSize>(size)) == NoError);
		GSHandle parameters = nullptr;
		const GSErrCode built = HostApi::BuildParameterHandle(&record, section, &details, &parameters);
		if (built != NoError || parameters == nullptr) {
			// Refused, or no parameters at all (an empty section, or sizes and details alone):
			// nothing made.
			zelfuzz::Check(parameters == nullptr);
			zelfuzz::Check(built != NoError || size == 0 || (size >= 4 && std::memcmp(data, "ZPD2", 4) == 0));
		} else {
			// Built again with sizes and details, the section reads back as the same records, and
			// builds to the very same bytes.
			GSHandle again = nullptr;
			zelfuzz::Check(HostApi::BuildParameterSection(&record, parameters, 1.5, 2.5, &details, &again) == NoError);
			GSHandle reread = nullptr;
			zelfuzz::Check(HostApi::BuildParameterHandle(&record, again, &details, &reread) == NoError);
			zelfuzz::Check(BMGetHandleSize(reread) == BMGetHandleSize(parameters));
			GSHandle twice = nullptr;
			zelfuzz::Check(HostApi::BuildParameterSection(&record, reread, 1.5, 2.5, &details, &twice) == NoError);
			zelfuzz::Check(BytesOf(twice) == BytesOf(again));
			morvanix::ParameterList::DisposeHostHandle(reread);
			BMKillHandle(&twice);
			BMKillHandle(&again);

			morvanix::ParameterList list;
			if (list.FromHostHandle(parameters)) {
				GSHandle written = nullptr;
				if (list.ToHostHandle(written) && written != nullptr) {
					GSHandle rebuilt = nullptr;
					zelfuzz::Check(HostApi::BuildParameterSection(&record, written, 0.0, 0.0, nullptr, &rebuilt) == NoError);
					GSHandle back = nullptr;
					zelfuzz::Check(HostApi::BuildParameterHandle(&record, rebuilt, &details, &back) == NoError);
					morvanix::ParameterList read;
					zelfuzz::Check(read.FromHostHandle(back));
					zelfuzz::Check(read.GetCount() == list.GetCount());
					morvanix::ParameterList::DisposeHostHandle(back);
					BMKillHandle(&rebuilt);
				}
				morvanix::ParameterList::DisposeHostHandle(written);
			}
			morvanix::ParameterList::DisposeHostHandle(parameters);
		}
		BMKillHandle(&section);
	}
	zelfuzz::Check(BMTest::LiveHandleCount() == handlesBefore);
	return 0;
}
