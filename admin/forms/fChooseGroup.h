#pragma once

#include "admin/uEmployeeGroups.h"

#include <QDialog>
#include <memory>

class TdtmAppData;
namespace Ui
{
class TfrmChooseGroup;
}

// The list of employee groups, each with its member count. In manage mode it offers Add, Modify and
// Delete and closes with Ok on the chosen group; in delete mode its Ok deletes the selected group.
// A group with members is never deleted. Created with the data module, shown modally, freed by
// the caller.
class TfrmChooseGroup final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmChooseGroup(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmChooseGroup() override;

    // Add, Modify and Delete shown; Ok closes the dialog on the chosen group.
    void SetManageMode();
    // Ok deletes the selected group (the main window's "Delete a Group").
    void SetDeleteMode();
    // The selected group's id; 0 when none.
    int SelectedGroupId() const;
    // The entries listed ("name (members)" with the group's id).
    const QList<TGroupEntry>& Entries() const { return m_entries; }

    void SelectGroup(int groupId);
    void Add();
    void Modify();
    void Delete();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Fill();
    void UpdateActions();

    std::unique_ptr<Ui::TfrmChooseGroup> ui;
    TdtmAppData& m_appData;
    TEmployeeGroups m_groups;
    QList<TGroupEntry> m_entries;
    bool m_deleteMode = false;
};
