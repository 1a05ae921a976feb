// The bytes of a file of the source tree (ZEL_SOURCE_DIR, else the working folder), for tests that
// read the sample projects and fixtures; empty when the file cannot be read.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace zeltest {

inline std::string SourceText(const std::string& relative)
{
	const char* source = std::getenv("ZEL_SOURCE_DIR");
	std::ifstream in(std::string(source != nullptr ? source : ".") + "/" + relative, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zeltest
