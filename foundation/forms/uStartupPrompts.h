#pragma once

#include "foundation/dmAppData.h"

#include <functional>

// The start-up questions in the message dialog. "Change the database settings" calls the editor it
// was given: the program gives the application options' database page (admin/forms/fAppOptions.h),
// which sits above the foundation.
class TDialogStartupPrompts final : public TStartupPrompts
{
public:
    using TDatabaseSettingsEditor = std::function<bool(TAppRegistry&)>;

    explicit TDialogStartupPrompts(TDatabaseSettingsEditor editDatabaseSettings);

    bool AskYesNo(TKind kind, const QString& text) override;
    void Show(TKind kind, const QString& text) override;
    // The editor's answer; false when there is none.
    bool EditDatabaseSettings(TAppRegistry& settings) override;

private:
    TDatabaseSettingsEditor m_editDatabaseSettings;
};
