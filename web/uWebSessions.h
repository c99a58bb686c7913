#pragma once

// Who is signed in to the web pages. Every visitor gets a session at the first page (the sign-in
// form's token needs one); signing in replaces it by a new one, so an identifier seen before the
// sign-in is worth nothing after it. A session ends when unused for IdleMinutes, by the clock of
// TClock. Identifiers and form tokens are 256 random bits.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <map>

struct TWebSession {
    QByteArray Id;
    QByteArray FormToken; // sent with every form and compared on every POST
    int EmployeeId = 0;   // 0: nobody signed in yet
    QString EmployeeName;
    int GroupId = 0;
    int PrivilegesLevel = 0;
    QDateTime LastSeen;

    bool SignedIn() const { return EmployeeId > 0; }
    // True when `token` is this session's form token (compared in constant time).
    bool FormTokenMatches(const QByteArray& token) const;
};

class TWebSessions final
{
public:
    static constexpr int IdleMinutes = 15;
    // Beyond this many sessions the one unused longest makes room: a flood of visitors cannot
    // exhaust the memory.
    static constexpr size_t MaxSessions = 5000;

    enum class TLookup { Found, Unknown, Expired };

    // The session of `id`, marked as used now; nullptr when there is none or it has expired (then
    // it is forgotten and *lookup says which).
    TWebSession* Find(const QByteArray& id, TLookup* lookup = nullptr);
    // A new session of nobody.
    TWebSession& Start();
    // A new session of the employee, replacing `previousId`'s.
    TWebSession& SignIn(const QByteArray& previousId, int employeeId, const QString& name, int groupId,
                        int privilegesLevel);
    void End(const QByteArray& id);

private:
    TWebSession& Add(TWebSession session);
    void ForgetExpired();

    std::map<QByteArray, TWebSession> m_sessions;
};

// 256 random bits from the system's generator, as 64 hexadecimal digits.
QByteArray RandomToken();
// Whether two secrets are equal and not empty, compared in constant time.
bool SameSecret(const QByteArray& a, const QByteArray& b);
