#pragma once

#include "interop/uQBTypes.h"

class TAppRegistry;

// The session manager of the transport the settings name (QuickBooksTransport with
// QuickBooksLocation: the simulated company's file, or the folder of IIF files). Raises
// EQuickBooksFileError when none is configured.
TQBSessionManagerFactory QBSessionManagerFactory(const TAppRegistry& settings);
