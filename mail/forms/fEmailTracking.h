#pragma once

#include "mail/uEmailTracking.h"

#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmEmailTracking;
}

// The list of e-mail trackings (employee, address, events), with Add, Modify and Delete through
// the tracking editor; a pair of employee and address is kept once. Created with the data module,
// shown modally.
class TfrmEmailTracking final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEmailTracking(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmEmailTracking() override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadGrid();
    void SetHeadings();
    void SelectRow(const QString& name, const QString& address);
    int CurrentDataRow() const; // -1 on the empty row
    bool Exists(const QString& name, const QString& address, int exceptRow) const;
    void UpdateButtons();
    void AddTracking();
    void ModifyTracking();
    void DeleteTracking();
    void Run(void (TfrmEmailTracking::*command)());

    std::unique_ptr<Ui::TfrmEmailTracking> ui;
    TdtmAppData& m_appData;
    TEmailTracking m_tracking;
    QList<TTrackingRow> m_rows;
};
