#pragma once

#include "foundation/uExceptions.h"

#include <QCoreApplication>
#include <QString>
#include <exception>

// What the user reads when something fails: whether their data was saved, first, then the cause in
// plain words; the technical text (statement, driver message) apart, for a details area and the
// log. One place for these sentences, so every form says the same thing the same way.
class TFailureText
{
    Q_DECLARE_TR_FUNCTIONS(TFailureText)

public:
    // The sentence for the user: `outcome` (e.g. PunchNotRecorded()), a blank line, the cause.
    QString Message;
    // Everything technical, for the details area and the log; may be empty.
    QString Details;

    // A failure explained after `outcome`: a database failure by its kind (its own text is
    // technical and goes to the details); any other exception of ours by its message; anything
    // else as an unexpected error.
    static TFailureText Of(const QString& outcome, const std::exception_ptr& failure);
    static TFailureText Of(const QString& outcome, const Exception& failure);

    // The cause of a database failure in plain words.
    static QString DatabaseCause(TDatabaseFailure failure);

    // "The punch was NOT recorded."
    static QString PunchNotRecorded();
    // "The changes were NOT saved."
    static QString ChangesNotSaved();
    // "An unexpected error has occurred.": the cause of a failure that is not one of ours.
    static QString Unexpected();
    // Said instead of `outcome` after a commit whose answer was lost (CommitUnknown).
    static QString OutcomeUnknown(const QString& outcome);
};
