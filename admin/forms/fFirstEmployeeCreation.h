#pragma once

#include <QDialog>
#include <memory>

namespace Ui
{
class TfrmFirstEmployeeCreation;
}

// Asks how the installation's first employees are to be created: typed in, imported from
// QuickBooks (offered only while a way to reach QuickBooks is configured), imported from the
// version-1 database, or made as sample records. The first is preselected.
class TfrmFirstEmployeeCreation final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFirstEmployeeCreation(bool quickBooksInstalled, QWidget* parent = nullptr);
    ~TfrmFirstEmployeeCreation() override;

    // The chosen way, a TSetupWizard::TEmployeeSource (0 to 3).
    int Choice() const;
    void SetChoice(int choice);

    // Shows the dialog; the choice, or -1 for Cancel.
    static int Ask(bool quickBooksInstalled, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmFirstEmployeeCreation> ui;
};
