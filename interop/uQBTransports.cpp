/*
 * Turns the configured transport kind into a factory that builds a fresh session manager for the
 * configured location each time it is called; qtNone or any other value raises at once.
 */
#include "interop/uQBTransports.h"

#include "foundation/uAppRegistry.h"
#include "interop/uQBFunctions.h"
#include "interop/uQBIIF.h"
#include "interop/uQBSimulatedCompany.h"

TQBSessionManagerFactory QBSessionManagerFactory(const TAppRegistry& settings)
{
    const QString location = settings.QuickBooksLocation;
    switch (settings.QuickBooksTransport) {
    case qtSimulatedCompany:
        // The location is captured by value, so later settings changes do not affect a factory
        // already made.
        return [location] { return std::make_unique<TQBSimulatedCompany>(location); };
    case qtIIFFiles:
        return [location] { return std::make_unique<TQBIIFSessionManager>(location); };
    default:
        throw EQuickBooksFileError(TQBFunctions::tr("No connection to QuickBooks is configured.", "stQBNOTRANSPORT"));
    }
}
