/*
 * Wraps a POSIX file descriptor in an object that remembers how its construction went. The
 * constructors turn a location into a Linux path, look for or create the file and leave the
 * outcome in status_; Open works only when that is NoError. From then on the descriptor holds the
 * one position that reads, writes, seeks and Skip share, and mode_ decides which of them are
 * refused. The open count and the armed test failures are process-wide and unlocked.
 */
#include "platform/io/File.h"

#include "platform/io/Folder.h"
#include "platform/io/IOErrors.h"
#include "platform/io/LinuxPath.h"
#include "platform/io/Name.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IO {

namespace {

Int32 openFiles = 0;
Int32 writesUntilFailure = 0;
Int32 syncsUntilFailure = 0;

} // namespace

void FailNthWrite(Int32 n)
{
	writesUntilFailure = n > 0 ? n : 0;
}

void FailNextFlush()
{
	syncsUntilFailure = 1;
}

Int32 PendingWriteFailure()
{
	return writesUntilFailure;
}

Int32 File::OpenCount()
{
	return openFiles;
}

File::File(const Location& location, Int32 onNotFound) : location_(location)
{
	Find(onNotFound);
}

File::File(const Folder& parent, const Name& name, Int32 onNotFound)
{
	status_ = parent.GetLocation(&location_);
	if (status_ == NoError)
		status_ = location_.AppendToLocal(name);
	// Emptied so that GetLocation answers ErrBadLocation instead of handing out the parent's own
	// path as the file's.
	if (status_ != NoError) {
		location_ = Location();
		return;
	}
	// A folder with a bad status may still have given its location: the file then keeps its full
	// location, but is neither looked for nor created.
	if (parent.GetStatus() != NoError)
		status_ = parent.GetStatus();
	else
		Find(onNotFound);
}

File::~File()
{
	Close();
}

GSErrCode File::New(File*& file, const Location& location, Int32 onNotFound)
{
	file = new File(location, onNotFound);
	return file->GetStatus();
}

GSErrCode File::New(File*& file, const Folder& parent, const Name& name, Int32 onNotFound)
{
	file = new File(parent, name, onNotFound);
	return file->GetStatus();
}

void File::Find(Int32 onNotFound)
{
	if (onNotFound != Fail && onNotFound != Create && onNotFound != CreateNew) {
		status_ = ErrBadParameter;
		return;
	}
	status_ = location_.ToLinuxPath(&linuxPath_);
	if (status_ != NoError)
		return;
	if (onNotFound == CreateNew) {
		int fd = ::open(linuxPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
		status_ = fd < 0 ? ErrorFromErrno(errno) : NoError;
		// Construction only claims the name; Open takes a descriptor of its own later.
		if (fd >= 0)
			::close(fd);
		return;
	}
	struct stat st;
	// stat follows links, so a link to a folder counts as a folder. Anything else that exists
	// passes here, even a FIFO, which is refused only by Open.
	if (stat(linuxPath_.c_str(), &st) == 0) {
		status_ = S_ISDIR(st.st_mode) ? ErrIsAFolder : NoError;
		return;
	}
	// Only a missing path goes on to creation; another error, such as a folder that may not be
	// searched, is reported even with Create.
	if (errno != ENOENT || onNotFound == Fail) {
		status_ = ErrorFromErrno(errno);
		return;
	}
	// Made when missing: a FIFO put there meanwhile is refused, not waited on.
	int reason = 0;
	int fd = LinuxPath::OpenRegular(linuxPath_, O_WRONLY | O_CREAT, reason);
	if (fd < 0) {
		status_ = reason == EINVAL || reason == ENXIO ? ErrAccessDenied : ErrorFromErrno(reason);
		return;
	}
	::close(fd);
	status_ = NoError;
}

GSErrCode File::GetLocation(Location* location) const
{
	if (location == nullptr)
		return ErrBadParameter;
	*location = location_;
	return location_.IsEmpty() ? ErrBadLocation : NoError;
}

GSErrCode File::Open(Int32 mode, Int32)
{
	// status_ is not renewed after construction: a file that was missing then stays closed to this
	// object even if it has appeared since.
	if (status_ != NoError)
		return status_;
	if (IsOpen())
		return ErrAlreadyOpen;
	int flags = O_CLOEXEC;
	switch (mode) {
		case ReadMode:
			flags |= O_RDONLY;
			break;
		case WriteMode:
			flags |= O_WRONLY | O_CREAT;
			break;
		case WriteEmptyMode:
			flags |= O_WRONLY | O_CREAT | O_TRUNC;
			break;
		case ReadWriteMode:
			flags |= O_RDWR;
			break;
		default:
			return ErrBadParameter;
	}
	// Never waits on a FIFO or a device put under a file's name: only a regular file opens.
	int reason = 0;
	int fd = LinuxPath::OpenRegular(linuxPath_, flags, reason);
	if (fd < 0)
		return reason == EISDIR ? ErrIsAFolder : reason == EINVAL || reason == ENXIO ? ErrAccessDenied : ErrorFromErrno(reason);
	fd_ = fd;
	mode_ = mode;
	++openFiles;
	return NoError;
}

GSErrCode File::Close()
{
	if (!IsOpen())
		return NoError;
	int result = ::close(fd_);
	// Forgotten even when close reports an error: Linux has released the number by then, and
	// closing it again could hit a file opened since.
	fd_ = -1;
	--openFiles;
	return result == 0 ? NoError : ErrWriteFailed;
}

GSErrCode File::ReadBin(char* buffer, UInt32 count, UInt32* read)
{
	if (read != nullptr)
		*read = 0;
	if (!IsOpen())
		return ErrNotOpen;
	if (mode_ == WriteMode || mode_ == WriteEmptyMode)
		return ErrAccessDenied;
	if (count == 0)
		return NoError;
	if (buffer == nullptr)
		return ErrBadParameter;
	UInt32 done = 0;
	// One read may bring less than asked, so it repeats until count is reached or the file ends.
	// With 10 asked and 6 left, it gets 6, then 0, and answers NoError with 6.
	while (done < count) {
		ssize_t n = ::read(fd_, buffer + done, count - done);
		if (n < 0 && errno == EINTR)
			continue;
		if (n < 0) {
			if (read != nullptr)
				*read = done;
			return ErrReadFailed;
		}
		if (n == 0)
			break;
		done += static_cast<UInt32>(n);
	}
	if (read != nullptr)
		*read = done;
	return NoError;
}

GSErrCode File::WriteBin(const char* buffer, UInt32 count, UInt32* written)
{
	if (written != nullptr)
		*written = 0;
	if (!IsOpen())
		return ErrNotOpen;
	if (mode_ == ReadMode)
		return ErrAccessDenied;
	if (count == 0)
		return NoError;
	if (buffer == nullptr)
		return ErrBadParameter;
	// Refused and empty writes return earlier and do not count. Armed with 2, the first write
	// lowers it to 1 and goes through; the second reaches 0 and fails before any byte goes out.
	if (writesUntilFailure > 0 && --writesUntilFailure == 0)
		return ErrWriteFailed;
	UInt32 done = 0;
	while (done < count) {
		ssize_t n = ::write(fd_, buffer + done, count - done);
		if (n < 0 && errno == EINTR)
			continue;
		// A result of 0 counts as a failure too, otherwise the loop could turn forever without
		// progress.
		if (n <= 0) {
			if (written != nullptr)
				*written = done;
			GSErrCode err = n < 0 ? ErrorFromErrno(errno) : ErrWriteFailed;
			return err == ErrTooLarge ? ErrTooLarge : ErrWriteFailed;
		}
		done += static_cast<UInt32>(n);
	}
	if (written != nullptr)
		*written = done;
	return NoError;
}

GSErrCode File::Flush()
{
	if (!IsOpen())
		return ErrNotOpen;
	if (syncsUntilFailure > 0 && --syncsUntilFailure == 0)
		return ErrWriteFailed;
	return ::fsync(fd_) == 0 ? NoError : ErrorFromErrno(errno);
}

GSErrCode File::GetDataLength(UInt64* length) const
{
	if (length == nullptr)
		return ErrBadParameter;
	*length = 0;
	if (status_ != NoError)
		return status_;
	struct stat st;
	// An open file is measured through its descriptor, so the answer stays right for it even when
	// the path has been renamed or replaced; a closed one goes by the path.
	int result = IsOpen() ? fstat(fd_, &st) : stat(linuxPath_.c_str(), &st);
	if (result != 0)
		return ErrorFromErrno(errno);
	*length = static_cast<UInt64>(st.st_size);
	return NoError;
}

GSErrCode File::GetDataLength(UInt32* length) const
{
	if (length == nullptr)
		return ErrBadParameter;
	UInt64 full = 0;
	GSErrCode err = GetDataLength(&full);
	*length = 0;
	if (err != NoError)
		return err;
	// 4294967295 still fits; one byte more answers ErrTooLarge and leaves the length 0.
	if (full > 0xFFFFFFFFull)
		return ErrTooLarge;
	*length = static_cast<UInt32>(full);
	return NoError;
}

GSErrCode File::SetDataLength(UInt64 length)
{
	if (!IsOpen())
		return ErrNotOpen;
	if (mode_ == ReadMode)
		return ErrAccessDenied;
	// off_t is signed, so a larger length would turn negative in the cast below.
	if (length > static_cast<UInt64>(INT64_MAX))
		return ErrTooLarge;
	return ftruncate(fd_, static_cast<off_t>(length)) == 0 ? NoError : ErrorFromErrno(errno);
}

GSErrCode File::GetPosition(UInt64* position) const
{
	if (position == nullptr)
		return ErrBadParameter;
	*position = 0;
	if (!IsOpen())
		return ErrNotOpen;
	off_t at = lseek(fd_, 0, SEEK_CUR);
	if (at < 0)
		return ErrorFromErrno(errno);
	*position = static_cast<UInt64>(at);
	return NoError;
}

GSErrCode File::SetPosition(UInt64 position)
{
	if (!IsOpen())
		return ErrNotOpen;
	if (position > static_cast<UInt64>(INT64_MAX))
		return ErrTooLarge;
	return lseek(fd_, static_cast<off_t>(position), SEEK_SET) >= 0 ? NoError : ErrorFromErrno(errno);
}

GSErrCode File::Skip(UInt64 count, UInt64* skipped)
{
	if (skipped != nullptr)
		*skipped = 0;
	UInt64 at = 0;
	UInt64 length = 0;
	GSErrCode err = GetPosition(&at);
	if (err == NoError)
		err = GetDataLength(&length);
	if (err != NoError)
		return err;
	// The position may lie beyond the end, where the unsigned subtraction would wrap. With length
	// 100, position 90 and count 25, the step is 10; from position 120 it is 0 and the position
	// stays.
	UInt64 left = at < length ? length - at : 0;
	UInt64 step = count < left ? count : left;
	err = SetPosition(at + step);
	if (err == NoError && skipped != nullptr)
		*skipped = step;
	return err;
}

} // namespace IO
