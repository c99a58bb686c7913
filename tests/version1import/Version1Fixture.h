#pragma once

// Version-1 databases for the tests and the benchmark, described row by row and written as real
// Access files by the Jet writer.

#include "tests/version1import/JetWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace Version1Fixture
{

struct TUser {
    int userId;
    QString firstName;
    QString lastName;
    QString pin;
    QString ssn;
    double regularRate = 0;
    double extraRate = 0;
    bool manager = false;
    QByteArray picture;
};

struct TTemplate {
    int userId;
    QString text;
};

// OPERATION 1 is a check-in, 0 a check-out.
struct TPunch {
    int checkId;
    int userId;
    int operation;
    QDateTime at;
    bool modified = false;
};

struct TSettings {
    int tolerance = 0;
    bool askForPasswordAtStart = false;
    bool askForPasswordAtEnd = false;
    bool minimizeToTray = false;
};

struct TDatabase {
    QList<TUser> users;
    QList<TTemplate> templates;
    QList<TPunch> punches;
    TSettings settings;
};

// "yyyy-MM-dd HH:mm:ss".
QDateTime At(const QString& text);

// The four tables USERS, FIRTABLE, CHECKRECORD and COMPANYSETTINGS.
QList<Jet::TTable> Tables(const TDatabase& database);
void Write(const QString& fileName, const TDatabase& database);

// A small shop: a manager with a picture and two templates; an employee without a PIN and with an
// empty last name; two employees of the same name; punches that alternate, end with a check-in,
// start with a check-out and repeat a check-in; a punch changed by hand.
TDatabase Shop();

// `users` employees with `punchesPerUser` alternating punches each (a day shift per pair).
TDatabase Large(int users, int punchesPerUser);

} // namespace Version1Fixture
