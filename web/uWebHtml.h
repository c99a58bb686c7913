#pragma once

// The web pages' HTML: every value written into a page passes through Escape; the pages carry no
// script or style of their own (the policy forbids inline ones), only links to /static/.

#include <QString>
#include <QStringList>
#include <vector>

struct TWebSession;

namespace WebHtml
{
// & < > " ' as character references.
QString Escape(const QString& text);
// A table: the first row as headings, the others as cells; `id` names it for the script.
QString Table(const std::vector<QStringList>& rows, const QString& id = {});
// The hidden field every form carries: the session's form token.
QString TokenField(const TWebSession& session);
// A whole page: the head, the navigation for `session` (links by privileges, the sign-out form,
// the language switch) and `body`. `language` 1 English, 2 Spanish.
QString Page(const QString& title, const QString& body, const TWebSession& session, int language);
// A paragraph of the class "notice" or "error".
QString Notice(const QString& text, bool error = false);
} // namespace WebHtml
