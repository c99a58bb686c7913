/*
 * Builds the file renderers a user can choose from: one each of HTML, RTF, PDF and plain text,
 * newly made on every call and owned by the caller.
 */
#include "reports/engine/TFileRenderers.h"

#include "reports/engine/THtmlRenderer.h"
#include "reports/engine/TPdfRenderer.h"
#include "reports/engine/TRtfRenderer.h"
#include "reports/engine/TTextRenderer.h"

std::vector<std::unique_ptr<TReportRenderer>> CreateFileRenderers()
{
    std::vector<std::unique_ptr<TReportRenderer>> renderers;
    renderers.push_back(std::make_unique<THtmlRenderer>());
    renderers.push_back(std::make_unique<TRtfRenderer>());
    renderers.push_back(std::make_unique<TPdfRenderer>());
    renderers.push_back(std::make_unique<TTextRenderer>());
    return renderers;
}
