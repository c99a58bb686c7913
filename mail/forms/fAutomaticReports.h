#pragma once

#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmAutomaticReports;
}

// The list of automated e-mail reports: which reports go to whom, when next, and why the last run
// failed when it did; Add, Edit and Delete. Created with the data module, shown modally. The
// caller runs the due-report dispatch once it has closed.
class TfrmAutomaticReports final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAutomaticReports(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmAutomaticReports() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void LoadList();
    int SelectedId() const;
    void UpdateButtons();
    void AddReport();
    void EditReport();
    void DeleteReport();
    void OpenEditor(int emailReportId);

    std::unique_ptr<Ui::TfrmAutomaticReports> ui;
    TdtmAppData& m_appData;
};
