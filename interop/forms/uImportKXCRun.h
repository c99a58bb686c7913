#pragma once

// The version-1 import as the user runs it, from the main window ("Import Data From Version 1.0")
// or from the setup wizard: the file is picked and checked, the import runs behind a progress
// notice with a Cancel button, and its outcome is told in a message box.

#include <QString>

class QWidget;
class TdtmAppData;

// Asks for the file (open dialog titled `dialogCaption`, "Access Database" files) and imports it;
// true when something was imported. No file chosen: nothing happens.
bool ChooseAndImportVersion1Data(TdtmAppData& appData, QWidget* parent, const QString& dialogCaption);

// Checks and imports `fileName` with the progress notice and the closing messages.
bool ImportVersion1Data(TdtmAppData& appData, const QString& fileName);
