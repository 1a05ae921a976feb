// A part of a test played as a user without privileges, in a child process of its own: run as root
// (as CI is), the child becomes nobody, so that the file modes it meets hold for it; run as another
// user, the child stays that user. The child answers with its exit code; it never touches gtest.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <ftw.h>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged {

// The exit code of a child that could not give up root's rights.
constexpr int NotDropped = 125;

inline bool AsRoot()
{
	return ::geteuid() == 0;
}

// The user and group the child plays: nobody's under root, else the caller's own.
inline bool Target(uid_t& uid, gid_t& gid)
{
	if (!AsRoot()) {
		uid = ::geteuid();
		gid = ::getegid();
		return true;
	}
	const passwd* nobody = ::getpwnam("nobody");
	if (nobody == nullptr)
		return false;
	uid = nobody->pw_uid;
	gid = nobody->pw_gid;
	return true;
}

// Gives a whole tree (links themselves, never followed) to the played user; as another user there
// is nothing to give.
inline bool GiveTree(const std::string& path)
{
	static uid_t uid = 0;
	static gid_t gid = 0;
	if (!AsRoot())
		return true;
	if (!Target(uid, gid))
		return false;
	return ::nftw(
			   path.c_str(),
			   [](const char* entry, const struct stat*, int, FTW*) { return ::lchown(entry, uid, gid) == 0 ? 0 : 1; },
			   16, FTW_PHYS) == 0;
}

// Makes path the file of a user other than the played one where it can (root's, as root), with the
// mode: read-only or closed to the played user.
inline bool TakeAway(const std::string& path, mode_t mode)
{
	if (AsRoot() && ::lchown(path.c_str(), 0, 0) != 0)
		return false;
	return ::chmod(path.c_str(), mode) == 0;
}

// Runs body (answering an exit code, 0 for all well) in a child process as the played user; the
// child's exit code, NotDropped when it could not become that user, -1 when it did not exit.
template <typename Body>
int Run(Body body)
{
	uid_t uid = 0;
	gid_t gid = 0;
	if (!Target(uid, gid))
		return NotDropped;
	const pid_t child = ::fork();
	if (child < 0)
		return -1;
	if (child == 0) {
		if (AsRoot() && (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
						 ::setresuid(uid, uid, uid) != 0 || ::geteuid() == 0))
			::_exit(NotDropped);
		::_exit(body());
	}
	int status = 0;
	if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
		return -1;
	return WEXITSTATUS(status);
}

}  // namespace unprivileged
