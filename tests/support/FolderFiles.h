// Files and folders of a test's own machine folder, read as they are.
#pragma once

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zeltest {

// The file's bytes; empty when it cannot be read.
inline std::string FileBytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The names in the folder but "." and "..", sorted; none when it cannot be read.
inline std::vector<std::string> NamesIn(const std::string& folder)
{
	std::vector<std::string> names;
	if (DIR* dir = ::opendir(folder.c_str())) {
		while (const dirent* entry = ::readdir(dir)) {
			const std::string name = entry->d_name;
			if (name != "." && name != "..")
				names.push_back(name);
		}
		::closedir(dir);
	}
	std::sort(names.begin(), names.end());
	return names;
}

}  // namespace zeltest
