#pragma once

#include <QString>
#include <QStringList>

// An installed program registers its own fingerprint server the first time it starts (and again
// when the registered one has gone, e.g. a build folder that was removed), so that no user has to
// run the registrar. Nothing happens while the registered server file is there.
namespace ServerRegistration {

// Where the fingerprint server lies beside the program: the installed layout
// (<prefix>/bin/../<libdir>/horavant) and the build tree's (bin/../lib).
QStringList FingerprintServerCandidates(const QString& programDir);

// Registers the first candidate that exists when "TrivaneCOM.APIInterface" names no server file.
// Returns the path registered, or an empty text when nothing was needed or nothing was found.
QString EnsureFingerprintServerRegistered(const QStringList& candidates);

} // namespace ServerRegistration
