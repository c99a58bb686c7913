/*
 * Common frame of every output: Write checks the device and hands it to the subclass's DoWrite,
 * WriteFile wraps Write in a QSaveFile, and each failure stores its message for errorString().
 */
#include "reports/engine/TReportRenderer.h"

#include <QSaveFile>

QString TReportRenderer::FileFilter() const
{
    return QStringLiteral("%1 (*.%2)").arg(DisplayName(), FileExtension());
}

bool TReportRenderer::Fail(const QString& message)
{
    m_errorString = message;
    return false;
}

bool TReportRenderer::Write(const TReportDocument& document, QIODevice& device)
{
    // Cleared first so a message left by an earlier call never survives a successful write.
    m_errorString.clear();
    if (!device.isWritable())
        return Fail(tr("The output is not open for writing.", "stRPTNOTWRITABLE"));
    return DoWrite(document, device);
}

bool TReportRenderer::WriteFile(const TReportDocument& document, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return Fail(tr("Cannot write the file %1: %2", "stRPTCANNOTWRITE").arg(fileName, file.errorString()));
    }
    if (!Write(document, file))
        return false; // the unfinished file is discarded with the QSaveFile
    // Only commit replaces the target file; if it fails, the written data is dropped.
    if (!file.commit()) {
        return Fail(tr("Cannot write the file %1: %2", "stRPTCANNOTWRITE").arg(fileName, file.errorString()));
    }
    return true;
}
