// The host's exceptions. GS::Exception is the common base; each kind is a small subclass.
#pragma once

#include <exception>

namespace GS {

class Exception : public std::exception {
public:
	explicit Exception(const char* message = "host exception") noexcept : message_(message) {}
	const char* what() const noexcept override { return message_; }

private:
	const char* message_;  // always a static text
};

// Raised when an object cannot be allocated through the host's memory manager.
class OutOfMemoryException : public Exception {
public:
	OutOfMemoryException() noexcept : Exception("out of memory") {}
};

// Raised by the host's VA arrays for an index outside 1 ... count.
class VAIllegalIndexException : public Exception {
public:
	VAIllegalIndexException() noexcept : Exception("VA::operator[]: wrong index") {}
};

// A host failure carrying the host's error code.
class GSException : public Exception {
public:
	explicit GSException(int errorCode) noexcept : Exception("host error"), errorCode_(errorCode) {}
	int GetErrorCode() const noexcept { return errorCode_; }

private:
	int errorCode_;
};

}  // namespace GS
