/*
 * Builds the two texts shown after a failure: Message, which opens with the outcome sentence
 * followed by the cause in plain words, and Details, the technical text. The exception_ptr
 * overload rethrows the failure to learn its type and hands our own exceptions to the Exception
 * overload. That overload names a database failure by its TDatabaseFailure kind and moves the
 * driver's own message into Details. A commit whose answer was lost replaces the outcome with a
 * sentence saying the result is not known.
 */
#include "foundation/uFailureText.h"

using namespace Qt::StringLiterals;

namespace {

// Trims both parts and drops a blank one, so no stray newline appears; for example ("", " x ")
// gives "x".
QString Joined(const QString& first, const QString& second)
{
    if (first.trimmed().isEmpty())
        return second.trimmed();
    if (second.trimmed().isEmpty())
        return first.trimmed();
    return first.trimmed() + u'\n' + second.trimmed();
}

} // namespace

QString TFailureText::DatabaseCause(TDatabaseFailure failure)
{
    switch (failure) {
    case TDatabaseFailure::ConnectionLost:
        return tr("The database cannot be reached. Check the network and that the database server is running; "
                  "the station reconnects by itself when it is back.",
                  "stFAILCONNECTIONLOST");
    case TDatabaseFailure::Busy:
        return tr("Another station is using the database right now. Please try again in a moment.",
                  "stFAILBUSY");
    case TDatabaseFailure::Conflict:
        return tr("Another station changed the same data at the same moment. Please try again.",
                  "stFAILCONFLICT");
    case TDatabaseFailure::ReadOnly:
        return tr("The database cannot be written: the file or its folder is read-only. "
                  "Ask your administrator to give this user write access.",
                  "stFAILREADONLY");
    case TDatabaseFailure::TooLong:
        return tr("A text is longer than the database can store. Please shorten it and try again.",
                  "stFAILTOOLONG");
    case TDatabaseFailure::Damaged:
        return tr("The database file is damaged. Ask your administrator to restore it from a backup.",
                  "stFAILDAMAGED");
    case TDatabaseFailure::DiskFull:
        return tr("The disk that holds the database is full. Free some space on it, or ask your administrator "
                  "to; then try again.",
                  "stFAILDISKFULL");
    case TDatabaseFailure::CommitUnknown:
        return tr("The connection to the database broke at the moment of saving, and the station could not "
                  "reach the database again to look. Check whether it is there before trying again.",
                  "stFAILCOMMITUNKNOWN");
    case TDatabaseFailure::Other:
        break;
    }
    // Other leaves the switch to reach this general sentence, which sends the user to the details.
    return tr("The database reported an error. The Details button shows what happened, for your administrator.",
              "stFAILOTHER");
}

QString TFailureText::PunchNotRecorded() { return tr("The punch was NOT recorded.", "stPUNCHNOTRECORDED"); }

QString TFailureText::ChangesNotSaved() { return tr("The changes were NOT saved.", "stCHANGESNOTSAVED"); }

QString TFailureText::Unexpected() { return tr("An unexpected error has occurred.", "stUNEXPECTEDERROR"); }

QString TFailureText::OutcomeUnknown(const QString& outcome)
{
    // The outcome is recognised by comparing it with the translated text, so only
    // PunchNotRecorded() gets the punch wording; any other outcome, ChangesNotSaved() included,
    // gets the general sentence.
    if (outcome == PunchNotRecorded())
        return tr("It is NOT known whether the punch was recorded.", "stPUNCHOUTCOMEUNKNOWN");
    return tr("It is NOT known whether the changes were saved.", "stOUTCOMEUNKNOWN");
}

TFailureText TFailureText::Of(const QString& outcome, const Exception& failure)
{
    if (const auto* database = dynamic_cast<const EDatabaseError*>(&failure)) {
        // "NOT saved" would be untrue when the save may have gone through.
        const bool unknown = database->Failure() == TDatabaseFailure::CommitUnknown;
        // The database's own message is technical, so it goes into Details together with its
        // details; the user sees only the plain cause.
        return {(unknown ? OutcomeUnknown(outcome) : outcome) + u"\n\n"_s + DatabaseCause(database->Failure()),
                Joined(database->Message(), database->Details())};
    }
    // Our other exceptions already carry a user message, so that message becomes the cause.
    return {outcome + u"\n\n"_s + failure.Message(), failure.Details()};
}

TFailureText TFailureText::Of(const QString& outcome, const std::exception_ptr& failure)
{
    try {
        // Rethrowing is the only way to learn the stored type. Exception must be caught before
        // std::exception, which it derives from.
        std::rethrow_exception(failure);
    } catch (const Exception& error) {
        return Of(outcome, error);
    } catch (const std::exception& error) {
        // The text of what() is kept only for the details; the user reads the general sentence.
        return {outcome + u"\n\n"_s + Unexpected(),
                QString::fromLocal8Bit(error.what())};
    } catch (...) {
        return {outcome + u"\n\n"_s + Unexpected(), QString()};
    }
}
