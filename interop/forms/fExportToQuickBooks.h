#pragma once

#include "uQBTimeExport.h"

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
    // Range choices, in the order of cmbRange.
    enum TRange { rgToday, rgThisWeek, rgLastWeek, rgThisMonth, rgLastMonth, rgPeriod };

    TfrmExportToQuickBooks(TdtmAppData& appData, TQBSessionManagerFactory factory, QWidget* parent = nullptr);
    ~TfrmExportToQuickBooks() override;

    // The first and last day of a range as of `today`: weeks run Monday to Sunday, months are
    // calendar months. Period leaves the dates as they are.
    static void RangeDates(int range, QDate today, QDate& start, QDate& end);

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
