#pragma once

#include <QString>

class TDBManager;

// The schema's version, kept in the database (SCHEMAINFO), and the ordered steps that bring an
// older database up to the version this program knows. A database made before versions were
// recorded is version 1. Each step first makes its tables and columns (each statement in a
// transaction of its own, skipped when its table exists, harmless when run twice), then changes
// the data and records its version in one transaction that holds the version row's lock: of two
// stations starting at once, one upgrades and the other finds the work done. A step interrupted
// half way is done again at the next start. Statements: resources/sql/uSchemaUpgrade.*.sql.
namespace SchemaUpgrade
{

// The version this program writes and understands.
int CurrentVersion();
// The database's version: 1 when it has no version table yet.
int StoredVersion(TDBManager& db, int dialect);

// Brings the database to CurrentVersion(). Raises Exception with a message for the user when the
// database is newer than this program (another station was updated): it must not be used, lest
// this station compare password hashes with typed text or write what the newer one does not
// expect. Database failures raise EDatabaseError.
void Run(TDBManager& db, int dialect);

// Replaces every clear-text password of EMPLOYEES by its hash (empty ones stay empty): the first
// start after an upgrade, and bulk inserts that wrote clear text (sample staff). Joins the caller's
// transaction; gives the number of passwords hashed.
int HashClearTextPasswords(TDBManager& db, int dialect);

} // namespace SchemaUpgrade
