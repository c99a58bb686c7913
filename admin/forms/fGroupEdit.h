#pragma once

#include "admin/uEmployeeGroups.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class TdtmAppData;
namespace Ui
{
class TfrmGroupEdit;
}

// Creates or changes one employee group: name, default rates and privileges, identification
// methods, check-out reason, early check-in, tolerance and the weekly schedule. The schedule grid
// keeps a current row: the focus leaves a row only when its times are complete and in order, and
// each row's time to work follows its times. Created with the data module, shown modally, freed by
// the caller.
class TfrmGroupEdit final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmGroupEdit(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmGroupEdit() override;

    // Loads a stored group before showing (raises Exception when it is gone).
    void LoadGroup(int groupId);
    int GroupId() const { return m_groupId; }

    // What the employee editor copies as a new member's defaults.
    const TEmployeeGroup& Group() const { return m_group; }

    // The grid as the user sees it (tests and the employee editor read it).
    QLineEdit* TimeBox(int day, int column) const { return m_times[size_t(day)][size_t(column)]; }
    QLineEdit* HoursBox(int day) const { return m_hours[size_t(day)]; }
    QLineEdit* MinutesBox(int day) const { return m_minutes[size_t(day)]; }
    // 0 none, else day × 10 (10 Monday ... 70 Sunday).
    int CurrentRow() const { return m_currentRow; }

    void reject() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildScheduleGrid();
    void ApplyDayTexts();
    void ShowGroup(const TEmployeeGroup& group);
    void ConnectChanges();
    void MarkModified();
    void UpdateActions();
    QString Caption() const;

    // Schedule grid.
    int DayOf(QObject* box) const; // 0..6, -1 outside the grid
    void EnterRow(int day);
    void PaintRows();
    bool CheckTimeBox(QLineEdit* box);
    bool CheckRow(int day);
    bool ReadRow(int day, std::array<double, 4>* times);
    void ShowTimeToWork(int day, int minutes);
    void MoveVertically(QLineEdit* box, int step);
    void FocusLater(QWidget* widget);
    void GridFocusLeft(QWidget* now);

    void AuthenticationChanged(int row);
    void CheckOutReasonClicked(bool checked);
    void DuplicateRow();
    void Accept();
    bool ReadControls(TEmployeeGroup* group);

    std::unique_ptr<Ui::TfrmGroupEdit> ui;
    TdtmAppData& m_appData;
    TEmployeeGroups m_groups;
    TEmployeeGroup m_group;
    int m_groupId = 0;
    int m_currentRow = 0;
    bool m_modified = false;
    bool m_tracking = false;
    bool m_checking = false; // a row check is showing its message
    std::array<QLabel*, 7> m_dayLabels{};
    std::array<std::array<QLineEdit*, 4>, 7> m_times{};
    std::array<QLineEdit*, 7> m_hours{};
    std::array<QLineEdit*, 7> m_minutes{};
    std::array<QLabel*, 6> m_headers{};
};
