/*
 * Runs the HTTPS server of the web pages on QAbstractHttpServer. Start sets TLS with the given
 * certificate and key, then listens. handleRequest takes each request: it asks the site for an
 * answer when the peer's address is allowed, and otherwise builds a 403 refusal. It then adds the
 * security headers, logs one line and writes the answer. missingHandler answers 404 with the same
 * headers.
 */
#include "web/uWebServer.h"

#include "foundation/uExceptions.h"
#include "foundation/uLanguage.h"
#include "foundation/uLog.h"
#include "web/uWebCertificate.h"

#include <QCoreApplication>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSslConfiguration>
#include <QTcpServer>

using namespace Qt::StringLiterals;

namespace
{

class TWebServerTexts
{
    Q_DECLARE_TR_FUNCTIONS(TWebServer)
};

// Only the methods worth telling apart in the log are named; any other is logged as OTHER.
QString MethodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return u"GET"_s;
    case QHttpServerRequest::Method::Post:
        return u"POST"_s;
    case QHttpServerRequest::Method::Head:
        return u"HEAD"_s;
    default:
        return u"OTHER"_s;
    }
}

// The refusal for an address outside the allowed networks, in the language the browser asks for.
QHttpServerResponse NetworkRefusal(const QHttpServerRequest& request)
{
    TLanguageDispatcher language;
    language.SetActiveLanguage(TWebSite::LanguageOf(request));
    const QString text =
        TWebServerTexts::tr("The web pages are not open to your network.", "stWEBNETWORKREFUSED");
    return QHttpServerResponse("text/plain; charset=utf-8", text.toUtf8(),
                               QHttpServerResponse::StatusCode::Forbidden);
}

} // namespace

// m_site is built from m_config.DevicesFile, which works because m_config is declared before
// m_site and so is initialised first.
TWebServer::TWebServer(TdtmAppData& appData, TWebConfig config, QObject* parent)
    : QAbstractHttpServer(parent), m_config(std::move(config)), m_site(appData, m_config.DevicesFile)
{
}

TWebServer::~TWebServer() = default;

quint16 TWebServer::Start(const TWebCredentials& credentials)
{
    // Starts from the default configuration and requires TLS 1.2 or later; sslSetup is called
    // before listen.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(credentials.Certificate);
    tls.setPrivateKey(credentials.Key);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    sslSetup(tls);
    const quint16 port = listen(m_config.Address, m_config.Port);
    // listen gives 0 when it fails; the error string of the first server, if there is one, becomes
    // the exception's details.
    if (port == 0) {
        const QList<QTcpServer*> bound = servers();
        throw Exception(
            TWebServerTexts::tr("The web pages cannot listen on %1, port %2.", "stWEBCANNOTLISTEN")
                .arg(m_config.Address.toString())
                .arg(m_config.Port),
            bound.isEmpty() ? QString() : bound.constFirst()->errorString());
    }
    return port;
}

void TWebServer::AddSecurityHeaders(QHttpServerResponse& response)
{
    // Everything is refused by default, and then scripts, styles, images and requests are allowed
    // from this origin only. Forms may post only here, no page may frame this one, and no base
    // element may change relative links.
    response.addHeader(
        "Content-Security-Policy",
        "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
        "form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
    response.addHeader("X-Content-Type-Options", "nosniff");
    response.addHeader("X-Frame-Options", "DENY");
    response.addHeader("Referrer-Policy", "no-referrer");
    response.addHeader("Cache-Control", "no-store");
    response.addHeader("Strict-Transport-Security", "max-age=31536000");
}

// Answer fills employeeId; it stays 0 for a refused network.
bool TWebServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    const QHostAddress peer = request.remoteAddress();
    int employeeId = 0;
    QHttpServerResponse response =
        m_config.Allows(peer) ? m_site.Answer(request, &employeeId) : NetworkRefusal(request);
    AddSecurityHeaders(response);
    // Only the encoded path is logged, never the query, so fields sent in a GET do not reach the
    // log.
    const QString line = u"Web: %1 %2 %3 from %4, employee %5"_s
                             .arg(MethodName(request.method()), request.url().path(QUrl::FullyEncoded))
                             .arg(int(response.statusCode()))
                             .arg(peer.toString())
                             .arg(employeeId);
    // The board's and the tablet's own refreshing (from each open page) would bury the rest.
    const bool refresh = (request.url().path() == u"/board.json"_s || request.url().path() == u"/tablet.json"_s) &&
                         response.statusCode() == QHttpServerResponse::StatusCode::Ok;
    // Forbidden answers, the refused networks among them, are logged as warnings.
    if (response.statusCode() == QHttpServerResponse::StatusCode::Forbidden)
        Log::Warning(line);
    else if (!refresh)
        Log::Info(line);
    response.write(makeResponder(request, socket));
    // Returning true tells the server the request was handled.
    return true;
}

void TWebServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QHttpServerResponse response("text/plain", "Not found", QHttpServerResponse::StatusCode::NotFound);
    AddSecurityHeaders(response);
    response.write(makeResponder(request, socket));
}
