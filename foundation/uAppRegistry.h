#pragma once

#include "foundation/uSQLStringsHolder.h"

#include <QByteArray>
#include <QObject>
#include <QSettings>
#include <QString>

class TDBManager;

// Stores every property (Q_PROPERTY) of the object as a value of the same name in the user's
// settings: an INI file under the user's config directory ("<organisation>/<application>.ini"),
// the registry key "Software\<organisation>\<application>" on Windows. Texts are written as strings,
// integers as numbers, booleans as 0/1 and floats as numbers; other kinds are not stored.
class TRegistrySettings : public QObject
{
    Q_OBJECT
public:
    TRegistrySettings(QString organisation, QString application, QObject* parent = nullptr);

    // Values without a property are ignored; properties without a value (or with one that does not
    // read as the property's kind) keep their current value.
    void Load();
    // Raises Exception "Can not save information to the registry!" when the store cannot be written.
    void Save();

    // Where the values live (the INI file on Linux).
    QString FileName() const;

protected:
    // The four events of a load and a save; the default does nothing.
    virtual void BeforeLoad() {}
    virtual void AfterLoad() {}
    virtual void BeforeSave() {}
    virtual void AfterSave() {}

    // Writes one property at once, for a value an event changed after the save.
    void SaveValue(const char* propertyName);
    // False for a property kept elsewhere (a secret): a save removes it from the file.
    virtual bool KeptInFile(const char* propertyName) const
    {
        Q_UNUSED(propertyName);
        return true;
    }

private:
    QSettings::Format StoreFormat() const;
    void WriteProperty(QSettings& store, int index) const;
    void ReadProperty(const QSettings& store, int index);
    void Sync(QSettings& store) const;

    QString m_organisation;
    QString m_application;
};

// The settings of this computer (below) and of the company (COMPANYSETTINGS, shared by every
// station of the database). A save also writes the company settings and registers this station
// when a connected database manager has been given.
class TAppRegistry final : public TRegistrySettings
{
    Q_OBJECT
    Q_PROPERTY(int DatabaseType MEMBER DatabaseType)
    Q_PROPERTY(QString DatabaseName MEMBER DatabaseName)
    Q_PROPERTY(QString HostName MEMBER HostName)
    Q_PROPERTY(QString UserName MEMBER UserName)
    Q_PROPERTY(QString Password MEMBER Password)
    Q_PROPERTY(int AppLanguage MEMBER AppLanguage)
    Q_PROPERTY(bool ShowCompanyName MEMBER ShowCompanyName)
    Q_PROPERTY(int StationId MEMBER StationId)
    Q_PROPERTY(QString CompanyLogoFileName MEMBER CompanyLogoFileName)
    Q_PROPERTY(bool PasswordWhenStarts MEMBER PasswordWhenStarts)
    Q_PROPERTY(bool PasswordWhenFinish MEMBER PasswordWhenFinish)
    Q_PROPERTY(bool DedicatedPC MEMBER DedicatedPC)
    Q_PROPERTY(bool MinimizeToTray MEMBER MinimizeToTray)
    Q_PROPERTY(bool ContinuousScan MEMBER ContinuousScan)
    Q_PROPERTY(int ScanRepeatSeconds MEMBER ScanRepeatSeconds)
    Q_PROPERTY(bool SynchronizeTime MEMBER SynchronizeTime)
    Q_PROPERTY(int DisplayPictureTime MEMBER DisplayPictureTime)
    Q_PROPERTY(bool ShowAppHints MEMBER ShowAppHints)
    Q_PROPERTY(bool MatchFingerprints MEMBER MatchFingerprints)
    Q_PROPERTY(QString EmailAddress MEMBER EmailAddress)
    Q_PROPERTY(QString PopServer MEMBER PopServer)
    Q_PROPERTY(int PopPort MEMBER PopPort)
    Q_PROPERTY(QString SMTPServer MEMBER SMTPServer)
    Q_PROPERTY(int SMTPPort MEMBER SMTPPort)
    Q_PROPERTY(QString emailUsername MEMBER emailUsername)
    Q_PROPERTY(QString emailPassword MEMBER emailPassword)
    Q_PROPERTY(bool emailRequireTLS MEMBER emailRequireTLS)
    Q_PROPERTY(QString emailCaFile MEMBER emailCaFile)
    Q_PROPERTY(int ReportPaperSize MEMBER ReportPaperSize)
    Q_PROPERTY(bool EACEnabled MEMBER EACEnabled)
    Q_PROPERTY(QString CheckInPort MEMBER CheckInPort)
    Q_PROPERTY(QString CheckInCode MEMBER CheckInCode)
    Q_PROPERTY(QString CheckOutPort MEMBER CheckOutPort)
    Q_PROPERTY(QString CheckOutCode MEMBER CheckOutCode)
    Q_PROPERTY(QString CheckInSound MEMBER CheckInSound)
    Q_PROPERTY(QString CheckOutSound MEMBER CheckOutSound)
    Q_PROPERTY(int WizardStep MEMBER WizardStep)
    Q_PROPERTY(bool HideNoHardwareMsg MEMBER HideNoHardwareMsg)
    Q_PROPERTY(bool HideScanFingerMsg MEMBER HideScanFingerMsg)
    Q_PROPERTY(bool HideSuccScanMsg MEMBER HideSuccScanMsg)
    Q_PROPERTY(bool HideSuccEditEmp MEMBER HideSuccEditEmp)
    Q_PROPERTY(bool HideGroupChanged MEMBER HideGroupChanged)
    Q_PROPERTY(int QuickBooksTransport MEMBER QuickBooksTransport)
    Q_PROPERTY(QString QuickBooksLocation MEMBER QuickBooksLocation)
    Q_PROPERTY(int ReaderKind MEMBER ReaderKind)
    Q_PROPERTY(QString FprintDriver MEMBER FprintDriver)
    Q_PROPERTY(bool WebEnabled MEMBER WebEnabled)
    Q_PROPERTY(QString WebAddress MEMBER WebAddress)
    Q_PROPERTY(int WebPort MEMBER WebPort)
    Q_PROPERTY(QString WebCertificate MEMBER WebCertificate)
    Q_PROPERTY(QString WebKey MEMBER WebKey)
    Q_PROPERTY(QString WebAllowedNetworks MEMBER WebAllowedNetworks)

public:
    explicit TAppRegistry(QObject* parent = nullptr);

    // Per-computer settings, stored under their own names.
    int DatabaseType = 0; // dialect: 0 LOCAL, 1 INTERBASE, 2 MSSQL, 3 MYSQL, 4 ORACLE, 5 POSTGRES
    QString DatabaseName;
    QString HostName;
    QString UserName;
    QString Password;
    int AppLanguage = 1; // 1 English, 2 Spanish
    bool ShowCompanyName = false;
    int StationId = 0; // CHECKSTATIONS.STATIONID of this computer
    QString CompanyLogoFileName;
    bool PasswordWhenStarts = false;
    bool PasswordWhenFinish = false;
    bool DedicatedPC = false;
    bool MinimizeToTray = false;
    bool ContinuousScan = false;
    // Continuous scan: another identification of an employee within this many seconds of their
    // scan punch is a finger left on the reader and records nothing (0: every one punches).
    int ScanRepeatSeconds = 60;
    bool SynchronizeTime = false;
    int DisplayPictureTime = 3; // seconds
    bool ShowAppHints = false;
    bool MatchFingerprints = false;
    QString EmailAddress;
    QString PopServer;
    int PopPort = 0;
    QString SMTPServer;
    int SMTPPort = 0;
    QString emailUsername;
    QString emailPassword;
    bool emailRequireTLS = false; // refuse to send (or log in) over a connection without TLS
    QString emailCaFile; // a certificate (PEM) of the office's own mail server, trusted beside the system's
    int ReportPaperSize = 0; // 0 the system's region's paper, 1 US Letter, 2 A4
    bool EACEnabled = false;
    QString CheckInPort;
    QString CheckInCode;
    QString CheckOutPort;
    QString CheckOutCode;
    QString CheckInSound;
    QString CheckOutSound;
    int WizardStep = 0;
    bool HideNoHardwareMsg = false;
    bool HideScanFingerMsg = false;
    bool HideSuccScanMsg = false;
    bool HideSuccEditEmp = false;
    bool HideGroupChanged = false;
    // How the program reaches QuickBooks: 0 not at all, 1 the simulated company (a stand-in for
    // trials), 2 IIF files in a folder shared with QuickBooks' computer. QuickBooksLocation is the
    // simulated company's file or that folder.
    int QuickBooksTransport = 0;
    QString QuickBooksLocation;
    // The station's fingerprint reader: 0 the automation server, 1 a reader driven by libfprint,
    // FprintDriver naming its libfprint driver (empty: the first reader found).
    int ReaderKind = 0;
    QString FprintDriver;
    // The web pages (`kronvikclock2 serve`): nothing listens unless WebEnabled. The address is this
    // computer alone until the administrator names another (0.0.0.0: every interface), and even
    // then only the networks listed (addresses with a prefix length, comma-separated) are served.
    // Without a certificate and key (PEM files) a self-signed pair is made in the data directory.
    bool WebEnabled = false;
    QString WebAddress = QStringLiteral("127.0.0.1");
    int WebPort = 8443;
    QString WebCertificate;
    QString WebKey;
    QString WebAllowedNetworks =
        QStringLiteral("127.0.0.0/8, ::1/128, 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16, fc00::/7");

    // Company settings (COMPANYSETTINGS) and the station's name (CHECKSTATIONS).
    QString CompanyName;
    QString CompanyAddress;
    QByteArray CompanyLogo; // JPEG bytes; empty when there is no logo
    int Rounding = 0;       // 0 none, 1 15 minutes, 2 30 minutes
    int ExtraTimeComp = 0;  // 0 daily, 1 weekly, 2 monthly, 3 none
    int TimeFormat = 0;     // 0 12-hour clock, otherwise 24-hour clock
    QString StationName;

    TDBManager* DBManager() const { return m_dbManager; }
    void SetDBManager(TDBManager* manager) { m_dbManager = manager; }
    // The statements of the settings; the data module attaches it to its dispatcher.
    TSQLStringsHolder& SQLStrings() { return m_sqlStrings; }

    // Reads the company settings and this station's name; an unknown station becomes station 1.
    void LoadCompanySettings();
    // Stores a new logo (JPEG bytes, empty for none); only when connected.
    void SetCompanyLogo(const QByteArray& jpeg);
    // The id of the station (CHECKSTATIONS) of this name and address, added when there is none yet.
    // Needs a connected database manager.
    int EnsureStation(const QString& name, const QString& address);

    // Each sets its message suppression and saves every setting at once.
    void SetHideGroupChanged(bool hide);
    void SetHideSuccEditEmp(bool hide);
    void SetHideScanFingerMsg(bool hide);
    void SetHideNoHardwareMsg(bool hide);
    void SetHideSuccScanMsg(bool hide);

    // The address the host name resolves to (IPv4 first); "Unknown" when it cannot be resolved.
    static QString GetIPAddress();

    // The database and mail passwords are in the desktop's secret store (otherwise in the
    // settings file, which only its owner can read).
    bool SecretsInSecretStore() const { return m_secretsInStore; }

protected:
    // Takes the passwords from the secret store, moving there those an older version left in the file.
    void AfterLoad() override;
    void BeforeSave() override;
    bool KeptInFile(const char* propertyName) const override;
    // Writes the company settings and registers the station (by name and address).
    void AfterSave() override;

private:
    bool IsConnected() const;
    void SetAndSave(bool& setting, bool value);
    void WriteCompanySettings();
    void RegisterStation();
    int FindStation(); // 0 when no station has the name and address of the statement's values

    TDBManager* m_dbManager = nullptr;
    TSQLStringsHolder m_sqlStrings;
    bool m_secretsInStore = false;
};

// The program's version texts.
class TAppVerInfo final
{
public:
    // The application's version when set, otherwise the version compiled in from the build.
    static QString FileVersion();
};
