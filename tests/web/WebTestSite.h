#pragma once

// A station database on a SQLite file with a few employees who sign in with passwords, for the web
// pages' tests and the browser tests' seeding program.

#include "tests/clock/ClockTestDatabase.h"

#include <QString>

namespace WebTestSite
{
constexpr int Group = 7;
constexpr int OtherGroup = 8;

struct TPerson {
    int Id;
    QString FirstName;
    QString LastName;
    int GroupId;
    int Privileges; // PrivilegesLevel::
    QString Password;
    QString BarCode;
};

// The administrator Ada Admin (1, "ada-pw", bar code 1001), the supervisor Sam Super (2, group 7,
// "sam-pw"), the employee Eve Worker (3, group 7, "eve-pw", bar code 3003), Olga Other (4, group 8,
// "olga-pw") and <b>O'Hara</b> & "Co" (5, group 7, no password, bar code 5005).
const QList<TPerson>& People();
void AddPeople(const TClockTestDatabase& database);
} // namespace WebTestSite
