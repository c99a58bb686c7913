#pragma once

#include "admin/uEmployees.h"

#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmChooseEmployee;
}

// The employees by group, through which administrators and supervisors reach them: add, edit,
// edit time and delete (with everything recorded for the employee, in one transaction). A
// supervisor sees only his own group and may only edit time. Created with the data module, shown
// modally, freed by the caller.
class TfrmChooseEmployee final : public QDialog
{
    Q_OBJECT

public:
    // What a double-click or Enter on an employee does.
    enum TDefaultAction : int { daEdit = 1, daDelete = 2, daEditTime = 3 };

    explicit TfrmChooseEmployee(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmChooseEmployee() override;

    void SetDefaultAction(int action);
    // The selected employee's id; 0 when none (or a group header) is selected.
    int ChosenEmployeeId() const;
    void SelectEmployee(int employeeId);
    // The lines of the list: group headers and employees.
    QStringList Lines() const;

    void Add();
    void Edit();
    void EditTime();
    void Delete();
    void RunDefaultAction();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Fill();
    void UpdateActions();
    QString ChosenText() const;

    std::unique_ptr<Ui::TfrmChooseEmployee> ui;
    TdtmAppData& m_appData;
    TEmployeeDirectory m_directory;
    int m_defaultAction = daEdit;
};
