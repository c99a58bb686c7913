/*
 * Chooses the page setup for the stored paper option and orders a page's text runs into lines for
 * reading.
 */
#include "reports/engine/TReportDocument.h"

#include <algorithm>
#include <cmath>

namespace {
// Runs whose baselines differ by less than this share a line (bold and plain text on one line
// always share it exactly; this only absorbs rounding).
constexpr double SameLineTolerance = 0.01;

bool UsesLetter(const QLocale& region)
{
    switch (region.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::AnyTerritory:
        return true;
    default:
        return false;
    }
}

QLocale PaperRegion()
{
    for (const char* variable : {"LC_ALL", "LC_PAPER"}) {
        // Codeset and modifier are cut off, so "en_CA.UTF-8" gives "en_CA"; an unset or empty
        // variable falls through to the next one.
        const QString name = qEnvironmentVariable(variable).section(u'.', 0, 0).section(u'@', 0, 0);
        if (!name.isEmpty())
            return QLocale(name);
    }
    return QLocale::system();
}

} // namespace

TReportPageSetup PaperPageSetup(int paper, const QLocale& region)
{
    // An explicit Letter or A4 wins; any other value asks the region. The setup's defaults are
    // Letter, so only A4 needs its size set.
    const bool letter = paper == int(TReportPaper::Letter) || (paper != int(TReportPaper::A4) && UsesLetter(region));
    TReportPageSetup setup;
    if (!letter) {
        setup.Width = 210 / 25.4;
        setup.Height = 297 / 25.4;
    }
    return setup;
}

TReportPageSetup PaperPageSetup(int paper)
{
    return PaperPageSetup(paper, PaperRegion());
}

std::vector<TReportLine> ReadingOrder(const TReportPage& page)
{
    std::vector<const TReportText*> texts;
    for (const TReportItem& item : page.Items) {
        if (const auto* text = std::get_if<TReportText>(&item))
            texts.push_back(text);
    }
    // The stable sort keeps the recorded order of runs that share a baseline.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const TReportText* a, const TReportText* b) { return a->Y < b->Y; });

    std::vector<TReportLine> lines;
    for (const TReportText* text : texts) {
        // Each run is compared with the first run of the current line, not the last, so small
        // differences cannot chain: baselines 1.000, 1.008 and 1.016 give two lines.
        if (lines.empty() || std::abs(text->Y - lines.back().front()->Y) >= SameLineTolerance)
            lines.emplace_back();
        lines.back().push_back(text);
    }
    for (TReportLine& line : lines) {
        std::stable_sort(line.begin(), line.end(),
                         [](const TReportText* a, const TReportText* b) { return a->X < b->X; });
    }
    return lines;
}
