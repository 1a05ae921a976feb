/*
 * Starts a CadIO with its flags and state both zero.
 */
#include "framework/core/CadIO.h"

namespace morvanix {

CadIO::CadIO() : flags(0), state(0) {}

CadIO::~CadIO() = default;

} // namespace morvanix
