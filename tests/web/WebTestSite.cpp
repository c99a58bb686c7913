/*
 * Seeds a clock test database with the fixed people of People(). Two groups get the same day plan,
 * then each person becomes an employee. Their names, privilege level, password hash and bar code
 * are then written straight into EMPLOYEES by SQL.
 */
#include "tests/web/WebTestSite.h"

#include "foundation/uPasswordHash.h"

using namespace Qt::StringLiterals;

namespace WebTestSite
{

const QList<TPerson>& People()
{
    // A function-local static, built on the first call and shared by every later one, so the tests
    // and the seeding read one and the same list.
    static const QList<TPerson> people{
        {1, u"Ada"_s, u"Admin"_s, Group, 2, u"ada-pw"_s, u"1001"_s},
        {2, u"Sam"_s, u"Super"_s, Group, 1, u"sam-pw"_s, QString()},
        {3, u"Eve"_s, u"Worker"_s, Group, 0, u"eve-pw"_s, u"3003"_s},
        {4, u"Olga"_s, u"Other"_s, OtherGroup, 0, u"olga-pw"_s, QString()},
        {5, u"\"Co\""_s, u"<b>O'Hara</b> &"_s, Group, 0, QString(), u"5005"_s},
    };
    return people;
}

void AddPeople(const TClockTestDatabase& database)
{
    const QStringList day{u"08:00"_s, QString(), QString(), u"17:00"_s};
    database.AddGroup(Group, day, 480, 10, false);
    database.AddGroup(OtherGroup, day, 480, 10, false);
    for (const TPerson& person : People()) {
        database.AddEmployee(person.Id, person.GroupId);
        // Makes a SQL string literal by doubling each single quote, e.g. O'Hara becomes 'O''Hara'.
        const auto quoted = [](QString text) -> QString {
            return u'\'' + text.replace(u"'"_s, u"''"_s) + u'\'';
        };
        // A person without a password gets an empty USERPASSWORD and AUTHPASSWORD 0; any other
        // gets the password's hash and 1.
        database.Execute(
            u"UPDATE EMPLOYEES SET FIRSTNAME = %1, LASTNAME = %2, PRIVILEGESLEVEL = %3, "
            "USERPASSWORD = %4, AUTHPASSWORD = %5, BARCODE = %6, EMPLOYEESTATUS = 1 "
            "WHERE EMPLOYEEID = %7"_s.arg(quoted(person.FirstName), quoted(person.LastName))
                .arg(person.Privileges)
                .arg(quoted(person.Password.isEmpty() ? QString() : PasswordHash::Hash(person.Password)))
                .arg(person.Password.isEmpty() ? 0 : 1)
                .arg(quoted(person.BarCode))
                .arg(person.Id));
    }
}

} // namespace WebTestSite
