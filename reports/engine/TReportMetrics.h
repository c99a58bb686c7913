#pragma once

#include "reports/engine/TReportDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <unordered_map>
#include <vector>

// Texts as keys of the report engine's caches, which look up every text a report prints: FNV-1a
// over the UTF-16 units costs a fraction of QHash's seeded string hash on such short texts.
struct TTextHash {
    size_t operator()(const QString& text) const noexcept;
};
template <typename T> using TTextMap = std::unordered_map<QString, T, TTextHash>;

// Font measurement in inches, independent of any screen or printer, so a report lays out the
// same whatever it is rendered on. Needs a QGuiApplication.
class TReportMetrics final {
public:
    TReportMetrics();

    double TextWidth(const QString& text, const TReportFont& font);
    double LineHeight(const TReportFont& font); // baseline to baseline: the font's, at least Tahoma's
    double Ascent(const TReportFont& font);
    double Descent(const TReportFont& font);

    // The font to set on a painter; its point size is resolved against the painter's device.
    static QFont DeviceFont(const TReportFont& font);

private:
    struct FontEntry {
        TReportFont Font;
        QFontMetricsF Metrics;
        TTextMap<double> Widths; // short texts repeat a lot in a report: headings, "0:00"
    };
    FontEntry& Entry(const TReportFont& font);

    std::vector<FontEntry> m_fonts; // a report uses a handful of fonts
};

// Makes the fonts the reports ask for available: where the system knows no "Tahoma", the
// metric-compatible one of the fonts-wine package is registered with the application.
void EnsureReportFonts();
