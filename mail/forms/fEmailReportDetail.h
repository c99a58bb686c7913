#pragma once

#include "mail/uEmailReports.h"

#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmEmailReportDetail;
}

// The editor of one automated e-mail report: recipients, reports, date range, details, frequency
// and hour, with a preview of the next two sending dates. Save stores the schedule (a new one, or
// the one loaded) and closes with Accepted. Created with the data module, shown modally.
class TfrmEmailReportDetail final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEmailReportDetail(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmEmailReportDetail() override;

    // Loads a stored schedule into the controls (an id of 0 or below loads nothing).
    void LoadSchedule(int emailReportId);
    // The schedule the controls describe, with the next date as the preview computes it.
    TEmailReport ScheduleFromControls() const;

    // "short date time", as the lists show sending dates.
    static QString DisplayDateTime(TdtmAppData& appData, TDateTime value);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();
    void UpdatePreview();
    void ScheduleControlChanged();
    void FrequencyClicked();
    void UpdateSave();
    void Save();

    std::unique_ptr<Ui::TfrmEmailReportDetail> ui;
    TdtmAppData& m_appData;
    int m_emailReportId = 0;
    TDateTime m_storedNext = 0;
    bool m_changed = false;
};
