// What the project file tests share: a read that must fail with its line.
#pragma once

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "sim/host/project/HostStore.h"
#include "sim/host/project/ProjectFile.h"

namespace projectfiletest {

// Reading text into store fails with an error that begins with message.
inline void ExpectReadFails(const std::string& text, const char* message, sim::HostStore& store)
{
	std::string error;
	EXPECT_FALSE(sim::ReadProjectFile(text, store, error));
	EXPECT_EQ(error.compare(0, std::strlen(message), message), 0) << error;
}

}  // namespace projectfiletest
