// What the project file tests share: a read that must fail with its line, and a project that must
// open as it was saved.
#pragma once

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectDifference.h"
#include "sim/host/project/ProjectFile.h"

namespace projectfiletest {

// Reading text into store fails with an error that begins with message.
inline void ExpectReadFails(const std::string& text, const char* message, sim::HostStore& store)
{
	std::string error;
	EXPECT_FALSE(sim::ReadProjectFile(text, store, error));
	EXPECT_EQ(error.compare(0, std::strlen(message), message), 0) << error;
}

// The line of the text a reader's "line N: ..." error names.
inline std::string LineOf(const std::string& text, const std::string& error)
{
	int line = 0;
	if (std::sscanf(error.c_str(), "line %d", &line) != 1 || line < 1)
		return std::string();
	std::istringstream lines(text);
	std::string one;
	for (int n = 1; std::getline(lines, one); ++n) {
		if (n == line)
			return one.substr(0, 600);
	}
	return std::string();
}

// Saved and opened, the project is the one held (ProjectDifference), and it saves again to the
// same text.
inline ::testing::AssertionResult OpensAsSaved(const sim::HostStore& held)
{
	const std::string written = sim::WriteProjectFile(held);
	sim::HostStore opened;
	std::string error;
	if (!sim::ReadProjectFile(written, opened, error))
		return ::testing::AssertionFailure() << "the saved project does not open: " << error << "\n  "
											 << LineOf(written, error);
	const std::string difference = sim::ProjectDifference(held, opened);
	if (!difference.empty())
		return ::testing::AssertionFailure() << "the project opens changed: " << difference;
	const std::string again = sim::WriteProjectFile(opened);
	if (again != written) {
		std::size_t at = 0;
		while (at < again.size() && at < written.size() && again[at] == written[at])
			++at;
		const std::size_t newline = written.rfind('\n', at);
		const std::size_t from = newline == std::string::npos ? 0 : newline + 1;
		return ::testing::AssertionFailure() << "a second save differs from the first at byte " << at << ":\n  "
											 << written.substr(from, 300) << "\n  " << again.substr(from, 300);
	}
	return ::testing::AssertionSuccess();
}

}  // namespace projectfiletest
