#pragma once

// The HTTPS server of the web pages: TLS on every connection, requests from networks outside the
// allowed ones refused (403) before anything else, the security headers on every answer, and one
// line in the log per request (method, path, status, employee; never a form's fields), but for the
// board's successful refreshes.

#include "web/uWebConfig.h"
#include "web/uWebSite.h"

#include <QAbstractHttpServer>

struct TWebCredentials;

class TWebServer final : public QAbstractHttpServer
{
public:
    TWebServer(TdtmAppData& appData, TWebConfig config, QObject* parent = nullptr);
    ~TWebServer() override;

    // Listens on the configured address and port with `credentials`; gives the port (the one
    // chosen when the configured port is 0). Raises Exception with a message for the user when the
    // port cannot be had.
    quint16 Start(const TWebCredentials& credentials);

    // Adds the headers every answer carries: the content policy (scripts, styles and requests only
    // from this server), no framing, no sniffing, no referrer, no caching, HTTPS only.
    static void AddSecurityHeaders(QHttpServerResponse& response);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    TWebConfig m_config;
    TWebSite m_site;
};
