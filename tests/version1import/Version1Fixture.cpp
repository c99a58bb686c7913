/*
 * Turns a version-1 database, described as plain structs, into the four Jet tables the old files
 * held, and builds two sample databases: a small shop with chosen edge cases and a generated large
 * one. Tables maps each struct field to a column in a fixed order that every row literal must
 * follow, and Write hands the tables to the Jet writer.
 */
#include "tests/version1import/Version1Fixture.h"

using namespace Qt::StringLiterals;

namespace Version1Fixture
{

QDateTime At(const QString& text)
{
    // Text that does not match gives an invalid QDateTime; times are local, with no zone given.
    return QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
}

QList<Jet::TTable> Tables(const TDatabase& database)
{
    using Jet::TType;
    Jet::TTable users{u"USERS"_s,
                      {{u"USERID"_s, TType::Long},
                       {u"FIRSTNAME"_s, TType::Text},
                       {u"LASTNAME"_s, TType::Text},
                       {u"PIN"_s, TType::Text},
                       {u"SSN"_s, TType::Text},
                       {u"REGULARRATE"_s, TType::Double},
                       {u"EXTRARATE"_s, TType::Double},
                       {u"MANAGER"_s, TType::Integer},
                       {u"USERPICTURE"_s, TType::Ole}},
                      {}};
    for (const TUser& user : database.users) {
        // Values follow the column order above; booleans become 0 or 1, and an empty picture
        // becomes a null OLE value.
        users.rows.append({user.userId, user.firstName, user.lastName, user.pin, user.ssn, user.regularRate,
                           user.extraRate, user.manager ? 1 : 0,
                           user.picture.isEmpty() ? QVariant() : QVariant(user.picture)});
    }
    Jet::TTable templates{u"FIRTABLE"_s, {{u"FKNUMERIC"_s, TType::Long}, {u"FIR"_s, TType::Memo}}, {}};
    for (const TTemplate& fir : database.templates)
        templates.rows.append({fir.userId, fir.text});
    Jet::TTable punches{u"CHECKRECORD"_s,
                        {{u"CHECKID"_s, TType::Long},
                         {u"USERID"_s, TType::Long},
                         {u"OPERATION"_s, TType::Integer},
                         {u"CHECKTIMESTAMP"_s, TType::DateTime},
                         {u"MODIFIEDENTRY"_s, TType::Integer}},
                        {}};
    for (const TPunch& punch : database.punches)
        punches.rows.append({punch.checkId, punch.userId, punch.operation, punch.at, punch.modified ? 1 : 0});
    const TSettings& s = database.settings;
    // COMPANYSETTINGS has exactly one row, and its company name is fixed rather than taken from
    // the settings.
    Jet::TTable settings{u"COMPANYSETTINGS"_s,
                         {{u"COMPANYNAME"_s, TType::Text},
                          {u"TOLERANCE"_s, TType::Integer},
                          {u"ASKFORPWDATSTART"_s, TType::Integer},
                          {u"ASKFORPWDATEND"_s, TType::Integer},
                          {u"MINIMIZETOTRAY"_s, TType::Integer}},
                         {{u"Old Shop"_s, s.tolerance, s.askForPasswordAtStart ? 1 : 0, s.askForPasswordAtEnd ? 1 : 0,
                           s.minimizeToTray ? 1 : 0}}};
    return {users, templates, punches, settings};
}

void Write(const QString& fileName, const TDatabase& database)
{
    Jet::WriteFile(fileName, Tables(database));
}

TDatabase Shop()
{
    // A picture long enough to need long-value pages, with every byte value.
    QByteArray picture;
    // Multiplying by 7 runs through all 256 byte values, since 7 and 256 share no factor. At 9000
    // bytes, past the 1024-byte inline limit, the picture is chained over three long-value pages.
    for (int i = 0; i < 9000; ++i)
        picture.append(char(i * 7 % 256));
    // 4 + 8 × 200 = 1604 characters, or 3208 bytes as UCS-2, so this memo also goes to long-value
    // pages.
    const QString longTemplate = u"FIR:"_s + QString(u"AbCd0123"_s).repeated(200);

    TDatabase db;
    // In field order: tolerance 7, a password at start, none at end, minimize to tray.
    db.settings = {7, true, false, true};
    db.users = {
        {1, u"Ana"_s, u"O'Brien"_s, u"4321"_s, u"111-22-3333"_s, 12.5, 18.75, true, picture},
        {2, u"Luis"_s, u"  "_s, u" "_s, u""_s, 10, 15, false, {}},
        {3, u"Marta"_s, u"Núñez"_s, u"9999"_s, u"222"_s, 11.25, 16, false, {}},
        {4, u"Marta"_s, u"Núñez"_s, u"1234"_s, u"333"_s, 9, 13.5, false, {}},
    };
    // The third template is empty; the import is expected to leave it out.
    db.templates = {
        {1, u"FIR:ana-right-index"_s},
        {1, longTemplate},
        {3, u""_s},
        {4, u"FIR:marta-two"_s},
    };
    // Fields: check id, user, operation, time, and the hand-changed flag when set.
    db.punches = {
        // Ana: one full day with seconds, then a day whose check-out was changed by hand.
        {1, 1, 1, At(u"2024-03-04 08:00:45"_s)},
        {2, 1, 0, At(u"2024-03-04 17:00:10"_s)},
        {5, 1, 1, At(u"2024-03-05 09:00:00"_s)},
        {6, 1, 0, At(u"2024-03-05 13:30:59"_s), true},
        // Luis: a full day, then a check-in without its check-out at the end.
        {3, 2, 1, At(u"2024-03-04 07:00:00"_s)},
        {4, 2, 0, At(u"2024-03-04 15:00:00"_s)},
        {7, 2, 1, At(u"2024-03-05 07:05:00"_s)},
        // Marta (3): starts with a lone check-out, then two check-ins in a row and a check-out.
        {8, 3, 0, At(u"2024-03-03 18:00:00"_s)},
        {9, 3, 1, At(u"2024-03-04 08:00:00"_s)},
        {10, 3, 1, At(u"2024-03-05 08:00:00"_s)},
        {11, 3, 0, At(u"2024-03-05 16:00:00"_s)},
    };
    return db;
}

TDatabase Large(int users, int punchesPerUser)
{
    TDatabase db;
    db.settings = {5, false, false, false};
    // Check ids run on across all users, starting at 1.
    int checkId = 0;
    const QDateTime start = At(u"2020-01-01 08:00:00"_s);
    for (int u = 1; u <= users; ++u) {
        // Only user 1 is a manager; the PIN is 1000 plus the id.
        db.users.append({u, u"First%1"_s.arg(u), u"Last%1"_s.arg(u), QString::number(1000 + u),
                         QString::number(u), 10, 15, u == 1, {}});
        // "FIR:<id>" repeated 20 times, e.g. 100 characters for id 3.
        db.templates.append({u, u"FIR:%1"_s.arg(u).repeated(20)});
        for (int p = 0; p < punchesPerUser; ++p) {
            // Punch p falls on day p / 2: even p is the 08:00 check-in, odd p the check-out nine
            // hours later. Example: p = 3 is the check-out of 2020-01-02 at 17:00.
            const QDateTime day = start.addDays(p / 2);
            db.punches.append({++checkId, u, p % 2 == 0 ? 1 : 0, p % 2 == 0 ? day : day.addSecs(9 * 3600)});
        }
    }
    return db;
}

} // namespace Version1Fixture
