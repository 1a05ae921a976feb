#include "platform/io/LinuxPath.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IO {

bool LinuxPath::FollowLinks(const std::string& path, std::string& target, int& reason)
{
	constexpr int MaxLinks = 40;
	target = path;
	for (int followed = 0; followed <= MaxLinks; ++followed) {
		struct stat status;
		if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
			return true;
		std::string text(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 0) + 256, '\0');
		const ssize_t length = ::readlink(target.c_str(), &text[0], text.size());
		if (length < 0 || static_cast<std::size_t>(length) >= text.size()) {
			reason = length < 0 ? errno : ENAMETOOLONG;
			return false;
		}
		text.resize(static_cast<std::size_t>(length));
		if (text.empty() || text[0] != '/') {
			const std::size_t slash = target.rfind('/');
			text = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + text;
		}
		target = text;
	}
	reason = ELOOP;
	return false;
}

void LinuxPath::SyncFolderOf(const std::string& path)
{
	const std::size_t slash = path.rfind('/');
	const int folder = ::open(slash == std::string::npos ? "." : path.substr(0, slash + 1).c_str(),
							  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (folder < 0)
		return;
	::fsync(folder);
	::close(folder);
}

}  // namespace IO
