/*
 * Runs the serve command. It checks that the pages are switched on and reads the web settings. It
 * then loads or makes the certificate for this host's name, starts the server, reports the URL and
 * fingerprint, and runs the event loop until the process stops.
 */
#include "web/uWebService.h"

#include "foundation/dmAppData.h"
#include "foundation/uExceptions.h"
#include "foundation/uLog.h"
#include "web/uWebCertificate.h"
#include "web/uWebServer.h"

#include <QCoreApplication>
#include <QHostInfo>

using namespace Qt::StringLiterals;

namespace
{

class TWebServiceTexts
{
    Q_DECLARE_TR_FUNCTIONS(TWebService)
};

} // namespace

QString WebServiceSummary()
{
    return TWebServiceTexts::tr("serve the web pages (who is in, my hours)", "stCMDSERVE");
}

QString WebServiceSwitchedOff()
{
    return TWebServiceTexts::tr(
        "The web pages are switched off. Switch them on in Application Options, page \"Web Access\" (the "
        "setting WebEnabled).",
        "stWEBSWITCHEDOFF");
}

int RunWebService(TdtmAppData& appData, QTextStream& out, QTextStream& err)
{
    const TAppRegistry& settings = appData.AppRegistry();
    if (!settings.WebEnabled) {
        err << WebServiceSwitchedOff() << Qt::endl;
        return 1;
    }
    try {
        const TWebConfig config = TWebConfig::From(settings);
        const TWebCredentials credentials =
            WebCertificate::LoadOrCreate(config.CertificatePath, config.KeyPath, QHostInfo::localHostName());
        const QString fingerprint = WebCertificate::Fingerprint(credentials.Certificate);
        // The server is given appData as its parent and not deleted here, since exec keeps serving
        // through it.
        auto* server = new TWebServer(appData, config, &appData);
        const quint16 port = server->Start(credentials);
        // The URL is built from a copy that holds the port actually bound, which differs from the
        // settings when they ask for port 0.
        TWebConfig listening = config;
        listening.Port = port;
        const QString url = listening.Url();
        Log::Info(u"Web pages at %1/, certificate %2 (SHA-256 %3)"_s.arg(url, config.CertificatePath, fingerprint));
        out << TWebServiceTexts::tr("The web pages are at %1/", "stWEBLISTENING").arg(url) << Qt::endl
            << TWebServiceTexts::tr("Certificate fingerprint (SHA-256): %1", "stWEBFINGERPRINT")
                   .arg(fingerprint)
            << Qt::endl;
        return QCoreApplication::exec();
    } catch (const Exception& error) {
        Log::Error(error.Message(), error.Details());
        err << error.Message() << Qt::endl;
        if (!error.Details().isEmpty())
            err << error.Details() << Qt::endl;
        return 1;
    }
}
