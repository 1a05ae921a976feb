// Tests of files, folders and data files: a fresh machine folder with the folder C:\work, and no
// host memory, open file or open registry key left behind.
#pragma once

#include "sim/host/session/SimHostFixture.h"

#include "framework/core/text/String.h"
#include "platform/io/File.h"
#include "platform/io/MachineFolder.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

class FileFixture : public sim::MemoryCheckedTest {
protected:
	void SetUp() override { ASSERT_TRUE(IO::MachineFolder::MakeWindowsFolders("C:\\work")); }
	void TearDown() override
	{
		IO::FailNthWrite(0);
		EXPECT_EQ(0, IO::File::OpenCount()) << "files left open";
		EXPECT_EQ(0, zelwin::OpenRegistryKeyCount()) << "registry keys left open";
	}

	// Linux path of C:\work\<relative> ('/' separators in relative).
	std::string Linux(const std::string& relative = std::string()) const { return machine.DriveC("work/" + relative); }
	// Windows path C:\work\<relative> as a String.
	static morvanix::String Windows(const std::string& relative = std::string())
	{
		return morvanix::String(("C:\\work\\" + relative).c_str());
	}

	void WriteFile(const std::string& relative, const std::string& bytes) const
	{
		std::ofstream out(Linux(relative), std::ios::binary | std::ios::trunc);
		out << bytes;
	}
	std::string ReadFile(const std::string& relative) const
	{
		std::ifstream in(Linux(relative), std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}
	void MakeFolder(const std::string& relative) const { ASSERT_TRUE(IO::MachineFolder::MakeLinuxFolders(Linux(relative))); }
	bool Exists(const std::string& relative) const
	{
		struct stat st;
		return lstat(Linux(relative).c_str(), &st) == 0;
	}

	IO::TemporaryMachineFolder machine;
};
