// The error codes of the file-system stand-ins (host error codes: negative 32-bit, 0 = none).
#pragma once

#include "platform/gsroot/GSTypes.h"

namespace IO {

constexpr GSErrCode ErrBadLocation = static_cast<GSErrCode>(0x81090001u); // no absolute local path
constexpr GSErrCode ErrNotFound = static_cast<GSErrCode>(0x81090002u);
constexpr GSErrCode ErrAlreadyExists = static_cast<GSErrCode>(0x81090003u);
constexpr GSErrCode ErrNotAFolder = static_cast<GSErrCode>(0x81090004u);
constexpr GSErrCode ErrIsAFolder = static_cast<GSErrCode>(0x81090005u);
constexpr GSErrCode ErrNotOpen = static_cast<GSErrCode>(0x81090006u);
constexpr GSErrCode ErrAlreadyOpen = static_cast<GSErrCode>(0x81090007u);
constexpr GSErrCode ErrAccessDenied = static_cast<GSErrCode>(0x81090008u);
constexpr GSErrCode ErrBadName = static_cast<GSErrCode>(0x81090009u);
constexpr GSErrCode ErrBadParameter = static_cast<GSErrCode>(0x8109000Au);
constexpr GSErrCode ErrReadFailed = static_cast<GSErrCode>(0x8109000Bu);
constexpr GSErrCode ErrWriteFailed = static_cast<GSErrCode>(0x8109000Cu); // also the injected failure
constexpr GSErrCode ErrTooLarge = static_cast<GSErrCode>(0x8109000Du);
constexpr GSErrCode ErrNoLocalName = static_cast<GSErrCode>(0x8109000Eu); // a root has no last name

// An errno value of a failed system call as one of the codes above.
GSErrCode ErrorFromErrno(int error);

} // namespace IO
