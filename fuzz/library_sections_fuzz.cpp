// Arbitrary bytes as a stored library part's sections: each piece is a selector byte (the code
// among the part sections, bit 7: listed without content), a length byte and that many bytes. The
// part is loaded through the stand-in host into a parametric source; every script must read within
// its section, the value table must come out of any text, a picture of any bytes must keep them,
// a preview converts to PNG or to nothing, and storing and asking for parameters must work. Every host handle is freed at the end.
#include "framework/core/memory/MemoryBlock.h"
#include "framework/core/text/String.h"
#include "framework/library/parts/Image.h"
#include "framework/library/parts/Library.h"
#include "framework/library/parts/ParametricSource.h"
#include "framework/model/elements/ComponentRove.h"
#include "framework/model/text/TextDatabase.h"
#include "platform/gsroot/BM.h"
#include "sim/host/HostAttributes.h"
#include "sim/host/project/HostStore.h"
#include "sim/host/session/SimHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include "fuzz/FuzzCheck.h"

namespace {

const UInt32 Codes[] = {
	morvanix::ParametricSource::Script1D,    morvanix::ParametricSource::Script2D,
	morvanix::ParametricSource::Script3D,    morvanix::ParametricSource::TextSection,
	morvanix::ParametricSource::ValueListScript, morvanix::ParametricSource::UIScript,
	morvanix::ParametricSource::PreviewSection,  morvanix::ParametricSource::PictureSection,
	morvanix::ComponentResourceMemo::ParameterSection,
};

sim::SimHost& Host()
{
	static sim::SimHost host;
	static const bool installed = [] {
		host.Install();
		// A line per host call of every input would fill the memory of a long run.
		host.KeepCallLog(false);
		return true;
	}();
	(void)installed;
	return host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	sim::SimHost& host = Host();
	host.Store().LibraryParts().parts.clear();
	const Int64 handles = BMTest::LiveHandleCount();
	{
		const Int32 index = host.Store().LibraryParts().Add("Fuzzed", 4, 1.0, 2.0);
		sim::HostLibPart& part = host.Store().LibraryParts().parts.back();
		std::size_t at = 0;
		while (at + 2 <= size) {
			sim::HostLibPartSection section;
			section.code = Codes[(data[at] & 0x7F) % (sizeof Codes / sizeof Codes[0])];
			section.present = (data[at] & 0x80) == 0;
			const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
			if (section.present && section.code != morvanix::ComponentResourceMemo::ParameterSection)
				section.bytes.assign(reinterpret_cast<const char*>(data + at + 2), length);
			part.sections.push_back(section);
			at += 2 + length;
		}
		morvanix::Library library(nullptr, 0);
		morvanix::ObjectSource source(morvanix::ComponentRove(index, 4, &library));
		source.LoadSections();
		for (UInt32 code : Codes) {
			GSHandle section = source.FindSection(code);
			if (code == morvanix::ComponentResourceMemo::ParameterSection)
				BMKillHandle(&section);
		}
		zelfuzz::Check(std::strlen(source.Get1DScript().CStr()) <= size);
		zelfuzz::Check(std::strlen(source.Get3DScript().CStr()) <= size);
		zelfuzz::Check(std::strlen(source.GetUIScript().CStr()) <= size);
		source.GetValueList(morvanix::String("a"));
		source.GetValueList(morvanix::String(""));
		std::unique_ptr<morvanix::Image> preview(source.GetPreviewImage());
		zelfuzz::Check(preview == nullptr || !preview->IsEmpty());
		std::unique_ptr<morvanix::Image> picture(source.GetPicture());
		if (picture != nullptr && picture->IsEmpty()) {
			const GSHandle kept = picture->GetEncodedData().GetHandle();
			const GSHandle pict = source.FindSection(morvanix::ParametricSource::PictureSection);
			zelfuzz::Check(kept == nullptr || BMGetHandleSize(kept) == BMGetHandleSize(pict));
		}
		morvanix::ObjectSource copy(source);
		zelfuzz::Check(copy.GetSectionCount() == source.GetSectionCount());

		// The whole input as a value-list script.
		std::unique_ptr<morvanix::TextDatabase> table(morvanix::ParametricSource::BuildValueTable(
			morvanix::String(std::string(reinterpret_cast<const char*>(data), size).c_str())));
		const morvanix::TextRecord* key = table->GetHeader();
		zelfuzz::Check(key != nullptr && key->GetCount() == table->GetCount());
	}
	host.Store().LibraryParts().parts.clear();
	zelfuzz::Check(BMTest::LiveHandleCount() == handles);
	return 0;
}
