/*
 * Builds the application data module and gives the station its fingerprint reader. CreateAppData
 * constructs TdtmAppData with the start-up prompts, and it calls AttachReader only when the module
 * can continue. AttachReader chooses the wrapper from the saved reader kind and opens device 0
 * when the wrapper reports any device. It then stores the wrapper and its availability in the
 * station's devices. ReaderNotice words an open failure in two ways: a libfprint reader's text
 * carries the wrapper's last failure message, and any other reader's text carries the error code.
 */
#include "clock/uAppStartup.h"

#include "foundation/uLog.h"
#include "clock/uStationDevices.h"
#include "clock/uVelloxBSP.h"

#include <QCoreApplication>

std::unique_ptr<TdtmAppData> CreateAppData(TStartupPrompts& prompts, QObject* parent)
{
    auto data = std::make_unique<TdtmAppData>(prompts, parent);
    if (!data->CannotContinue())
        AttachReader(*data, &prompts);
    return data;
}

namespace {

QString ReaderNotice(const TVelloxBSP& reader, const EVelloxError& error)
{
    // A libfprint reader's own message says why (permissions, busy) and what to do.
    if (reader.Kind() == TReaderKind::Libfprint)
        return QCoreApplication::translate("TAppStartup",
                                           "The fingerprint reader cannot be used: %1\n"
                                           "The station goes on without fingerprints; employees can still use "
                                           "their password or bar code.")
            .arg(reader.LastFailure());
    return QCoreApplication::translate("TAppStartup",
                                       "The fingerprint reader is connected but cannot be used: another "
                                       "program may be using it (error %1).\n"
                                       "The station goes on without fingerprints; employees can still use "
                                       "their password or bar code. Restart the program once the reader is "
                                       "free.",
                                       "stREADERNOTOPENED")
        .arg(error.Code());
}

} // namespace

void AttachReader(TdtmAppData& data, TStartupPrompts* prompts)
{
    const TAppRegistry& settings = data.AppRegistry();
    // A libfprint setting builds the wrapper with the configured driver; any other stored kind
    // gets the default wrapper.
    auto reader = settings.ReaderKind == int(TReaderKind::Libfprint)
                      ? std::make_shared<TVelloxBSP>(TReaderKind::Libfprint, settings.FprintDriver)
                      : std::make_shared<TVelloxBSP>();
    bool available = reader->DeviceCount() > 0;
    if (available) {
        try {
            reader->OpenDevice(0);
        } catch (const EVelloxError& error) {
            available = false;
            const QString notice = ReaderNotice(*reader, error);
            Log::Warning(notice, error.Details().isEmpty() ? error.Message() : error.Message() + u'\n' + error.Details());
            if (prompts)
                prompts->Show(TStartupPrompts::TKind::Warning, notice);
        }
    }
    // The wrapper is stored even when it has no device or failed to open; the availability flag is
    // what tells them apart.
    TStationDevices::Of(data).SetReader(std::move(reader));
    TStationDevices::Of(data).SetReaderAvailable(available);
}
