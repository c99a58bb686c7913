/*
 * Serves the time clock's web pages. Answer takes every request and first serves the two static
 * files. For anything else it settles the language, finds or starts a session, and hands a
 * TExchange to Route, which dispatches by path and sign-in state to the sign-in, status board, "My
 * hours", reports and tablet handlers. The exchange carries the request, language, session,
 * decoded POST form and the Set-Cookie values the handlers queue, and Answer attaches those
 * cookies to whatever response comes back. Route refuses every POST that is oversized or lacks its
 * session's form token before any handler runs. The tablet pages identify the browser by a
 * long-lived device cookie instead of a signed-in session.
 */
#include "web/uWebSite.h"

#include "foundation/dmAppData.h"
#include "clock/uCheckOutReasons.h"
#include "foundation/uClock.h"
#include "clock/uEmployeeStatus.h"
#include "foundation/uExceptions.h"
#include "clock/uIdentification.h"
#include "foundation/uLanguage.h"
#include "foundation/uLog.h"
#include "clock/uPunchEngine.h"
#include "reports/uReportRequest.h"
#include "reports/uTimeCardCsv.h"
#include "web/uWebDevices.h"
#include "web/uWebHtml.h"
#include "web/uWebTablet.h"

#include <QCoreApplication>
#include <QFile>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrlQuery>
#include <map>

using namespace Qt::StringLiterals;
using TStatus = QHttpServerResponse::StatusCode;

namespace
{

// Only supplies a static tr() under the TWebSite translation context, so the pages' own texts are
// looked up under that context.
class TWebSiteTexts
{
    Q_DECLARE_TR_FUNCTIONS(TWebSite)
};

// Cookie names. The session and device cookies are built below as HttpOnly. The language cookie is
// assembled in Answer with a one-year Max-Age.
const QByteArray SessionCookie = "hv_session";
const QByteArray LanguageCookie = "hv_lang";
const QByteArray DeviceCookie = "hv_device";
// A POST body above 16 KiB (16384 bytes) is refused with 413 before it is parsed or its token is
// checked.
constexpr qsizetype LargestForm = 16 * 1024;

// The session's cookie: never readable by scripts, sent only over HTTPS and only from these pages.
QByteArray SessionCookieOf(const TWebSession& session)
{
    // There is no Max-Age or Expires attribute, so browsers drop this cookie when they close. The
    // session lives only as long as the browser session and the server's own session table.
    return SessionCookie + '=' + session.Id + "; Path=/; HttpOnly; Secure; SameSite=Strict";
}

// A paired device's cookie holds its key for ten years, as unreachable for scripts as the session's.
QByteArray DeviceCookieOf(const QString& key)
{
    // 315360000 seconds is 3650 days. The key is written with toLatin1, so it is expected to be
    // plain ASCII.
    return DeviceCookie + '=' + key.toLatin1() +
           "; Path=/; Max-Age=315360000; HttpOnly; Secure; SameSite=Strict";
}

QByteArray ForgottenDeviceCookie()
{
    // An empty value with Max-Age=0 makes the browser delete the device cookie. The same Path and
    // attributes make it replace the stored one.
    return DeviceCookie + "=; Path=/; Max-Age=0; HttpOnly; Secure; SameSite=Strict";
}

QString Station(const char* context, const char* text, const char* comment)
{
    // Translates under a context the caller names, so a page can reuse a text already translated
    // under that context instead of keeping its own copy.
    return QCoreApplication::translate(context, text, comment);
}

QByteArray CookieOf(const QHttpServerRequest& request, const QByteArray& name)
{
    // Splits the Cookie header at ';' and trims each pair. For name "hv_lang" and header "a=1;
    // hv_lang=es" the result is "es". "hv_langx=1" does not match, because the '=' must follow the
    // name directly.
    for (const QByteArray& pair : request.value("Cookie").split(';')) {
        const QByteArray trimmed = pair.trimmed();
        if (trimmed.startsWith(QByteArray(name + '=')))
            return trimmed.mid(name.size() + 1);
    }
    // No such cookie gives an empty array, the same as a cookie with an empty value. Callers treat
    // both as absent.
    return {};
}

int LanguageFromCode(const QString& code)
{
    // Only the exact lowercase codes "es" and "en" are recognized. Anything else, including an
    // empty string, gives 0, which every caller reads as "no language chosen".
    if (code == u"es"_s)
        return TLanguageDispatcher::Spanish;
    if (code == u"en"_s)
        return TLanguageDispatcher::English;
    return 0;
}

// The first language of Accept-Language the pages speak, by the order of preference given.
int LanguageFromAccept(const QByteArray& header)
{
    // English is the answer when no item names Spanish or English.
    int best = TLanguageDispatcher::English;
    // Starting below zero lets any recognized language replace the default, whatever its weight.
    double bestWeight = -1;
    for (const QByteArray& item : header.split(',')) {
        const QList<QByteArray> parts = item.trimmed().split(';');
        // Only the first two letters of each tag count, lowercased, so "es-MX" and "ES" both give
        // Spanish and "fr-CA" gives 0.
        const int language = LanguageFromCode(QString::fromLatin1(parts.value(0).left(2)).toLower());
        // An item without a q parameter weighs 1, the highest usual weight.
        double weight = 1;
        for (const QByteArray& parameter : parts.mid(1)) {
            if (parameter.trimmed().startsWith("q="))
                weight = parameter.trimmed().mid(2).toDouble();
        }
        // The comparison is strict, so on equal weights the earlier item stays. For "fr, es;q=0.8,
        // en;q=0.8", fr is skipped, es is taken at 0.8, and en, not heavier, loses: the result is
        // Spanish.
        if (language && weight > bestWeight) {
            best = language;
            bestWeight = weight;
        }
    }
    return best;
}

QHttpServerResponse Html(const QString& page, TStatus status = TStatus::Ok)
{
    // The page text is always sent as UTF-8, matching the declared charset.
    return QHttpServerResponse("text/html; charset=utf-8", page.toUtf8(), status);
}

QHttpServerResponse Redirect(const QString& location)
{
    // 303 See Other makes the browser follow with a GET, so reloading after a POST does not resend
    // the form.
    QHttpServerResponse response(TStatus::SeeOther);
    response.addHeader("Location", location.toUtf8());
    return response;
}

QHttpServerResponse Download(const QByteArray& mimeType, const QByteArray& data, const QString& fileName)
{
    QHttpServerResponse response(mimeType, data);
    // Marks the body as an attachment so the browser saves it under the given name instead of
    // showing it.
    response.addHeader("Content-Disposition", "attachment; filename=\"" + fileName.toLatin1() + '"');
    return response;
}

// The pages' script and style sheet; nothing else of the program's resources is reachable.
QHttpServerResponse StaticFile(const QString& path)
{
    // The map both whitelists the path and gives its MIME type.
    static const std::map<QString, QByteArray> files{{u"/static/web.css"_s, "text/css; charset=utf-8"},
                                                     {u"/static/web.js"_s, "text/javascript; charset=utf-8"}};
    const auto known = files.find(path);
    // Drops the "/static" prefix and reads from the ":/web" resource folder: "/static/web.js"
    // becomes ":/web/web.js".
    QFile file(u":/web"_s + path.mid(int(qstrlen("/static"))));
    // An unlisted path or a resource that cannot be opened both end in a plain 404.
    if (known == files.end() || !file.open(QIODevice::ReadOnly))
        return QHttpServerResponse("text/plain; charset=utf-8", "Not found", TStatus::NotFound);
    return QHttpServerResponse(known->second, file.readAll());
}

// The period of "My hours": a named range or two dates (?range=, ?from=, ?to=).
struct TPeriod {
    // Range is one of the four names PeriodOf accepts. From and To are the days shown in the forms
    // and file names. First and Last are the same days as TDateTime values for the report request,
    // and stay 0 until PeriodOf fills them.
    QString Range = u"this-week"_s;
    QDate From;
    QDate To;
    TDateTime First = 0;
    TDateTime Last = 0;
};

TPeriod PeriodOf(const QUrlQuery& query)
{
    // A missing or unknown range keeps the default this-week, so a bare /hours shows the current
    // week.
    TPeriod period;
    const QString range = query.queryItemValue(u"range"_s, QUrl::FullyDecoded);
    static const QStringList names{u"this-week"_s, u"last-week"_s, u"this-month"_s, u"period"_s};
    if (names.contains(range))
        period.Range = range;
    // A custom period needs both ISO days, with the last not before the first. Otherwise the
    // thrown Exception reaches HoursPage's notice or Answer's error page.
    if (period.Range == u"period"_s) {
        period.From = QDate::fromString(query.queryItemValue(u"from"_s, QUrl::FullyDecoded), Qt::ISODate);
        period.To = QDate::fromString(query.queryItemValue(u"to"_s, QUrl::FullyDecoded), Qt::ISODate);
        if (!period.From.isValid() || !period.To.isValid() || period.To < period.From)
            throw Exception(TWebSiteTexts::tr("Choose a first and a last day, the last not before the first.",
                                              "stWEBBADPERIOD"));
        period.First = DateTimeConv::FromQDate(period.From);
        period.Last = DateTimeConv::FromQDate(period.To);
    } else {
        // The named range picks the code passed to DateRangeDates: last-week 4, this-month 5,
        // anything else 3.
        const int code = period.Range == u"last-week"_s ? 4 : period.Range == u"this-month"_s ? 5 : 3;
        std::tie(period.First, period.Last) = DateRangeDates(code, TClock::Now());
        // From and To are derived back from the computed bounds, so the form and file names show
        // the days the range actually covers.
        period.From = DateTimeConv::ToQDate(period.First);
        period.To = DateTimeConv::ToQDate(period.Last);
    }
    return period;
}

TReportRequest TimeCardRequest(int employeeId, const TPeriod& period)
{
    // A time card is the employee-time report limited to the one employee whose id is passed,
    // which is always the signed-in session's own.
    TReportRequest request;
    request.Kind = TReportKind::EmployeeTime;
    request.StartDate = period.First;
    request.LastDay = period.Last;
    request.Selection = TReportSelection::Employees;
    request.Ids = {employeeId};
    return request;
}

QString PeriodQuery(const TPeriod& period)
{
    // Rebuilds the query of the period shown, so the download links repeat it exactly. For
    // "range=last-week" no days are added, and from and to are included only for "period".
    QUrlQuery query;
    query.addQueryItem(u"range"_s, period.Range);
    if (period.Range == u"period"_s) {
        query.addQueryItem(u"from"_s, period.From.toString(Qt::ISODate));
        query.addQueryItem(u"to"_s, period.To.toString(Qt::ISODate));
    }
    return query.toString(QUrl::FullyEncoded);
}

// The period's choice (a named range or two days) inside a form.
QString PeriodFields(const TPeriod& period)
{
    using WebHtml::Escape;
    // The choices reuse translated texts kept under other contexts through Station.
    const QList<QPair<QString, QString>> ranges{
        {u"this-week"_s, Station("TfrmReportSettings", "This Week", "stRANGETHISWEEK")},
        {u"last-week"_s, Station("TfrmReportSettings", "Last Week", "stRANGELASTWEEK")},
        {u"this-month"_s, Station("TfrmReportSettings", "This Month", "stRANGETHISMONTH")},
        {u"period"_s, Station("TfrmReportSettings", "Period", "stRANGEPERIOD")}};
    QString options;
    // Marks as selected the option whose value equals the current range, so the form reopens on
    // the period being shown.
    for (const auto& [value, text] : ranges)
        options += u"<option value=\"%1\"%2>%3</option>"_s.arg(
            value, value == period.Range ? u" selected"_s : QString(), Escape(text));
    // Both day inputs are always filled from the period, also for a named range, so switching to
    // "period" starts from the days currently shown.
    return u"<select name=\"range\" aria-label=\"%1\">%2</select>"
           "<label>%3 <input type=\"date\" name=\"from\" value=\"%4\"></label>"
           "<label>%5 <input type=\"date\" name=\"to\" value=\"%6\"></label>"_s.arg(
               Escape(Station("TfrmReportSettings", "Period", "stRANGEPERIOD")), options,
               Escape(Station("TfrmEditEmployeeTime", "From", "stFROM")), period.From.toString(Qt::ISODate),
               Escape(Station("TfrmEditEmployeeTime", "To", "stTO")), period.To.toString(Qt::ISODate));
}

QString PeriodForm(const TPeriod& period)
{
    // A GET form to /hours, so the chosen period ends up in the URL that PeriodOf reads.
    return u"<form method=\"get\" action=\"/hours\" class=\"period\">%1<button type=\"submit\">%2</button></form>"_s
        .arg(PeriodFields(period), WebHtml::Escape(TWebSiteTexts::tr("Show", "stWEBSHOW")));
}

// The report a /reports/file request asks for: its kind, period and details, and whom it covers
// (a supervisor's own group, everybody for an administrator).
TReportRequest ReportRequestOf(const QUrlQuery& query, const TWebSession& session, TPeriod* period)
{
    *period = PeriodOf(query);
    // The period is parsed first, and its errors propagate to the caller before any report field
    // is set.
    TReportRequest request;
    // toInt gives 0 for a missing or non-numeric kind. Any value outside 1 to 4 falls back to the
    // employee-time report.
    const int kind = query.queryItemValue(u"kind"_s).toInt();
    request.Kind = kind >= 1 && kind <= 4 ? static_cast<TReportKind>(kind) : TReportKind::EmployeeTime;
    request.StartDate = period->First;
    request.LastDay = period->Last;
    // Details are included only when the checkbox sent exactly "1".
    request.IncludeDetails = query.queryItemValue(u"details"_s) == u"1"_s;
    // Any session below administrator is narrowed to its own group here, whatever the query asks
    // for.
    if (session.PrivilegesLevel != PrivilegesLevel::AdministratorPrivileges) {
        request.Selection = TReportSelection::Groups;
        request.Ids = {session.GroupId};
    }
    return request;
}

QString ReportsForm(const TPeriod& period)
{
    using WebHtml::Escape;
    QString kinds;
    // Lists the four kinds as options, with their enum values as the submitted kind numbers.
    for (const TReportKind kind : {TReportKind::EmployeeTime, TReportKind::CheckOutReasons,
                                   TReportKind::Punctuality, TReportKind::Exceptions})
        kinds += u"<option value=\"%1\">%2</option>"_s.arg(int(kind)).arg(Escape(ReportTitle(kind)));
    QString buttons;
    // Each button submits the same form with name "format", so the pressed button decides the file
    // type: pdf, csv or html.
    for (const QString& format : {u"pdf"_s, u"csv"_s, u"html"_s})
        buttons += u"<button type=\"submit\" name=\"format\" value=\"%1\">%2</button>"_s.arg(
            format, format.toUpper());
    return u"<form method=\"get\" action=\"/reports/file\" class=\"period\">"
           "<select name=\"kind\" aria-label=\"%1\">%2</select>%3"
           "<label><input type=\"checkbox\" name=\"details\" value=\"1\"> %4</label>%5</form>"_s.arg(
               Escape(TWebSiteTexts::tr("Reports", "stWEBREPORTS")), kinds, PeriodFields(period),
               Escape(Station("TReportForms", "Include Details in the Report", "stOPTDETAIL")), buttons);
}

QHttpServerResponse ReportFileOf(TdtmAppData& appData, const TReportRequest& request, TReportFormat format,
                                 const QString& name)
{
    // types.at throws for any format outside these three, so callers pass only Pdf, Csv or Html.
    static const std::map<TReportFormat, QByteArray> types{{TReportFormat::Pdf, "application/pdf"},
                                                           {TReportFormat::Csv, "text/csv; charset=utf-8"},
                                                           {TReportFormat::Html, "text/html; charset=utf-8"}};
    const QString fileName = name + u'.' + FormatExtension(format);
    // CSV is built in memory from the report's table. PDF and HTML are written by WriteReport to a
    // file and read back.
    if (format == TReportFormat::Csv)
        return Download(types.at(format), CsvText(ReportTable(appData, request)), fileName);
    // The temporary folder is removed when it goes out of scope at return, so the file is read
    // into the response before then.
    QTemporaryDir folder;
    const QString file = folder.filePath(fileName);
    WriteReport(appData, request, format, file);
    QFile written(file);
    // An unreadable result becomes an Exception carrying the file error as details. Answer logs it
    // and shows the 500 page.
    if (!written.open(QIODevice::ReadOnly))
        throw Exception(TWebSiteTexts::tr("The report could not be made.", "stWEBNOREPORT"),
                        written.errorString());
    return Download(types.at(format), written.readAll(), fileName);
}

QString WrongCredentials()
{
    // The same answer for an unknown name and a wrong password: the pages do not tell who exists.
    return TWebSiteTexts::tr("The name, bar code or password is not right. Please try again.",
                             "stWEBWRONGLOGIN");
}

} // namespace

struct TWebSite::TExchange {
    // Request is held by reference, so an exchange must not outlive the request it was built from.
    TExchange(const QHttpServerRequest& request, QString path) : Request(request), Path(std::move(path)) {}

    const QHttpServerRequest& Request;
    QString Path;
    int Language = TLanguageDispatcher::English;
    // Points into m_sessions. Answer sets it before routing, and SignIn and SignOut repoint it, so
    // handlers can dereference it.
    TWebSession* Session = nullptr;
    // Why the cookie's session was not found. Only Expired changes behaviour, adding ?expired=1 to
    // the sign-in redirect.
    TWebSessions::TLookup Lookup = TWebSessions::TLookup::Unknown;
    // The decoded POST body. It stays empty for other methods.
    QUrlQuery Form;
    QList<QByteArray> Cookies;    // Set-Cookie values of the answer
    bool DeviceForgotten = false; // the request's device key is no longer registered
};

// An empty devicesFile means the default location TWebDevices derives from the application
// registry.
TWebSite::TWebSite(TdtmAppData& appData, const QString& devicesFile)
    : m_appData(appData),
      m_devices(appData,
                devicesFile.isEmpty() ? TWebDevices::DefaultFile(appData.AppRegistry()) : devicesFile)
{
}

TWebSite::~TWebSite() = default;

int TWebSite::LanguageOf(const QHttpServerRequest& request)
{
    // Priority: an explicit ?lang= first, then the language cookie, then Accept-Language. That
    // last step always yields a language, at least English.
    if (const int asked = LanguageFromCode(request.query().queryItemValue(u"lang"_s)))
        return asked;
    if (const int chosen = LanguageFromCode(QString::fromLatin1(CookieOf(request, LanguageCookie))))
        return chosen;
    return LanguageFromAccept(request.value("Accept-Language"));
}

QHttpServerResponse TWebSite::Answer(const QHttpServerRequest& request, int* employeeId)
{
    // Only the URL path routes. The query is read later by the handlers that need it.
    TExchange exchange{request, request.url().path()};
    // Static files return before the language or session steps, so they never start a session or
    // set a cookie.
    if (exchange.Path.startsWith(u"/static/"_s))
        return StaticFile(exchange.Path);
    exchange.Language = LanguageOf(request);
    // The language is set on the shared application data, so translations for this answer follow
    // the request. It is switched only when it differs from the current one.
    if (m_appData.AppRegistry().AppLanguage != exchange.Language)
        m_appData.SetLanguage(exchange.Language);
    // Any ?lang= stores the language actually chosen for 31536000 seconds, 365 days. With
    // ?lang=fr, the resolved cookie or header language is what gets stored.
    if (request.query().hasQueryItem(u"lang"_s))
        exchange.Cookies << LanguageCookie + '=' +
                                (exchange.Language == TLanguageDispatcher::Spanish ? "es" : "en") +
                                "; Path=/; Max-Age=31536000; Secure; SameSite=Strict";

    // A missing, unknown or expired session cookie gives null. A fresh session is then started and
    // its cookie queued, so every routed request has a session and a form token.
    exchange.Session = m_sessions.Find(CookieOf(request, SessionCookie), &exchange.Lookup);
    if (!exchange.Session) {
        exchange.Session = &m_sessions.Start();
        exchange.Cookies << SessionCookieOf(*exchange.Session);
    }
    // This placeholder 500 is always replaced, by Route's answer or by a catch clause.
    QHttpServerResponse response(TStatus::InternalServerError);
    try {
        response = Route(exchange);
    } catch (const Exception& error) {
        Log::Error(u"Web page %1: %2"_s.arg(exchange.Request.url().path(QUrl::FullyEncoded), error.Message()),
                   error.Details());
        response = Failed(exchange, error.Message());
    } catch (const std::exception& error) {
        // Whatever else fails ends this answer, never the server.
        Log::Error(u"Web page %1: %2"_s.arg(exchange.Request.url().path(QUrl::FullyEncoded),
                                            QString::fromLocal8Bit(error.what())));
        // For other exceptions only the log gets the text. The page shows just the general
        // sentence.
        response = Failed(exchange, {});
    }
    // Queued cookies are added to error answers too, so a new session or a device-cookie deletion
    // still reaches the browser.
    for (const QByteArray& cookie : exchange.Cookies)
        response.addHeader("Set-Cookie", cookie);
    // Reported after routing, so a sign-in or sign-out made by this very request is what the
    // caller sees.
    if (employeeId)
        *employeeId = exchange.Session ? exchange.Session->EmployeeId : 0;
    return response;
}

QHttpServerResponse TWebSite::Route(TExchange& exchange)
{
    const bool post = exchange.Request.method() == QHttpServerRequest::Method::Post;
    if (post) {
        const QByteArray body = exchange.Request.body();
        if (body.size() > LargestForm)
            return Refused(exchange, TWebSiteTexts::tr("The form is too large.", "stWEBFORMTOOLARGE"),
                           TStatus::PayloadTooLarge);
        // HTML forms encode spaces as '+', which QUrlQuery does not decode. They are turned into
        // spaces first, and a typed '+' arrives as %2B, so it survives.
        exchange.Form = QUrlQuery(QString::fromUtf8(QByteArray(body).replace('+', ' ')));
        const QByteArray token = exchange.Form.queryItemValue(u"token"_s, QUrl::FullyDecoded).toLatin1();
        // Every POST, sign-in and pairing included, must carry the token its session put in the
        // form. A form kept open past its session therefore gets 403 instead of being acted on.
        if (!exchange.Session->FormTokenMatches(token)) {
            Log::Warning(
                u"Web: a form for %1 came without its session's token; refused."_s.arg(exchange.Path));
            return Refused(exchange,
                           TWebSiteTexts::tr("The form has expired. Please open the page again and repeat.",
                                             "stWEBFORMEXPIRED"),
                           TStatus::Forbidden);
        }
    }
    const QString& path = exchange.Path;
    // Pairing, the tablet and sign-in are reachable without signing in. The tablet checks its
    // device cookie instead.
    if (path == u"/pair"_s)
        return post ? Pair(exchange) : PairPage(exchange);
    if (path == u"/tablet"_s)
        return Tablet(exchange, post);
    if (path == u"/tablet.json"_s)
        return TabletData(exchange);
    if (path == u"/signin"_s)
        return post ? SignIn(exchange) : SignInPage(exchange);
    // Signing out is accepted only by POST. A GET of /signout falls through to the 404 at the end.
    if (path == u"/signout"_s && post)
        return SignOut(exchange);
    if (!exchange.Session->SignedIn()) {
        // The board's script gets a JSON 401 instead of a redirect, so it can notice that its
        // session ended.
        if (path == u"/board.json"_s)
            return QHttpServerResponse(QJsonObject{{u"signedOut"_s, true}}, TStatus::Unauthorized);
        // Protected pages redirect to sign-in. Any other unknown path still ends in the 404 below.
        if (path == u"/"_s || path == u"/board"_s || path == u"/hours"_s || path.startsWith(u"/hours."_s) ||
            path.startsWith(u"/reports"_s))
            return Redirect(exchange.Lookup == TWebSessions::TLookup::Expired ? u"/signin?expired=1"_s
                                                                              : u"/signin"_s);
    } else {
        // True for every level above StandardUser, which covers both supervisors and
        // administrators.
        const bool supervises = exchange.Session->PrivilegesLevel > PrivilegesLevel::StandardUser;
        if (path == u"/"_s)
            return Redirect(supervises ? u"/board"_s : u"/hours"_s);
        if (path == u"/board"_s || path == u"/board.json"_s || path == u"/reports"_s ||
            path == u"/reports/file"_s) {
            if (!supervises)
                return Refused(exchange,
                               TWebSiteTexts::tr("Only administrators and supervisors may see this page.",
                                                 "stWEBNOTALLOWED"),
                               TStatus::Forbidden);
            // /reports shows the form. /reports/file builds the file the form asked for.
            if (path.startsWith(u"/reports"_s))
                return path == u"/reports"_s ? ReportsPage(exchange) : ReportFile(exchange);
            return path == u"/board"_s ? BoardPage(exchange) : BoardData(exchange);
        }
        if (path == u"/hours"_s)
            return HoursPage(exchange);
        // The extension alone picks the file type: .pdf gives PDF, and .csv gives CSV.
        if (path == u"/hours.csv"_s || path == u"/hours.pdf"_s)
            return HoursFile(exchange, path.endsWith(u".pdf"_s));
    }
    return Refused(exchange, TWebSiteTexts::tr("There is no such page.", "stWEBNOPAGE"), TStatus::NotFound);
}

QHttpServerResponse TWebSite::Failed(TExchange& exchange, const QString& cause)
{
    // The fixed sentence comes first and the cause is appended after a space. An empty cause
    // leaves the fixed sentence alone.
    const QString message =
        TWebSiteTexts::tr("The page could not be shown; nothing was changed.", "stWEBNOTHINGCHANGED") +
        (cause.isEmpty() ? QString() : u' ' + cause);
    return Html(WebHtml::Page(TWebSiteTexts::tr("Something went wrong", "stWEBFAILED"),
                              WebHtml::Notice(message, true), *exchange.Session, exchange.Language),
                TStatus::InternalServerError);
}

QHttpServerResponse TWebSite::Refused(TExchange& exchange, const QString& message, TStatus status)
{
    // The shared refusal page. The caller picks the status: 403, 404 or 413.
    return Html(WebHtml::Page(TWebSiteTexts::tr("Not possible", "stWEBREFUSED"),
                              WebHtml::Notice(message, true), *exchange.Session, exchange.Language),
                status);
}

QHttpServerResponse TWebSite::SignInPage(TExchange& exchange, const QString& message, bool error)
{
    using WebHtml::Escape;
    QString notice = message;
    // The "session ended" notice appears only when the caller passed no message of its own and the
    // redirect added ?expired=1.
    if (notice.isEmpty() && exchange.Request.query().hasQueryItem(u"expired"_s))
        notice = TWebSiteTexts::tr("Your session has ended. Please sign in again.", "stWEBSESSIONENDED");
    const QString body =
        (notice.isEmpty() ? QString() : WebHtml::Notice(notice, error)) +
        u"<form method=\"post\" action=\"/signin\" class=\"signin\">%1"
        "<label>%2<input name=\"who\" autocomplete=\"username\" required maxlength=\"100\" autofocus></label>"
        "<label>%3<input name=\"password\" type=\"password\" autocomplete=\"current-password\" "
        "maxlength=\"200\"></label>"
        "<button type=\"submit\">%4</button></form>"_s.arg(
            WebHtml::TokenField(*exchange.Session), Escape(TWebSiteTexts::tr("Name or bar code", "stWEBWHO")),
            Escape(Station("TfrmAppOptions", "Password", "stDBPASSWORDLABEL")),
            Escape(TWebSiteTexts::tr("Sign in", "stWEBSIGNIN")));
    // Refusals are answered with 401 and the form again, carrying the same session's token, so the
    // user can retry at once.
    return Html(WebHtml::Page(TWebSiteTexts::tr("Sign in", "stWEBSIGNIN"), body, *exchange.Session,
                              exchange.Language),
                error ? TStatus::Unauthorized : TStatus::Ok);
}

QHttpServerResponse TWebSite::SignIn(TExchange& exchange)
{
    // The name or bar code is trimmed. The password is used exactly as sent.
    const QString who = exchange.Form.queryItemValue(u"who"_s, QUrl::FullyDecoded).trimmed();
    const QString password = exchange.Form.queryItemValue(u"password"_s, QUrl::FullyDecoded);
    TIdentification identification(m_appData);
    // An empty entry is not looked up and is refused like an unknown name.
    const int employeeId = who.isEmpty() ? 0 : EmployeeNamed(identification, who);
    if (!employeeId) {
        Log::Warning(u"Web: sign-in refused: nobody is called or has the bar code given."_s);
        return SignInPage(exchange, WrongCredentials(), true);
    }
    const TEmployeeAuthInfo employee = identification.ReadEmployee(employeeId);
    // Only employees who identify with a password sign in here: without one anybody could.
    if (!employee.AuthPassword || employee.StoredPassword.isEmpty()) {
        Log::Warning(u"Web: sign-in refused for employee %1, who has no password."_s.arg(employeeId));
        return SignInPage(exchange, WrongCredentials(), true);
    }
    const TPasswordCheck check = identification.CheckPassword(employeeId, password);
    // While sign-ins are held back after wrong passwords, the user is told how many seconds remain
    // instead of getting the generic text.
    if (check.Result == TPasswordCheck::Wait) {
        Log::Warning(u"Web: sign-in refused for employee %1: too many wrong passwords."_s.arg(employeeId));
        return SignInPage(exchange,
                          Station("TfrmPassword",
                                  "Too many wrong passwords. Please wait %1 seconds before trying again.",
                                  "stPASSWORDWAIT")
                              .arg(check.SecondsToWait),
                          true);
    }
    if (check.Result == TPasswordCheck::Wrong) {
        Log::Warning(u"Web: sign-in refused for employee %1: wrong password."_s.arg(employeeId));
        return SignInPage(exchange, WrongCredentials(), true);
    }
    // The inactive check follows the password check, so the inactive message is shown only to
    // someone who gave the right password.
    if (TIdentification::Refusal(employee, pmUser) == TRefusal::InactiveEmployee) {
        Log::Warning(u"Web: sign-in refused for employee %1, who is inactive."_s.arg(employeeId));
        return SignInPage(exchange,
                          Station("TfrmPassword",
                                  "This Employee is Inactive, please contact your System Administrator.",
                                  "stINACTIVEEMP"),
                          true);
    }
    // The previous session id is handed to SignIn, and the session it returns is sent as a new
    // cookie. The exchange now points at it, for Answer's employeeId and for the cookies.
    const QByteArray previous = exchange.Session->Id;
    exchange.Session = &m_sessions.SignIn(previous, employeeId, m_appData.EmployeeNameLastFirst(employeeId),
                                          employee.GroupId, employee.PrivilegesLevel);
    exchange.Cookies << SessionCookieOf(*exchange.Session);
    Log::Info(u"Web: employee %1 signed in."_s.arg(employeeId));
    // The redirect goes through Route's root, which picks the board or the hours page by
    // privilege.
    return Redirect(u"/"_s);
}

QHttpServerResponse TWebSite::SignOut(TExchange& exchange)
{
    Log::Info(u"Web: employee %1 signed out."_s.arg(exchange.Session->EmployeeId));
    // Ending the session is followed at once by a new one, so the sign-in page after the redirect
    // has a session and a form token.
    m_sessions.End(exchange.Session->Id);
    exchange.Session = &m_sessions.Start();
    exchange.Cookies << SessionCookieOf(*exchange.Session);
    return Redirect(u"/signin"_s);
}

namespace
{

// The board's rows the session may see: everybody for an administrator, a supervisor's own group.
QList<TEmployeeStatus> VisibleStatus(TdtmAppData& appData, const TWebSession& session)
{
    // Reads every employee's status, then drops the other groups' rows for anyone who is not an
    // administrator.
    QList<TEmployeeStatus> employees = ReadEmployeeStatus(appData);
    if (session.PrivilegesLevel != PrivilegesLevel::AdministratorPrivileges)
        employees.removeIf(
            [&](const TEmployeeStatus& employee) { return employee.GroupId != session.GroupId; });
    return employees;
}

} // namespace

QHttpServerResponse TWebSite::BoardPage(TExchange& exchange)
{
    // The first row holds the column headings, and each visible employee adds one row below.
    std::vector<QStringList> rows{{Station("TfrmEmployeeStatus", "Employee", "stEMPLOYEECOLUMN"),
                                   Station("TfrmEmployeeStatus", "Last Operation", "stLASTOPERATION"),
                                   Station("TfrmEmployeeStatus", "Date Time", "stDATETIME")}};
    for (const TEmployeeStatus& employee : VisibleStatus(m_appData, *exchange.Session))
        rows.push_back({employee.Name, OperationText(employee), LastCheckText(m_appData, employee)});
    // The "updated" paragraph is left empty. Its data-text carries the translated "Updated at %1"
    // pattern with %1 unfilled.
    const QString body = WebHtml::Table(rows, u"board"_s) +
                         u"<p class=\"updated\" id=\"updated\" data-text=\"%1\"></p>"_s.arg(
                             WebHtml::Escape(TWebSiteTexts::tr("Updated at %1", "stWEBUPDATED")));
    return Html(WebHtml::Page(Station("TAdminCommands", "Employee Status", "stACTREPORTEMPLOYEESTATUS"), body,
                              *exchange.Session, exchange.Language));
}

QHttpServerResponse TWebSite::BoardData(TExchange& exchange)
{
    QJsonArray employees;
    for (const TEmployeeStatus& employee : VisibleStatus(m_appData, *exchange.Session)) {
        employees.append(QJsonObject{{u"name"_s, employee.Name},
                                     {u"operation"_s, OperationText(employee)},
                                     {u"in"_s, employee.CheckedIn && employee.LastCheck > 0},
                                     {u"last"_s, LastCheckText(m_appData, employee)}});
    }
    // The time of this answer, formatted by the application's time-of-day setting.
    const QString now = m_appData.FormatTimeOfDay(TClock::Now());
    return QHttpServerResponse(QJsonObject{{u"employees"_s, employees}, {u"updated"_s, now}});
}

QHttpServerResponse TWebSite::HoursPage(TExchange& exchange)
{
    using WebHtml::Escape;
    // If PeriodOf throws, the period stays at its default this-week with zero bounds and invalid
    // days, so the form shows empty day fields next to the notice.
    TPeriod period;
    QString table;
    try {
        period = PeriodOf(exchange.Request.query());
        table = WebHtml::Table(ReportTable(m_appData, TimeCardRequest(exchange.Session->EmployeeId, period)),
                               u"hours"_s);
        const QString query = PeriodQuery(period);
        // The query contains '&', so it is escaped for the href attribute. The browser decodes it
        // again when following the link.
        table += u"<p class=\"downloads\"><a href=\"/hours.csv?%1\" download>CSV</a> "
                 "<a href=\"/hours.pdf?%1\" download>PDF</a></p>"_s.arg(Escape(query));
    } catch (const EDatabaseError&) {
        throw;
    } catch (const Exception& problem) {
        table = WebHtml::Notice(problem.Message(), true);
    }
    const QString body =
        u"<p class=\"who\">%1</p>"_s.arg(Escape(exchange.Session->EmployeeName)) + PeriodForm(period) + table;
    return Html(WebHtml::Page(TWebSiteTexts::tr("My hours", "stWEBMYHOURS"), body, *exchange.Session,
                              exchange.Language));
}

QHttpServerResponse TWebSite::HoursFile(TExchange& exchange, bool pdf)
{
    const TPeriod period = PeriodOf(exchange.Request.query());
    // The file is named after the days covered, "time-card-<from>-<to>", and the period is always
    // the signed-in employee's own.
    const QString name =
        u"time-card-%1-%2"_s.arg(period.From.toString(Qt::ISODate), period.To.toString(Qt::ISODate));
    return ReportFileOf(m_appData, TimeCardRequest(exchange.Session->EmployeeId, period),
                        pdf ? TReportFormat::Pdf : TReportFormat::Csv, name);
}

QHttpServerResponse TWebSite::ReportsPage(TExchange& exchange)
{
    // A bad period in the query throws here and ends in the error page instead of the form.
    const TPeriod period = PeriodOf(exchange.Request.query());
    return Html(WebHtml::Page(TWebSiteTexts::tr("Reports", "stWEBREPORTS"), ReportsForm(period),
                              *exchange.Session, exchange.Language));
}

QHttpServerResponse TWebSite::ReportFile(TExchange& exchange)
{
    const QUrlQuery query = exchange.Request.query();
    TPeriod period;
    // ReportRequestOf also fills the period, whose days go into the file name.
    const TReportRequest request = ReportRequestOf(query, *exchange.Session, &period);
    const std::optional<TReportFormat> format = FormatFromName(query.queryItemValue(u"format"_s));
    // A missing or unknown format, or any format besides PDF, CSV and HTML, is answered like an
    // unknown page with 404.
    if (!format ||
        (*format != TReportFormat::Pdf && *format != TReportFormat::Csv && *format != TReportFormat::Html))
        return Refused(exchange, TWebSiteTexts::tr("There is no such page.", "stWEBNOPAGE"),
                       QHttpServerResponse::StatusCode::NotFound);
    // The kind's number and the days make the name: kind 2 gives "report-2-<from>-<to>".
    const QString name = u"report-%1-%2-%3"_s.arg(int(request.Kind))
                             .arg(period.From.toString(Qt::ISODate), period.To.toString(Qt::ISODate));
    return ReportFileOf(m_appData, request, *format, name);
}

// ---- The tablet station ------------------------------------------------------------------------

std::optional<TWebDevice> TWebSite::DeviceOf(TExchange& exchange)
{
    // A browser without the device cookie gets nullopt quietly, with no warning and no cookie
    // change.
    const QByteArray key = CookieOf(exchange.Request, DeviceCookie);
    if (key.isEmpty())
        return std::nullopt;
    std::optional<TWebDevice> device = m_devices.Identify(QString::fromLatin1(key));
    // An unknown key queues the cookie's deletion and sets DeviceForgotten. PairPage and Tablet
    // read that flag to explain why the tablet must pair again.
    if (!device) {
        Log::Warning(
            u"Web: a browser with a device key that is not registered (revoked?) was turned away."_s);
        exchange.Cookies << ForgottenDeviceCookie();
        exchange.DeviceForgotten = true;
    }
    return device;
}

QHttpServerResponse TWebSite::PairPage(TExchange& exchange, const QString& message, bool error)
{
    using WebHtml::Escape;
    // An already paired browser opening /pair goes straight to the tablet. After an error the
    // check is skipped so the error shows. A revoked key sets DeviceForgotten here, which the next
    // test reads.
    if (!error && DeviceOf(exchange))
        return Redirect(u"/tablet"_s);
    QString notice = message;
    if (notice.isEmpty() &&
        (exchange.DeviceForgotten || exchange.Request.query().hasQueryItem(u"revoked"_s))) {
        notice = TWebSiteTexts::tr("This tablet's key is no longer registered. Enter a registered key.",
                                   "stTABLETKEYREVOKED");
        error = true;
    }
    const QString body =
        (notice.isEmpty() ? QString() : WebHtml::Notice(notice, error)) +
        u"<p>%1</p><form method=\"post\" action=\"/pair\" class=\"signin\" id=\"pair\">%2"
        "<label>%3<input name=\"key\" autocomplete=\"off\" spellcheck=\"false\" required maxlength=\"200\" "
        "autofocus></label><button type=\"submit\">%4</button></form>"_s.arg(
            Escape(
                TWebSiteTexts::tr("Enter the key given when this tablet was registered. The tablet keeps it "
                                  "from then on.",
                                  "stTABLETPAIRINTRO")),
            WebHtml::TokenField(*exchange.Session), Escape(TWebSiteTexts::tr("Device key", "stTABLETKEY")),
            Escape(TWebSiteTexts::tr("Pair", "stTABLETPAIRBUTTON")));
    return Html(WebHtml::Page(TWebSiteTexts::tr("Pair this tablet", "stTABLETPAIR"), body, *exchange.Session,
                              exchange.Language),
                error ? TStatus::Unauthorized : TStatus::Ok);
}

QHttpServerResponse TWebSite::Pair(TExchange& exchange)
{
    const QString key = exchange.Form.queryItemValue(u"key"_s, QUrl::FullyDecoded);
    // The typed key is checked as given. The cookie then stores the form CanonicalKey returns, not
    // the text as typed.
    const std::optional<TWebDevice> device = m_devices.Identify(key);
    if (!device) {
        Log::Warning(u"Web: pairing refused: the key given is not registered."_s);
        return PairPage(
            exchange,
            TWebSiteTexts::tr("This key is not registered. Check it, or ask the administrator for a "
                              "new one.",
                              "stTABLETWRONGKEY"),
            true);
    }
    exchange.Cookies << DeviceCookieOf(TWebDevices::CanonicalKey(key));
    Log::Info(u"Web: a browser was paired as the tablet \"%1\"."_s.arg(device->Name));
    return Redirect(u"/tablet"_s);
}

QHttpServerResponse TWebSite::Tablet(TExchange& exchange, bool post)
{
    const std::optional<TWebDevice> device = DeviceOf(exchange);
    // A punch from a browser that is not, or no longer, a paired tablet is refused with 403 and
    // never reaches PunchAtDevice.
    if (!device && post)
        return Refused(
            exchange,
            TWebSiteTexts::tr("This browser is not a registered tablet (any more); nothing was recorded.",
                              "stTABLETNOTREGISTERED"),
            TStatus::Forbidden);
    if (!device)
        return Redirect(exchange.DeviceForgotten ? u"/pair?revoked=1"_s : u"/pair"_s);
    TTabletPunch punch;
    if (!post)
        return TabletPage(exchange, *device, punch, nullptr);
    const auto field = [&](const QString& name) {
        return exchange.Form.queryItemValue(name, QUrl::FullyDecoded);
    };
    punch.CheckOut = field(u"action"_s) == u"out"_s;
    punch.Who = field(u"who"_s);
    punch.Password = field(u"password"_s);
    bool chosen = false;
    // An empty or non-numeric reason fails toInt. The punch then gets -1 as its reason id.
    const int reasonId = field(u"reason"_s).toInt(&chosen);
    punch.ReasonId = chosen ? reasonId : -1;
    // A browser sends a text area's lines ended by CR LF; the station stores LF alone.
    punch.Note = field(u"note"_s).replace(u"\r\n"_s, u"\n"_s);
    const TTabletOutcome outcome = PunchAtDevice(m_appData, *device, punch);
    // The password is cleared before the page is built, so it is never written back into the form.
    punch.Password.clear();
    // A recorded punch resets the fields for the next person. Any other outcome keeps name,
    // action, reason and note, so the employee can correct and resend.
    if (outcome.Kind == TTabletOutcome::Recorded)
        punch = TTabletPunch{};
    return TabletPage(exchange, *device, punch, &outcome);
}

namespace
{

QString TabletNotice(TdtmAppData& appData, const TTabletOutcome& outcome)
{
    // Failures show the engine's message as an error. A recorded punch shows message, name and
    // time, such as "Check In – <name>, 08:02".
    if (outcome.Kind != TTabletOutcome::Recorded)
        return WebHtml::Notice(outcome.Message, true);
    // The time is formatted by the application's time-of-day setting.
    return WebHtml::Notice(u"%1 \u2013 %2, %3"_s.arg(outcome.Message, outcome.EmployeeName,
                                                     appData.FormatTimeOfDay(outcome.Time)));
}

// The clock the page's script keeps going from the server's time, in the server's time zone; under
// it the device's name, unless that is the page's title already.
QString TabletClock(TdtmAppData& appData, const QString& deviceLine, int language)
{
    // data-now is the server's time in milliseconds since the epoch, and data-zone is the system
    // time zone id.
    const QDateTime now = TClock::CurrentDateTime();
    const bool spanish = language == TLanguageDispatcher::Spanish;
    const QLocale locale(spanish ? QLocale::Spanish : QLocale::English);
    return u"<div class=\"clock\" id=\"clock\" data-now=\"%1\" data-zone=\"%2\" data-lang=\"%3\" "
           u"data-hour12=\"%4\">"
           "<p class=\"date\" id=\"clock-date\">%5</p><p class=\"time\" id=\"clock-time\">%6</p>%7</div>"_s
               .arg(QString::number(now.toMSecsSinceEpoch()),
                    WebHtml::Escape(QString::fromUtf8(QTimeZone::systemTimeZoneId())),
                    spanish ? u"es"_s : u"en"_s, appData.AppRegistry().TimeFormat == 0 ? u"1"_s : u"0"_s,
                    WebHtml::Escape(locale.toString(now.date(), QLocale::LongFormat)),
                    WebHtml::Escape(appData.FormatTimeOfDay(TClock::Now())),
                    deviceLine.isEmpty() ? QString()
                                         : u"<p class=\"station\">%1</p>"_s.arg(WebHtml::Escape(deviceLine)));
}

QString ReasonOptions(TdtmAppData& appData, int chosen)
{
    // The first option is empty, so no reason is selected unless the kept punch names one that
    // exists.
    QString options = u"<option value=\"\"></option>"_s;
    for (const TCheckOutReason& reason : TCheckOutReasons(appData).Load())
        options += u"<option value=\"%1\"%2>%3</option>"_s.arg(reason.ReasonId)
                       .arg(reason.ReasonId == chosen ? u" selected"_s : QString(),
                            WebHtml::Escape(TCheckOutReasons::FormatReasonEntry(reason.Code, reason.Name)));
    return options;
}

} // namespace

QHttpServerResponse TWebSite::TabletPage(TExchange& exchange, const TWebDevice& device,
                                         const TTabletPunch& kept, const TTabletOutcome* outcome)
{
    using WebHtml::Escape;
    // After a NeedsPassword outcome, autofocus moves from the name field to the password field.
    const bool askPassword = outcome && outcome->Kind == TTabletOutcome::NeedsPassword;
    // The sixteen values are substituted in one arg call in the order %1 to %16. Check-in is
    // checked unless the kept punch was a check-out.
    const QString form =
        u"<form method=\"post\" action=\"/tablet\" class=\"tablet\" id=\"punch\">%1"
        "<fieldset class=\"action\"><label><input type=\"radio\" name=\"action\" value=\"in\"%2> %3</label>"
        "<label><input type=\"radio\" name=\"action\" value=\"out\"%4> %5</label></fieldset>"
        "<label>%6<input name=\"who\" value=\"%7\" autocomplete=\"off\" required maxlength=\"100\"%8></label>"
        "<label>%9<input name=\"password\" type=\"password\" autocomplete=\"off\" "
        "maxlength=\"200\"%10></label>"
        "<label class=\"reason\">%11<select name=\"reason\">%12</select></label>"
        "<label class=\"reason\">%13<textarea name=\"note\" maxlength=\"%14\">%15</textarea></label>"
        "<button type=\"submit\">%16</button></form>"_s.arg(
            // One pass: a typed value holding "%1" must stay as typed.
            WebHtml::TokenField(*exchange.Session), kept.CheckOut ? QString() : u" checked"_s,
            Escape(Station("TfrmMainWindow", "Check In", "stACTCHECKIN")),
            kept.CheckOut ? u" checked"_s : QString(),
            Escape(Station("TfrmMainWindow", "Check Out", "stACTCHECKOUT")),
            Escape(TWebSiteTexts::tr("Name or bar code", "stWEBWHO")), Escape(kept.Who),
            askPassword ? QString() : u" autofocus"_s,
            Escape(Station("TfrmAppOptions", "Password", "stDBPASSWORDLABEL")),
            askPassword ? u" autofocus"_s : QString(),
            Escape(Station("TfrmPassword", "Choose a reason", "stLBLREASON")),
            ReasonOptions(m_appData, kept.ReasonId), Escape(Station("TfrmPassword", "Note", "stLBLNOTE")),
            QString::number(TPunchEngine::NoteLength), Escape(kept.Note),
            Escape(Station("TfrmPassword", "Ok", "stACTLOGIN")));
    // With a company name, the title is the company and the device name goes under the clock.
    // Without one, the device name is the title and the clock shows no station line.
    const QString company = m_appData.AppRegistry().CompanyName.trimmed();
    const QString body =
        TabletClock(m_appData, company.isEmpty() ? QString() : device.Name, exchange.Language) +
        (outcome ? TabletNotice(m_appData, *outcome) : QString()) + form;
    // A Failed outcome gives 500, any other unrecorded outcome gives 422, and a recorded punch or
    // a plain GET gives 200.
    TStatus status = TStatus::Ok;
    if (outcome && outcome->Kind == TTabletOutcome::Failed)
        status = TStatus::InternalServerError;
    else if (outcome && outcome->Kind != TTabletOutcome::Recorded)
        status = TStatus::UnprocessableEntity;
    return Html(
        WebHtml::Page(company.isEmpty() ? device.Name : company, body, *exchange.Session, exchange.Language),
        status);
}

QHttpServerResponse TWebSite::TabletData(TExchange& exchange)
{
    // An unpaired or revoked browser gets a JSON 401 with paired false. DeviceOf has already
    // queued the cookie's deletion for a stale key.
    if (!DeviceOf(exchange))
        return QHttpServerResponse(QJsonObject{{u"paired"_s, false}}, TStatus::Unauthorized);
    // The form token too: a session that ended while the tablet slept is replaced by this request.
    return QHttpServerResponse(QJsonObject{{u"now"_s, double(TClock::CurrentDateTime().toMSecsSinceEpoch())},
                                           {u"token"_s, QString::fromLatin1(exchange.Session->FormToken)}});
}
