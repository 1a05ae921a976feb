/*
 * Starts a stream with no flags and a good state.
 */
#include "framework/core/files/CadIO.h"

namespace morvanix {

CadIO::CadIO() : flags(0), state(0) {}

CadIO::~CadIO() = default;

} // namespace morvanix
