// Installs the per-test check of live host blocks for every test of the executable it is linked
// into.
#include "tests/support/LiveBlockCheck.h"

namespace {

const bool installed = zeltest::InstallLiveBlockCheck();

}  // namespace
