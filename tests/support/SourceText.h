// Files of the source tree for tests that read the sample projects and fixtures. The build tells
// the suites where the tree is (ZEL_SOURCE_DIR), so that they find it from any working folder; the
// environment's ZEL_SOURCE_DIR, when set, names another tree.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace zeltest {

inline std::string SourcePath(const std::string& relative)
{
	const char* source = std::getenv("ZEL_SOURCE_DIR");
	return std::string(source != nullptr && *source != '\0' ? source : ZEL_SOURCE_DIR) + "/" + relative;
}

// The bytes of the file; a file that cannot be read, or is empty, fails the test (naming its path)
// and gives an empty text.
inline std::string SourceText(const std::string& relative)
{
	const std::string path = SourcePath(relative);
	std::ifstream in(path, std::ios::binary);
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	if (text.empty())
		ADD_FAILURE() << "the fixture " << path << " cannot be read";
	return text;
}

}  // namespace zeltest
