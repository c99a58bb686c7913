#include "uAppStartup.h"

#include "uLog.h"
#include "uVelloxBSP.h"

#include <QCoreApplication>

std::unique_ptr<TdtmAppData> CreateAppData(TStartupPrompts& prompts, QObject* parent)
{
    auto data = std::make_unique<TdtmAppData>(prompts, parent);
    if (!data->CannotContinue())
        AttachReader(*data, &prompts);
    return data;
}

void AttachReader(TdtmAppData& data, TStartupPrompts* prompts)
{
    auto reader = std::make_shared<TVelloxBSP>();
    bool available = reader->DeviceCount() > 0;
    if (available) {
        try {
            reader->OpenDevice(0);
        } catch (const EVelloxError& error) {
            available = false;
            const QString notice =
                QCoreApplication::translate("TAppStartup",
                                            "The fingerprint reader is connected but cannot be used: another "
                                            "program may be using it (error %1).\n"
                                            "The station goes on without fingerprints; employees can still use "
                                            "their password or bar code. Restart the program once the reader is "
                                            "free.",
                                            "stREADERNOTOPENED")
                    .arg(error.Code());
            Log::Warning(notice, error.Message());
            if (prompts)
                prompts->Show(TStartupPrompts::TKind::Warning, notice);
        }
    }
    data.SetReader(std::move(reader));
    data.SetReaderAvailable(available);
}
