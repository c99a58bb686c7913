#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one exception type of the program: a failure with a message for the user. Low layers raise
// it ("Database is not opened!"); forms catch it where the user can act and show Message().
// Details() carries the technical text (statement, driver message) for a details area and the
// log; it never belongs in the main message.
class Exception : public std::exception {
public:
    explicit Exception(QString message, QString details = {})
        : m_message(std::move(message)), m_details(std::move(details)), m_utf8(m_message.toUtf8())
    {
    }

    const QString& Message() const noexcept { return m_message; }
    const QString& Details() const noexcept { return m_details; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QString m_details;
    QByteArray m_utf8;
};

// What kind of database failure happened, in terms the user can act on.
enum class TDatabaseFailure {
    Other,          // anything not listed below
    ConnectionLost, // the server cannot be reached, or the connection dropped
    Busy,           // another station holds the lock (SQLite busy, lock wait time-out)
    Conflict,       // deadlock or update conflict that retrying did not resolve
    ReadOnly,       // the database (file or folder) cannot be written
    TooLong,        // a value does not fit its column
    Damaged,        // the database file is not a database or is corrupt
    DiskFull,       // the disk that holds the database (or its server's) has no space left
    CommitUnknown,  // the connection broke while a commit was answered: stored or not is unknown
};

// A failure reported by the database or its driver; the message names the cause.
class EDatabaseError : public Exception {
public:
    explicit EDatabaseError(QString message, QString details = {},
                            TDatabaseFailure failure = TDatabaseFailure::Other)
        : Exception(std::move(message), std::move(details)), m_failure(failure)
    {
    }

    TDatabaseFailure Failure() const noexcept { return m_failure; }

private:
    TDatabaseFailure m_failure;
};
