#pragma once

#include <QStringList>

// `kronvikclock2 audit verify` and `kronvikclock2 audit show [--employee N] [--from DAY] [--to DAY]
// [--csv]`: the audit trail on the configured database, without a window. verify exits 0 when the
// chain is whole and 1 at the first broken row; show prints the rows as text or CSV.
int RunAuditCommand(const QStringList& arguments);
QString AuditCommandSummary();
