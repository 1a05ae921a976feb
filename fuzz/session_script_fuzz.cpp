// Arbitrary bytes as a session script of the stand-in host, parsed only (never run). A script that
// parses is written back, one statement a line with every argument quoted, and must parse to the
// same steps; a script that fails keeps no steps and names its source and line.
#include "sim/host/session/SessionScript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "fuzz/FuzzCheck.h"

namespace {

std::string Quoted(const std::string& text)
{
	std::string out = "\"";
	for (char c : text) {
		if (c == '"' || c == '\\')
			out += '\\';
		out += c;
	}
	return out + "\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > 65536)
		return 0;
	const std::string text(reinterpret_cast<const char*>(data), size);
	sim::SessionScript script;
	if (!script.Parse(text, "fuzz.zss")) {
		zelfuzz::Check(script.Steps().empty() && script.Error().rfind("fuzz.zss:", 0) == 0);
		return 0;
	}
	zelfuzz::Check(script.Error().empty());
	std::string written;
	Int32 previousLine = 0;
	for (const sim::SessionStep& step : script.Steps()) {
		zelfuzz::Check(step.line > previousLine);
		previousLine = step.line;
		std::string line = step.word;
		for (const std::string& argument : step.arguments)
			line += " " + Quoted(argument);
		// Quoting a bare word full of backslashes may make its line too long to read back.
		if (line.size() > sim::SessionScript::MaxLineBytes)
			return 0;
		written += line + "\n";
	}
	sim::SessionScript again;
	zelfuzz::Check(again.Parse(written, "again.zss"));
	zelfuzz::Check(again.Steps().size() == script.Steps().size());
	for (std::size_t i = 0; i < script.Steps().size(); ++i) {
		const sim::SessionStep& a = script.Steps()[i];
		const sim::SessionStep& b = again.Steps()[i];
		zelfuzz::Check(a.word == b.word && a.arguments == b.arguments && a.number == b.number);
	}
	return 0;
}
