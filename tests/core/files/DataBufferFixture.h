// Tests of the data buffers and their users: a fresh machine folder with the folder C:\data, and
// no host memory or open file left behind.
#pragma once

#include "sim/host/session/SimHostFixture.h"

#include "platform/io/File.h"
#include "platform/io/MachineFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

class DataBufferFixture : public sim::MemoryCheckedTest {
protected:
	void SetUp() override { ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\data")); }
	void TearDown() override
	{
		IO::FailNthWrite(0);
		EXPECT_EQ(0, IO::File::OpenCount());
	}

	// Linux path of C:\data\<name>.
	std::string LinuxPath(const std::string& name) const { return machine.DriveC("data/" + name); }
	static std::string WindowsPath(const std::string& name) { return "C:\\data\\" + name; }

	void WriteFile(const std::string& name, const std::string& bytes) const
	{
		std::ofstream out(LinuxPath(name), std::ios::binary | std::ios::trunc);
		out << bytes;
	}

	std::string ReadFile(const std::string& name) const
	{
		std::ifstream in(LinuxPath(name), std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	IO::TemporaryMachineFolder machine;
};
