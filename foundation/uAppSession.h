#pragma once

// Who is logged in at the station's main window: the supervisor or administrator and their group.
// Owned by the data module (TdtmAppData::Session()); what a report may show and which menus open
// depend on it.
class TAppSession final
{
public:
    // 0 or below: nobody.
    int LoggedInEmployee() const { return m_loggedInEmployee; }
    int LoggedInGroup() const { return m_loggedInGroup; }
    bool SupervisorMode() const { return m_supervisorMode; }
    bool AdministratorMode() const { return m_administratorMode; }

    // Privilege level 1 gives supervisor mode, 2 administrator mode; an employee id of 0 or below
    // logs out.
    void Login(int employeeId, int groupId, int privilegesLevel)
    {
        if (employeeId <= 0) {
            Logout();
            return;
        }
        m_loggedInEmployee = employeeId;
        m_loggedInGroup = groupId;
        m_supervisorMode = privilegesLevel == 1;
        m_administratorMode = privilegesLevel == 2;
    }
    void Logout() { *this = TAppSession(); }

private:
    int m_loggedInEmployee = 0;
    int m_loggedInGroup = 0;
    bool m_supervisorMode = false;
    bool m_administratorMode = false;
};
