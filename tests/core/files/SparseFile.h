// Files of 4 GiB and more that take a few kilobytes of disk: the length is set, not written.
#pragma once

#include <cstdint>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace filetest {

constexpr std::uint64_t FourGiB = std::uint64_t(1) << 32;

// A file of size bytes at the Linux path: head at its start, tail at its end, zeros between.
inline bool MakeSparseFile(const std::string& path, std::uint64_t size, const std::string& head,
						   const std::string& tail)
{
	const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
	if (fd < 0)
		return false;
	const bool made = ::ftruncate(fd, static_cast<off_t>(size)) == 0 &&
					  ::pwrite(fd, head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()) &&
					  ::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(size - tail.size())) ==
						  static_cast<ssize_t>(tail.size());
	return ::close(fd) == 0 && made;
}

// count bytes at offset of the file at the Linux path ("" when they cannot be read).
inline std::string ReadAt(const std::string& path, std::uint64_t offset, size_t count)
{
	std::string bytes(count, '\0');
	const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return "";
	const ssize_t n = ::pread(fd, &bytes[0], count, static_cast<off_t>(offset));
	::close(fd);
	return n == static_cast<ssize_t>(count) ? bytes : "";
}

inline std::uint64_t FileSize(const std::string& path)
{
	const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return 0;
	const off_t size = ::lseek(fd, 0, SEEK_END);
	::close(fd);
	return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace filetest
