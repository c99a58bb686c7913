#pragma once

#include "interop/uQBTimeExport.h"

#include <QDialog>
#include <memory>

class TdtmAppData;
class QComboBox;
namespace Ui
{
class TfrmExportToQuickBooks;
}

// The three-step wizard that sends chosen employees' worked time of a period to QuickBooks as
// time-tracking entries: employees and period, the wage items for each kind of time, the export
// with its log.
class TfrmExportToQuickBooks final : public QDialog
{
    Q_OBJECT

public:
    TfrmExportToQuickBooks(TdtmAppData& appData, TQBSessionManagerFactory factory, QWidget* parent = nullptr);
    ~TfrmExportToQuickBooks() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillEmployeeList();
    void SetAllChecked(bool checked);
    void cmbRangeChange();
    void UpdateButtons();
    void btnNextClick();
    // Unchecks the employees QuickBooks does not know or who do not use time data, one message
    // each; false when none is left.
    bool CheckEmployees();
    void FillWageLists();
    void btnExportClick();
    void AddLogLine(int percent, const QString& line);
    std::array<QComboBox*, 4> WageLists() const;

    std::unique_ptr<Ui::TfrmExportToQuickBooks> ui;
    TdtmAppData& m_appData;
    TExportTimesToQuickBooks m_worker;
};
