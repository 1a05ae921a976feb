/*
 * Supplies empty report methods, so callers need no test for a display.
 */
#include "framework/ui/progress/ProgressMonitor.h"

namespace morvanix {

ProgressMonitor::~ProgressMonitor() = default;

void ProgressMonitor::SetValue(Int32) {}

void ProgressMonitor::Increase(Int32) {}

void ProgressMonitor::Advance() {}

}  // namespace morvanix
