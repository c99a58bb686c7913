#pragma once

#include "interop/uQBEmployeeImport.h"
#include "interop/uQBFunctions.h"

class TdtmAppData;
class QWidget;

// The QuickBooks commands of the main window and the setup wizard. Both first check that a way
// to reach QuickBooks is configured (TdtmAppData::QuickBooksInstalled) and offer to set one up
// when it is not.

// The employee import, saving each employee through `save` (the employee editor's quiet save, which
// the administration layer hands in); true when it ended with Ok (employees imported).
bool ImportEmployeesFromQuickBooks(TdtmAppData& appData, const TSaveEmployeeQuietly& save, QWidget* parent);
// The time export.
void ExportTimesToQuickBooks(TdtmAppData& appData, QWidget* parent);
// How this computer reaches QuickBooks (for the options); true when saved.
bool EditQuickBooksSettings(TdtmAppData& appData, QWidget* parent);
