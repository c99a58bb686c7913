#pragma once

#include "admin/uEmployeeTime.h"

#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmEditEmployeeTime;
}

// Corrects one employee's punches: lists the check records of a date range and adds, changes,
// reopens and deletes records. Every change is punched through the punch engine as a live punch
// at the entered times, marked with the logged-in supervisor, and written at once; the employee's
// next punch at the station works afterwards. Created with the data module, shown modally, freed
// by the caller.
class TfrmEditEmployeeTime final : public QDialog
{
    Q_OBJECT

public:
    enum class TMode { Browsing, Adding, Modifying };

    explicit TfrmEditEmployeeTime(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmEditEmployeeTime() override;

    // The name shown in the caption.
    void SetEmployeeName(const QString& name);
    // Reads the employee's schedule and records; call before showing.
    void LoadEmployee(int employeeId);

    TMode Mode() const { return m_mode; }
    // The CHECKID of each row of the list, in list order.
    const QList<int>& CheckIds() const { return m_checkIds; }

    void SetRange(DateRanges::TRange range);
    void SelectRow(int row);
    void Add();
    void Modify();
    void Delete();
    void ShowHistory();
    void Save();
    void CancelEdit();

    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ApplyTexts();
    void ConnectControls();
    void SetMode(TMode mode);
    // The range's date boxes are open to typing only for a chosen range while browsing.
    void EnableRangeDates();
    void UpdateActions();
    QString Caption() const;

    void RangeChanged();
    void RangeDatesChanged();
    void FillList();
    void FillSchedule();
    void SelectScheduleDay(const QDate& date);
    void BringIntoView(TDateTime checkIn, bool hasCheckOut, TDateTime checkOut);

    TTimeEntry Entry() const;
    void ShowEntry(const TTimeEntry& entry);
    void ShowRecord(int row);
    void CheckInChanged();
    void CheckOutToggled(bool checked);
    bool OpenRecordAllowed();
    void ShowLength();
    void SuggestCheckOut();
    // The message of a refused entry; false when there is none.
    bool ShowProblem(const TTimeCheck& check);
    void ShowDone(const QString& text);

    std::unique_ptr<Ui::TfrmEditEmployeeTime> ui;
    TdtmAppData& m_appData;
    std::unique_ptr<TEmployeeTime> m_records;
    QString m_employeeName;
    QList<int> m_checkIds;
    QList<TTimeRecord> m_rows;
    TMode m_mode = TMode::Browsing;
    int m_modifiedRow = -1;
    TTimeEntry m_beforeEdit; // the fields when the add or modify began
    bool m_filling = false; // the fields are being filled in code
};
