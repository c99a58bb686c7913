/*
 * Seeds an empty station database with a demo staff and can add a month of punches for it. Fill
 * returns early when EMPLOYEES has any row. Otherwise it writes the group, the employees and the
 * check-out reasons in one transaction, enrols a simulated finger for each employee after the
 * commit, and then saves registry settings. AddHistory passes employee and reason numbers to
 * TDummyRecords, so it depends on the ids Fill wrote. The Employees table feeds both the inserts
 * and Summary, so a change to it shows in both.
 */
#include "app/uDemoData.h"

#include "foundation/dmAppData.h"
#include "reports/uDummyRecords.h"
#include "foundation/uExceptions.h"
#include "foundation/uPasswordHash.h"
#include "clock/uStationDevices.h"
#include "clock/uVelloxBSP.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace
{

// One demo employee; the text fields point to literals and are turned into QString by Text where
// they are used.
struct TDemoEmployee {
    int id;
    const char* first;
    const char* last;
    const char* password; // empty: identified by bar code or name alone
    const char* barCode;
    const char* finger;
    int privileges;       // 0 employee, 1 supervisor, 2 administrator
    bool fingerprintAuth; // the dialog asks for the finger before the password
    bool askReason;
};

// The ids are written as EMPLOYEEID and reused by AddHistory, where Supervisor 1 is Ana, the only
// administrator (privileges 2).
const TDemoEmployee Employees[] = {
    {1, "Ana", "Rivera", "1234", "1001", "ana-thumb", 2, false, false},
    {2, "Ben", "Okafor", "2222", "1002", "ben-index", 0, false, false},
    {3, "Chloe", "Martin", "3333", "1003", "chloe-thumb", 0, true, false},
    {4, "David", "Kim", "", "1004", "david-thumb", 0, false, true},
    {5, "Eva", "Novak", "5555", "1005", "eva-index", 1, false, false},
};

QString Text(const char* text) { return QString::fromUtf8(text); }

// What EMPLOYEES.USERPASSWORD keeps of a demo password: its hash, or nothing.
QString StoredPassword(const char* password) { return *password ? PasswordHash::Hash(Text(password)) : QString(); }

} // namespace

TDemoData::TDemoData(TdtmAppData& appData, TPlaceFinger placeFinger)
    : m_appData(appData), m_placeFinger(std::move(placeFinger))
{
}

bool TDemoData::Fill()
{
    TDBManager& db = m_appData.DBManager();
    {
        const auto count = db.Open(u"SELECT COUNT(*) AS EMPLOYEES FROM EMPLOYEES"_s);
        // A single existing employee is enough to leave everything untouched, so a second Fill
        // changes nothing and returns false.
        if (count->FieldByName(u"EMPLOYEES"_s).AsInteger() > 0)
            return false;
    }
    {
        // Commit is reached only when all three kinds of insert succeeded.
        TDBTransaction transaction(db);
        AddGroup();
        AddEmployees();
        AddReasons();
        transaction.Commit();
    }
    // Enrolment runs after the commit, one employee at a time, so an Enrol that throws leaves the
    // committed rows and the fingers already enrolled in place.
    for (const TDemoEmployee& employee : Employees)
        Enrol(employee.id, Text(employee.finger));
    ShowCompanyName();
    return true;
}

std::pair<TDateTime, TDateTime> TDemoData::AddHistory(TDateTime now)
{
    // Five of the sample plans: early mornings (Ben), a day shift Ana corrected for a week (Chloe),
    // early long days (David), days with check-out reasons (Eva), split shifts with sick Sundays
    // (Ana herself).
    TDummyRecords::TStaff staff;
    // Only the first five slots name demo employees, in the order 2, 3, 4, 5, 1; the rest hold 0.
    staff.Employees = {2, 3, 4, 5, 1, 0, 0, 0, 0, 0};
    staff.ReasonA = 1; // Lunch
    staff.ReasonB = 2; // Doctor
    staff.Supervisor = 1;
    TDummyRecords records(m_appData);
    records.SetStaff(staff);
    // Punch gets both texts and now, and its first and last day are returned unchanged.
    return records.Punch(u"Dentist appointment"_s, u"Lunch with a supplier"_s, now);
}

QStringList TDemoData::Summary()
{
    QStringList lines;
    for (const TDemoEmployee& employee : Employees) {
        // An employee without a password shows "none" rather than an empty field.
        const QString password = *employee.password ? Text(employee.password) : u"none"_s;
        // Privileges 2 and 1 add a role after the first name, e.g. "Rivera, Ana (administrator):
        // password 1234, bar code 1001, finger ana-thumb"; privileges 0 adds nothing.
        const QString role = employee.privileges == 2   ? u" (administrator)"_s
                             : employee.privileges == 1 ? u" (supervisor)"_s
                                                        : QString();
        lines << u"%1, %2%3: password %4, bar code %5, finger %6"_s.arg(Text(employee.last), Text(employee.first),
                                                                        role, password, Text(employee.barCode),
                                                                        Text(employee.finger));
    }
    return lines;
}

void TDemoData::AddGroup()
{
    // 09:00-17:00 with a break from 13:00 to 14:00, Monday to Friday; weekends without schedule.
    QStringList columns{u"GROUPID"_s, u"GROUPNAME"_s, u"TOLERANCE"_s, u"CHECKINEARLY"_s};
    // Each value is an SQL literal, so the name carries its own quotes. GROUPID 1 is the group
    // every employee insert names.
    QStringList values{u"1"_s, u"'Bakery'"_s, u"10"_s, u"0"_s};
    for (const QString& day : {u"MONDAY"_s, u"TUESDAY"_s, u"WEDNESDAY"_s, u"THURSDAY"_s, u"FRIDAY"_s}) {
        // Five columns per weekday, matched by position with the five values appended below; the
        // two lists must grow in step.
        columns << day + u"_S"_s << day + u"_L"_s << day + u"_B"_s << day + u"_E"_s << day + u"_T"_s;
        values << TdtmAppData::TimeOfDayForSQL(u"09:00"_s) << TdtmAppData::TimeOfDayForSQL(u"13:00"_s)
               << TdtmAppData::TimeOfDayForSQL(u"14:00"_s) << TdtmAppData::TimeOfDayForSQL(u"17:00"_s) << u"420"_s;
    }
    // Weekends set only their _S and _T columns, both to 0.
    for (const QString& day : {u"SATURDAY"_s, u"SUNDAY"_s}) {
        columns << day + u"_S"_s << day + u"_T"_s;
        values << u"0"_s << u"0"_s;
    }
    // The columns and values are joined in the same order, so a column added without its value
    // would shift every later pair.
    m_appData.DBManager().Execute(
        u"INSERT INTO EMPLOYEEGROUPS (%1) VALUES (%2)"_s.arg(columns.join(u", "_s), values.join(u", "_s)));
}

void TDemoData::AddEmployees()
{
    for (const TDemoEmployee& employee : Employees) {
        // Names and bar codes are placed between quotes in the SQL text, so demo texts must
        // contain no apostrophe. AUTHPASSWORD is 1 only for a non-empty password, so David is set
        // up without password authentication, and AUTHBARCODE is 1 for everyone.
        m_appData.DBManager().Execute(
            u"INSERT INTO EMPLOYEES (EMPLOYEEID, FIRSTNAME, LASTNAME, GROUPID, USERPASSWORD, BARCODE, AUTHPASSWORD, "
            "AUTHFINGERPRINT, AUTHBARCODE, PRIVILEGESLEVEL, EMPLOYEESTATUS, CHECKOUTREASON, LASTOPERATION) "
            "VALUES (%1, '%2', '%3', 1, '%4', '%5', %6, %7, 1, %8, 1, %9, 0)"_s.arg(employee.id)
                .arg(Text(employee.first), Text(employee.last), StoredPassword(employee.password), Text(employee.barCode))
                .arg(*employee.password ? 1 : 0)
                .arg(employee.fingerprintAuth ? 1 : 0)
                .arg(employee.privileges)
                .arg(employee.askReason ? 1 : 0));
    }
}

void TDemoData::AddReasons()
{
    // AddHistory refers to reasons 1 and 2 by number and calls them Lunch and Doctor, so the order
    // of this list matters.
    for (const auto& [code, name] : {std::pair{"01", "Lunch"}, {"02", "Doctor"}, {"03", "Personal"}}) {
        m_appData.DBManager().Execute(u"INSERT INTO CHECKOUTREASONS (REASONNAME, REASONCODE, REASONSTATUS) "
                                      "VALUES ('%1', '%2', 1)"_s.arg(Text(name), Text(code)));
    }
}

void TDemoData::Enrol(int employeeId, const QString& finger)
{
    TVelloxBSP& reader = *TStationDevices::Of(m_appData).Reader();
    // The finger is placed twice before Enroll. An unavailable reader or a false from the callback
    // stops Fill with an exception.
    if (!TStationDevices::Of(m_appData).ReaderAvailable() || !m_placeFinger(finger, 2))
        throw Exception(u"The simulated reader cannot enrol %1."_s.arg(finger));
    // Enroll is called with an empty string; an empty result means that no finger was taken.
    const QString firText = reader.Enroll(QString());
    if (firText.isEmpty())
        throw Exception(u"No finger was taken for %1."_s.arg(finger));
    TDBManager& db = m_appData.DBManager();
    const auto insert =
        db.PrepareFmt(u"INSERT INTO FIRTABLE (EMPLOYEEID, FIRTEXT) VALUES (%d, :FIRTEXT)"_s, {employeeId});
    db.SetMemoParam(insert.get(), u"FIRTEXT"_s, firText);
    db.ExecPrepared(insert.get());
}

void TDemoData::ShowCompanyName()
{
    TAppRegistry& settings = m_appData.AppRegistry();
    // These fields change only in memory until Save at the end writes them.
    settings.CompanyName = u"Horavant Demo Bakery"_s;
    settings.ShowCompanyName = true;
    settings.ContinuousScan = true;
    // A demo station is set up: the setup wizard does not show.
    settings.WizardStep = 5;
    settings.Save();
}
