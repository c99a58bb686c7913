#pragma once

// The contents of a version-1 database (an Access file), read through mdbtools: the employees,
// their fingerprint templates, their punches and the company options the import takes over.

#include "foundation/uDateTime.h"
#include "foundation/uExceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct TVersion1User {
    int userId = 0;
    QString firstName;
    QString lastName;
    QString pin;
    QString ssn;
    double regularRate = 0;
    double extraRate = 0;
    bool manager = false;
    QByteArray picture;
};

struct TVersion1Template {
    int userId = 0; // FKNUMERIC
    QString text;
};

struct TVersion1Punch {
    int checkId = 0;
    int userId = 0;
    int operation = 0; // 1 check-in, 0 check-out
    TDateTime at = 0;
    bool modifiedEntry = false;
};

struct TVersion1Settings {
    int tolerance = 0;
    bool askForPasswordAtStart = false;
    bool askForPasswordAtEnd = false;
    bool minimizeToTray = false;
};

struct TVersion1Database {
    QList<TVersion1User> users;         // by USERID
    QList<TVersion1Template> templates; // as stored
    QList<TVersion1Punch> punches;      // by CHECKID
    TVersion1Settings settings;         // the first row of COMPANYSETTINGS
};

// A file that is there but cannot be read; Message() is the system's reason ("Permission denied").
class EVersion1FileUnreadable : public Exception
{
public:
    using Exception::Exception;
};

namespace Version1File
{

// The system's reason why the file cannot be opened for reading; empty when it can.
QString OpenError(const QString& fileName);

// Reads the whole file. Raises EVersion1FileUnreadable when the file cannot be opened for reading,
// Exception (its details name the cause) when it is not a regular file, not an Access file, lacks a
// table or column of version 1, or is damaged: cut short, or with tables whose row counts disagree
// with the rows found.
TVersion1Database Read(const QString& fileName);

} // namespace Version1File
