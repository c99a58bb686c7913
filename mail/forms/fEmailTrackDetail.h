#pragma once

#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmEmailTrackDetail;
}

// The editor of one e-mail tracking: an active employee, one address and the events to report
// there. Ok is enabled once all three are valid.
class TfrmEmailTrackDetail final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEmailTrackDetail(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmEmailTrackDetail() override;

    // Selects the employee of that id, or else the first of that display name.
    void SelectEmployee(const QString& displayName, int employeeId = 0);
    void SetAddress(const QString& address);
    void SetOptions(int options);

    int EmployeeId() const;
    QString EmployeeName() const;
    QString Address() const;
    int Options() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void UpdateOk();

    std::unique_ptr<Ui::TfrmEmailTrackDetail> ui;
};
