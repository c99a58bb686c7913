#pragma once

// The web pages' answers, from the same database, rules and texts as the station: signing in with
// the station's password check and its back-off, the employee status board for administrators and
// supervisors (a supervisor sees their own group), the four reports as PDF, CSV or HTML for them (of
// their group), an employee's own hours and time card, and the tablet station of a registered
// device (pairing by its key, then the clock and punches). Runs on
// the thread of the data module; the server (uWebServer.h) hands it every request from an allowed
// network and adds the security headers.

#include "web/uWebDevices.h"
#include "web/uWebSessions.h"

#include <QHttpServerResponse>
#include <memory>

class QHttpServerRequest;
class TdtmAppData;
struct TTabletPunch;
struct TTabletOutcome;

class TWebSite final
{
public:
    // `devicesFile`: the registered devices' list; empty for the one beside the settings.
    explicit TWebSite(TdtmAppData& appData, const QString& devicesFile = {});
    ~TWebSite();
    TWebSite(const TWebSite&) = delete;
    TWebSite& operator=(const TWebSite&) = delete;

    // The answer to a request; never raises (a failure becomes a page saying nothing was changed,
    // with the details in the log). *employeeId is the signed-in employee, for the access log.
    QHttpServerResponse Answer(const QHttpServerRequest& request, int* employeeId = nullptr);

    // The language of a request: ?lang=, then the cookie the switch set, then Accept-Language.
    static int LanguageOf(const QHttpServerRequest& request);

private:
    struct TExchange;
    QHttpServerResponse Route(TExchange& exchange);
    QHttpServerResponse SignInPage(TExchange& exchange, const QString& message = {}, bool error = false);
    QHttpServerResponse SignIn(TExchange& exchange);
    QHttpServerResponse SignOut(TExchange& exchange);
    QHttpServerResponse BoardPage(TExchange& exchange);
    QHttpServerResponse BoardData(TExchange& exchange);
    QHttpServerResponse HoursPage(TExchange& exchange);
    QHttpServerResponse HoursFile(TExchange& exchange, bool pdf);
    QHttpServerResponse ReportsPage(TExchange& exchange);
    QHttpServerResponse ReportFile(TExchange& exchange);
    QHttpServerResponse PairPage(TExchange& exchange, const QString& message = {}, bool error = false);
    QHttpServerResponse Pair(TExchange& exchange);
    QHttpServerResponse Tablet(TExchange& exchange, bool post);
    QHttpServerResponse TabletPage(TExchange& exchange, const TWebDevice& device, const TTabletPunch& kept,
                                   const TTabletOutcome* outcome);
    QHttpServerResponse TabletData(TExchange& exchange);
    // The device of the request's cookie; a cookie of a key no longer registered is cleared.
    std::optional<TWebDevice> DeviceOf(TExchange& exchange);
    QHttpServerResponse Failed(TExchange& exchange, const QString& cause);
    QHttpServerResponse Refused(TExchange& exchange, const QString& message,
                                QHttpServerResponse::StatusCode status);

    TdtmAppData& m_appData;
    TWebSessions m_sessions;
    TWebDevices m_devices;
};
