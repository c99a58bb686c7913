#pragma once

#include "reports/uReportRequest.h"
#include "foundation/uSQLStringsHolder.h"

#include <QDate>
#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmReportSettings;
}

// "Report Settings": whom a report covers (all employees, some groups, some employees), the
// period and the report's options. An administrator may choose all employees; a supervisor sees
// the own group only. Created with the data module, shown modally, freed by the caller.
class TfrmReportSettings final : public QDialog
{
    Q_OBJECT

public:
    enum TRange { Today, ThisWeek, LastWeek, ThisMonth, LastMonth, Period };

    explicit TfrmReportSettings(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmReportSettings() override;

    // Before showing: the report's options (none hides the list), a fixed employee ("My Punch
    // Card" hides the selection), and no single employees (the punctuality report).
    void SetOptions(const QStringList& options);
    void SetFixedEmployee(int employeeId);
    void DisableSomeEmployees();

    TReportSelection Selection() const;
    QDate StartDate() const;
    QDate EndDate() const;
    bool OptionChecked(int index) const; // false beyond the list
    // The ids of the checked groups or employees (or the fixed employee), comma-separated.
    QString SelectionText() const;
    // The request these settings describe, with the options read for the kind.
    TReportRequest Request(TReportKind kind) const;

    // The range's first and last day for `today` (weeks begin on Monday).
    static std::pair<QDate, QDate> RangeDates(TRange range, QDate today);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();
    void SelectionChanged();
    void FillList();
    void RangeChanged();
    void UpdateState();
    bool DatesValid() const;
    QList<int> CheckedIds() const;
    void Accept();

    std::unique_ptr<Ui::TfrmReportSettings> ui;
    TdtmAppData& m_appData;
    TSQLStringsHolder m_sql;
    int m_fixedEmployee = 0;
    bool m_someEmployeesDisabled = false;
    bool m_filling = false;
};
