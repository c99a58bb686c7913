#pragma once

#include "foundation/uDateTime.h"
#include "foundation/uSQLStringsHolder.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

class TdtmAppData;

// Where a fresh installation stands in its setup, and the work of the setup's steps that needs no
// window. The steps are done in order: 1 operation mode and database, 2 administrator account,
// 3 general settings, 4 first employees, 5 start. The step is kept in the setting WizardStep, stored
// after steps 2, 3 and 4 and when the chosen database turns out to be set up already; a finished
// step 1 alone is not stored, so a setup quit after it starts again at step 1.
class TSetupWizard final
{
public:
    enum TStep : int {
        wsDatabase = 1,
        wsAdministrator = 2,
        wsGeneralSettings = 3,
        wsEmployees = 4,
        wsStart = 5
    };

    // How the first employees are created (the choice of step 4).
    enum TEmployeeSource : int { esManual = 0, esQuickBooks = 1, esVersion1 = 2, esSampleRecords = 3 };

    explicit TSetupWizard(TdtmAppData& appData);

    // Whether the program must show the setup at start-up: the stored step is below 5.
    static bool SetupNeeded(const TdtmAppData& appData);

    int Step() const { return m_step; }
    // Set by the start step (and by cancelling the manual creation of employees): closing then asks
    // nothing.
    bool Finished() const { return m_finished; }
    void SetFinished() { m_finished = true; }

    // Step 1 is done (the data module is connected to the chosen database). True when that database
    // has an active administrator already: the setup then jumps to the start (stored).
    bool DatabaseChosen();
    // The database has an active employee with administrator privileges.
    bool AdministratorExists();
    // The administrator can only be created into a group.
    bool GroupExists();
    void AdministratorCreated() { Advance(wsGeneralSettings); }
    void GeneralSettingsSet() { Advance(wsEmployees); }
    void EmployeesCreated() { Advance(wsStart); }

    // The sample staff (five groups, ten employees, two check-out reasons) and thirty days of their
    // punches before `now`, all in one transaction: nothing stays when anything fails (raised), run
    // again after a conflict with another station; a commit whose answer was lost counts as done when
    // it was stored. The first and last day punched.
    using TProgress = std::function<void(int position)>; // 0 ... SampleProgressRange
    static int SampleProgressRange();
    std::pair<TDateTime, TDateTime> CreateSampleRecords(const QString& noteGet, const QString& noteShow,
                                                        TDateTime now, const TProgress& progress = {});

private:
    void Advance(TStep step);
    // One run of CreateSampleRecords, in a transaction of its own; when the answer to its commit is
    // lost, whether it was stored is looked up by its audit row.
    std::pair<TDateTime, TDateTime> StoreSampleRecords(const QString& noteGet, const QString& noteShow, TDateTime now,
                                                       const TProgress& progress);
    int LastId(const QString& statementName);
    QList<int> NewIds(const QString& statementName, const QString& column, int after);
    void RunStatements(const QString& statements);
    // Points the new sample employees (after `lastEmployee`) from the fixed group keys 7 ... 11 at
    // the groups that were just made. Their ids.
    QList<int> AssignSampleGroups(int lastEmployee, const QList<int>& groups);

    TdtmAppData& m_appData;
    TSQLStringsHolder m_sql;
    int m_step;
    bool m_finished = false;
};
