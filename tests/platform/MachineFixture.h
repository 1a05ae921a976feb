// A fresh, empty machine folder for each test, removed afterwards.
#pragma once

#include "platform/io/MachineFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

class MachineFixture : public ::testing::Test {
protected:
	// Writes bytes into a Linux file (parents must exist).
	static void WriteLinuxFile(const std::string& path, const std::string& bytes)
	{
		std::ofstream out(path, std::ios::binary | std::ios::trunc);
		out << bytes;
	}

	static std::string ReadLinuxFile(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	static bool LinuxExists(const std::string& path)
	{
		struct stat st;
		return lstat(path.c_str(), &st) == 0;
	}

	static bool LinuxIsFolder(const std::string& path)
	{
		struct stat st;
		return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
	}

	// Linux path of a path below drive C: ("a/b.txt").
	std::string C(const std::string& relative = std::string()) const { return machine.DriveC(relative); }

	IO::TemporaryMachineFolder machine;
};
