/*
 * Adapts TStartupPrompts to the message dialog. Questions and notices pass an empty caption, so
 * the kind's own caption shows, and database settings go to the stored editor.
 */
#include "foundation/forms/uStartupPrompts.h"

#include "foundation/forms/fMyMessageDlg.h"

namespace
{

// Error, and any value outside the two named cases, gives mkError.
int MessageKind(TStartupPrompts::TKind kind)
{
    switch (kind) {
    case TStartupPrompts::TKind::Information:
        return mkInformation;
    case TStartupPrompts::TKind::Warning:
        return mkWarning;
    case TStartupPrompts::TKind::Error:
        break;
    }
    return mkError;
}

} // namespace

TDialogStartupPrompts::TDialogStartupPrompts(TDatabaseSettingsEditor editDatabaseSettings)
    : m_editDatabaseSettings(std::move(editDatabaseSettings))
{
}

bool TDialogStartupPrompts::AskYesNo(TKind kind, const QString& text)
{
    // Only Yes counts as true, and No or closing the dialog gives false.
    return AskMessage(MessageKind(kind), QString(), text, mbYesNo) == mrYes;
}

void TDialogStartupPrompts::Show(TKind kind, const QString& text)
{
    ShowMessageBox(MessageKind(kind), QString(), text);
}

bool TDialogStartupPrompts::EditDatabaseSettings(TAppRegistry& settings)
{
    // An empty editor gives false without being called.
    return m_editDatabaseSettings && m_editDatabaseSettings(settings);
}
