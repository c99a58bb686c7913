#pragma once

// Everything a client of the automation layer needs.
#include "automation/ComRuntime.h"
#include "automation/Dispatch.h"
#include "automation/HResult.h"
#include "automation/Unknown.h"
#include "automation/Variant.h"
#include "automation/WideText.h"
