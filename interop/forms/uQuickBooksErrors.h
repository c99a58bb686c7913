#pragma once

#include "interop/uQBFunctions.h"

#include <QString>

// Shows a QuickBooks failure: stERRORQBACCESS when QuickBooks' user denied access, the error's own
// text when it was written for the user (IIF files), otherwise stERRORQBOPEN.
void ShowQuickBooksError(const EQuickBooksError& error);
// The text ShowQuickBooksError shows.
QString QuickBooksErrorText(const EQuickBooksError& error);
