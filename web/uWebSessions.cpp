/*
 * Keeps the sessions in memory, in a map keyed by identifier. Find checks expiry on each lookup
 * and renews LastSeen. Start and SignIn both go through Add, which first drops every expired
 * session, then the session unused longest if the map is still full. Add gives each new session a
 * fresh random identifier and form token. An expired session stays in the map until it is looked
 * up, End removes it or the next Add runs.
 */
#include "web/uWebSessions.h"

#include "foundation/uClock.h"

#include <QRandomGenerator>
#include <algorithm>
#include <array>

namespace
{

bool Expired(const TWebSession& session, const QDateTime& now)
{
    // Example: a session last seen at 10:00 has expired at 10:15 exactly, because the comparison
    // is <=.
    return session.LastSeen.addSecs(TWebSessions::IdleMinutes * 60) <= now;
}

} // namespace

QByteArray RandomToken()
{
    // Eight 32-bit words make 32 bytes, 256 bits, and toHex turns them into 64 lower-case digits.
    std::array<quint32, 8> bits{};
    QRandomGenerator::system()->fillRange(bits.data(), bits.size());
    return QByteArray(reinterpret_cast<const char*>(bits.data()), sizeof(bits)).toHex();
}

bool SameSecret(const QByteArray& a, const QByteArray& b)
{
    // Different sizes return at once, since only the bytes are secret. The loop ORs every
    // difference, so it takes the same time wherever the bytes differ.
    if (a.size() != b.size() || a.isEmpty())
        return false;
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= char(a[i] ^ b[i]);
    return difference == 0;
}

bool TWebSession::FormTokenMatches(const QByteArray& token) const
{
    return SameSecret(token, FormToken);
}

TWebSession* TWebSessions::Find(const QByteArray& id, TLookup* lookup)
{
    TLookup result = TLookup::Unknown;
    TWebSession* found = nullptr;
    const auto session = m_sessions.find(id);
    if (session != m_sessions.end()) {
        const QDateTime now = TClock::CurrentDateTime();
        if (Expired(session->second, now)) {
            // An expired session of nobody reports Unknown, as if it had never existed; only a
            // signed-in one reports Expired.
            result = session->second.SignedIn() ? TLookup::Expired : TLookup::Unknown;
            m_sessions.erase(session);
        } else {
            result = TLookup::Found;
            session->second.LastSeen = now;
            found = &session->second;
        }
    }
    if (lookup)
        *lookup = result;
    return found;
}

TWebSession& TWebSessions::Start()
{
    return Add(TWebSession{});
}

TWebSession& TWebSessions::SignIn(const QByteArray& previousId, int employeeId, const QString& name,
                                  int groupId, int privilegesLevel)
{
    // The old session is ended first, so its identifier is worth nothing after sign-in; an unknown
    // previousId erases nothing.
    End(previousId);
    TWebSession session;
    session.EmployeeId = employeeId;
    session.EmployeeName = name;
    session.GroupId = groupId;
    session.PrivilegesLevel = privilegesLevel;
    return Add(std::move(session));
}

void TWebSessions::End(const QByteArray& id)
{
    m_sessions.erase(id);
}

TWebSession& TWebSessions::Add(TWebSession session)
{
    ForgetExpired();
    // Expired sessions are gone by now, so one more is removed only when the map is still full;
    // min_element finds the session with the oldest LastSeen.
    if (m_sessions.size() >= MaxSessions) {
        const auto oldest =
            std::min_element(m_sessions.begin(), m_sessions.end(), [](const auto& a, const auto& b) {
                return a.second.LastSeen < b.second.LastSeen;
            });
        m_sessions.erase(oldest);
    }
    session.Id = RandomToken();
    session.FormToken = RandomToken();
    session.LastSeen = TClock::CurrentDateTime();
    // The returned reference stays valid until that session is erased, because std::map never
    // moves its elements.
    return m_sessions.emplace(session.Id, session).first->second;
}

void TWebSessions::ForgetExpired()
{
    const QDateTime now = TClock::CurrentDateTime();
    std::erase_if(m_sessions, [&](const auto& entry) { return Expired(entry.second, now); });
}
