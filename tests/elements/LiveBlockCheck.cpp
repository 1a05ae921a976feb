// Installs the per-test check of live host blocks for every test of this executable.
#include "tests/support/LiveBlockCheck.h"

namespace {

const bool installed = zeltest::InstallLiveBlockCheck();

}  // namespace
