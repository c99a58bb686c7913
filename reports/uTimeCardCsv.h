#pragma once

#include "reports/uTimeCard.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

// Rows as CSV for a spreadsheet: RFC 4180 quoting, CRLF line ends, UTF-8 with a byte-order mark so
// spreadsheets read the names right, and a text a spreadsheet would take for a formula kept as
// text. Every report's CSV is written through here.
QByteArray CsvText(const std::vector<QStringList>& rows);

// The time cards as CSV: a heading row, one row per record (employee, check-in, check-out, regular,
// extra, sick and vacation hours, notes) and a totals row per employee. Date-times are written
// "yyyy-MM-dd HH:mm", hours as on the printed card ("7:30").
QByteArray TimeCardCsv(const std::vector<TTimeCard>& cards);
// The same rows as texts, for a table shown elsewhere (the web pages).
std::vector<QStringList> TimeCardRows(const std::vector<TTimeCard>& cards);

// One CSV row with its CRLF: RFC 4180 quoting, and a text a spreadsheet would take for a formula
// kept as text.
QString CsvRow(const QStringList& fields);
