#pragma once

#include "interop/uQBEmployeeImport.h"
#include "interop/uQBFunctions.h"

#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmQBImportEmployees;
}

// The two-page wizard that creates employees from the active employees of the QuickBooks company:
// directions, then the list to pick from. Each picked employee is saved through the employee
// editor's quiet save, so every rule of a normal insert applies and a name already taken is skipped.
class TfrmQBImportEmployees final : public QDialog
{
    Q_OBJECT

public:
    TfrmQBImportEmployees(TQBSessionManagerFactory factory, TSaveEmployeeQuietly save, QWidget* parent = nullptr);
    ~TfrmQBImportEmployees() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void btnNextClick();
    void btnImportClick();
    void UpdateButtons();

    std::unique_ptr<Ui::TfrmQBImportEmployees> ui;
    TQBFunctions m_qb;
    TSaveEmployeeQuietly m_save;
    QList<TQBEmployee> m_employees;
};
