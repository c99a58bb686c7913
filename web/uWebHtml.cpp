/*
 * Builds the web pages' HTML as strings. Page wraps a body in the head, a header with Navigation,
 * and a main heading. Navigation picks links by sign-in and privileges, adds the language switch
 * and, for a signed-in session, a sign-out form carrying TokenField. Every text is escaped before
 * it goes into markup; body is taken as HTML already built by the caller.
 */
#include "web/uWebHtml.h"

#include "clock/uIdentification.h"
#include "foundation/uLanguage.h"
#include "web/uWebSessions.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace
{

// Gives the helpers below tr() with the TWebSite context, so their texts are translated with the
// site's.
class TWebHtmlTexts
{
    Q_DECLARE_TR_FUNCTIONS(TWebSite)
};

QString Link(const QString& href, const QString& text)
{
    return u"<a href=\"%1\">%2</a>"_s.arg(WebHtml::Escape(href), WebHtml::Escape(text));
}

// "Who is in" and "Reports" appear only above StandardUser, and "My hours" for anyone signed in. A
// visitor who is not signed in sees only the language switch.
QString Navigation(const TWebSession& session, int language)
{
    QString links;
    if (session.SignedIn()) {
        if (session.PrivilegesLevel > PrivilegesLevel::StandardUser) {
            links += Link(u"/board"_s, TWebHtmlTexts::tr("Who is in", "stWEBBOARD"));
            links += Link(u"/reports"_s, TWebHtmlTexts::tr("Reports", "stWEBREPORTS"));
        }
        links += Link(u"/hours"_s, TWebHtmlTexts::tr("My hours", "stWEBMYHOURS"));
    }
    // The switch names the other language in that language.
    const QStringList names = TLanguageDispatcher::LanguageNames();
    // The switch points to the other language: a Spanish page gets an "en" link named by
    // LanguageNames' first entry, any other page an "es" link named by its second. The href is a
    // query alone, so it keeps the current path.
    const bool spanish = language == TLanguageDispatcher::Spanish;
    links += u"<a href=\"?lang=%1\" hreflang=\"%1\" lang=\"%1\">%2</a>"_s.arg(
        spanish ? u"en"_s : u"es"_s, WebHtml::Escape(names.value(spanish ? 0 : 1)));
    if (session.SignedIn()) {
        // Signing out is a POST form that carries the form token, not a plain link.
        links += u"<form method=\"post\" action=\"/signout\" class=\"inline\">"_s +
                 WebHtml::TokenField(session) +
                 u"<button type=\"submit\">%1</button></form>"_s.arg(
                     WebHtml::Escape(TWebHtmlTexts::tr("Sign out", "stWEBSIGNOUT")));
    }
    return u"<nav>"_s + links + u"</nav>"_s;
}

} // namespace

namespace WebHtml
{

// Replaces the five characters that can end an attribute or open a tag and passes all others
// unchanged. The reserve allows one escape in eight characters. Example: Tom & "Jo" becomes Tom
// &amp; &quot;Jo&quot;.
QString Escape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += u"&amp;"_s;
            break;
        case '<':
            escaped += u"&lt;"_s;
            break;
        case '>':
            escaped += u"&gt;"_s;
            break;
        case '"':
            escaped += u"&quot;"_s;
            break;
        case '\'':
            escaped += u"&#39;"_s;
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString Table(const std::vector<QStringList>& rows, const QString& id)
{
    // Row 0 becomes thead with th cells, and each later row a td row in tbody. tbody opens at row
    // 1, or after the loop when there is no such row, so the tags always balance: empty rows give
    // <table><tbody></tbody></table>.
    QString html = id.isEmpty() ? u"<table>"_s : u"<table id=\"%1\">"_s.arg(Escape(id));
    for (size_t row = 0; row < rows.size(); ++row) {
        const QString cell = row == 0 ? u"th"_s : u"td"_s;
        if (row == 0)
            html += u"<thead>"_s;
        else if (row == 1)
            html += u"<tbody>"_s;
        html += u"<tr>"_s;
        for (const QString& text : rows[row])
            html += u"<%1>%2</%1>"_s.arg(cell, Escape(text));
        html += u"</tr>"_s;
        if (row == 0)
            html += u"</thead>"_s;
    }
    if (rows.size() <= 1)
        html += u"<tbody>"_s;
    return html + u"</tbody></table>"_s;
}

QString TokenField(const TWebSession& session)
{
    // The token goes in unescaped; Add fills it from RandomToken, which gives hexadecimal digits
    // only.
    return u"<input type=\"hidden\" name=\"token\" value=\"%1\">"_s.arg(
        QString::fromLatin1(session.FormToken));
}

QString Page(const QString& title, const QString& body, const TWebSession& session, int language)
{
    // Any language but Spanish gives "en". The escaped title is used twice, in <title> and in
    // <h1>.
    const QString lang = language == TLanguageDispatcher::Spanish ? u"es"_s : u"en"_s;
    return u"<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>%2 - Horavant</title><link rel=\"stylesheet\" href=\"/static/web.css\">"
           "<script src=\"/static/web.js\" defer></script></head>"
           "<body><header><span class=\"brand\">Horavant</span>%3</header><main><h1>%2</h1>%4</main></body></html>\n"_s
               .arg(lang, Escape(title), Navigation(session, language), body);
}

// Screen readers announce an error as an alert and anything else as a status.
QString Notice(const QString& text, bool error)
{
    return u"<p class=\"%1\" role=\"%2\">%3</p>"_s.arg(error ? u"error"_s : u"notice"_s,
                                                       error ? u"alert"_s : u"status"_s, Escape(text));
}

} // namespace WebHtml
