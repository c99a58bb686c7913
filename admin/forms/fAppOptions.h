#pragma once

#include "admin/uAppOptions.h"
#include "web/uWebConfig.h"

#include <QDialog>
#include <QHash>
#include <memory>
#include <optional>

class TAppRegistry;
class TdtmAppData;
class QAbstractButton;
class QGroupBox;
class QLineEdit;
namespace Ui
{
class TfrmAppOptions;
}

// The application options: company, time accounting, database connection, security and operation,
// e-mail account, access control, the fingerprint reader and the web pages, one page each (TOptionsPage). OK checks the visible pages,
// then saves everything at once (this computer's settings, the company settings, the logo and the
// station); a value that cannot be saved is named, its field shown, and nothing is written. Cancel
// writes nothing. The rules themselves live in admin/uAppOptions.h.
class TfrmAppOptions final : public QDialog
{
    Q_OBJECT

public:
    // Every page, for an administrator of the running program.
    explicit TfrmAppOptions(TdtmAppData& appData, QWidget* parent = nullptr);
    // The database page alone, for start-up when the database cannot be opened: OK writes the
    // five database settings into `settings`; saving them is the caller's.
    explicit TfrmAppOptions(TAppRegistry& settings, QWidget* parent = nullptr);
    ~TfrmAppOptions() override;

    // Hides the tabs of the other pages and shows this one.
    void ShowPageOnly(int page);
    // Whether OK ends with "The new settings have been saved successfully." (on at creation).
    void SetSavedMessage(bool show) { m_savedMessage = show; }
    // After OK: the database type differs from the one the program started with, or a connection
    // setting was changed.
    bool RestartNeeded() const { return m_restartNeeded; }

    // The values as the controls show them.
    TAppOptions Options() const;

    void accept() override;
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TfrmAppOptions(TAppRegistry& settings, TdtmAppData* appData, QWidget* parent);

    void LimitInput();
    void ConnectControls();
    void LoadControls(const TAppOptions& options);
    void ApplyTexts();
    QList<TOptionsPage> VisiblePages() const;
    // Shows the first problem's page and field with its message; false when there is one.
    bool CheckPages(const TAppOptions& options, const QList<TOptionsPage>& pages);
    bool Save(const TAppOptions& options);
    QString ProductName() const;

    // Company and operation
    void CompanyNameChanged(const QString& name);
    void LanguageChosen(int index);
    void DedicatedPCToggled(bool checked);
    void BrowseLogo();
    void OpenCheckOutReasons();
    void OpenHelp();

    // Database
    void DatabaseChosen(int index);
    void BrowseDatabaseFile();
    void TestConnection();
    void CheckDatabaseFile();
    void OfferTableCreation(const TAppOptions& options, const QString& finding);
    void ShowDatabaseResult(const QString& message, const QString& details);

    // E-mail
    void UpdateEmailControls();
    void TestEmail();
    void ShowEmailResult(const QString& message, const QString& details);
    void SetBusy(bool busy, int pageInUse);

    // Access control
    void UpdateAccessControls();
    void BrowseSound(QLineEdit* edit);
    void BrowseEmailCaFile();
    void TestCode(const QString& port, const QString& code);
    void TestSound(const QString& fileName);
    void ShowTestOutcome(bool success, const QString& failure = QString());

    // Fingerprint reader. libfprint is only asked for readers once its kind is chosen: a station on
    // the automation server never starts it.
    void ReaderKindChosen();
    void FindFprintReaders();
    // Whether this user may open the chosen reader, shown under the list.
    void CheckFprintReader();
    QString ChosenFprintDriver() const;
    bool ReaderChanged(const TAppOptions& options) const;
    void AttachChosenReader();

    // Web access. The notes under the fields follow what they hold: the certificate's fingerprint
    // and the address a phone opens.
    void UpdateWebControls();
    void BrowseWebFile(QLineEdit* edit);
    void ShowWebNotes();
    QString WebCertificateNote(const TAppOptions& options) const;
    QString WebPhoneNote(const TAppOptions& options) const;
    // Where the pages listen and whom they serve, as the page's fields say; nullopt while one is wrong.
    static std::optional<TWebConfig> WebConfigOf(const TAppOptions& options);
    // The tablets registered as stations take effect at once, not on OK: a key is shown only once.
    void ListTablets();
    void RegisterTablet();
    void RevokeTablet();

    std::unique_ptr<Ui::TfrmAppOptions> ui;
    TAppRegistry& m_settings;
    TdtmAppData* m_appData; // null at start-up, before the data module exists
    TAppOptions m_loaded;
    int m_startLanguage;
    bool m_savedMessage = true;
    bool m_restartNeeded = false;
    bool m_startupMode;
    // The database name field shows the local file or a server's database; the other kind's entry
    // waits here for the way back.
    bool m_nameShownIsLocal = true;
    QString m_otherKindName;
    bool m_fprintListed = false;
    QHash<QString, QWidget*> m_fieldOf; // TAppOptions member name -> its control
};

// Opens the options for the main window's "Application Options" (every page; `pageOnly` shows one
// page alone, as the e-mail tracking does for an incomplete account). After OK it tells when the
// program must start again. True when the options were saved.
bool ShowAppOptions(TdtmAppData& appData, QWidget* parent = nullptr, int pageOnly = -1);

// Start-up's "change the database settings": the database page alone; true when accepted, the new
// values then in `settings`.
bool EditDatabaseSettings(TAppRegistry& settings, QWidget* parent = nullptr);
