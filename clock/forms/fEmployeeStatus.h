#pragma once

#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmEmployeeStatus;
}

// Who is in and who is out: every active employee with the last operation and its date and time.
// A click on a column header sorts by it, a second click the other way round; the date column
// sorts by time. Created with the data module (the list is built at once), shown modally, freed by
// the caller.
class TfrmEmployeeStatus final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEmployeeStatus(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmEmployeeStatus() override;

    // Sorts as a click on the column's header does.
    void SortByColumn(int column);
    // The rows as shown: "name|operation|date time".
    QStringList Rows() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Fill();
    void ApplyHeaders();

    std::unique_ptr<Ui::TfrmEmployeeStatus> ui;
    TdtmAppData& m_appData;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
