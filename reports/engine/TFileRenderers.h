#pragma once

#include "reports/engine/TReportRenderer.h"

#include <memory>
#include <vector>

// The file outputs a user can choose from, in the order they are offered.
std::vector<std::unique_ptr<TReportRenderer>> CreateFileRenderers();
