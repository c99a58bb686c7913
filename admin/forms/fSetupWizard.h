#pragma once

#include "admin/uAppOptions.h"
#include "admin/uSetupWizard.h"

#include <QDialog>
#include <array>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class TdtmAppData;
class TfrmMainWindow;
namespace Ui
{
class TfrmSetupWizard;
}

// The "Quick Setup Wizard" that brings a fresh installation into service: five numbered steps done
// in order (operation mode and database, administrator account, general settings, first employees,
// start). Only the current step can be run: its panel is drawn orange and its button is the only
// one enabled; clicking the panel or its caption runs it too. Accepted only through the last step;
// closing it earlier asks whether to quit the setup. Created with the data module, shown modally.
class TfrmSetupWizard final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSetupWizard(TdtmAppData& appData, QWidget* parent = nullptr);
    ~TfrmSetupWizard() override;

    // The step the wizard is at (1 to 5).
    int Step() const { return m_wizard.Step(); }
    bool Finished() const { return m_wizard.Finished(); }
    // The step's action (1 to 5): actDatabaseSetup ... actStartApp.
    QAction* StepAction(int step) const { return m_actions.at(size_t(step - 1)); }

    // Shows the wizard when the stored step is below 5: true when the installation is (now) set up,
    // false when the wizard was closed before its end.
    static bool RunIfNeeded(TdtmAppData& appData, QWidget* parent);
    // Makes the wizard the station window's first-run set-up.
    static void InstallInto(TfrmMainWindow& window, TdtmAppData& appData);

    // Saves the settings and, unless the wizard has finished, asks whether to quit the setup.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void CreateLanguageMenu();
    void ShowBackground();
    void ShowStep();
    void ApplyTexts();
    void SaveSettings();
    void LanguageChosen(int appLanguage);
    QString Caption() const;

    // The five steps.
    void actDatabaseSetupExecute();
    void actCreateAdministratorExecute();
    void actSetGeneralSettingsExecute();
    void actCreateEmployeesExecute();
    void actStartAppExecute();

    // Step 1: the chosen database answers and has the program's tables (offered to a server that
    // lacks them), and the data module is connected to it. Otherwise the previous database settings
    // are put back and the user is told why.
    bool ConnectChosenDatabase(const TAppOptions& previous);
    void RestoreDatabaseSettings(const TAppOptions& previous);
    // Step 2 needs a group to put the administrator in.
    bool EnsureGroupExists();
    // Step 4's ways of creating employees; true when the step is done.
    bool CreateEmployeesManually();
    bool ImportFromQuickBooks();
    bool ImportFromVersion1();
    bool CreateSampleRecords();

    std::unique_ptr<Ui::TfrmSetupWizard> ui;
    TdtmAppData& m_appData;
    TSetupWizard m_wizard;
    std::array<QAction*, 5> m_actions{};
    std::array<QFrame*, 5> m_panels{};
    std::array<QLabel*, 5> m_captions{};
    std::array<QPushButton*, 5> m_buttons{};
    bool m_running = false; // a step is running: the others wait
};
