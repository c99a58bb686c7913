#pragma once

#include "foundation/uDBConnection.h"
#include "mail/uMailSender.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class TAppRegistry;

// The pages of the application options, in the order callers name them by index.
enum TOptionsPage : int {
    opCompany = 0,
    opTimeAccounting = 1,
    opDatabase = 2,
    opSecurity = 3,
    opEmail = 4,
    opAccessControl = 5,
    opReader = 6,
    opWeb = 7,
};

// The longest text each setting takes: the column's size for what goes into the database, a
// sensible bound for what stays on this computer.
namespace OptionLimits
{
inline constexpr int CompanyName = 100;    // COMPANYSETTINGS.COMPANYNAME
inline constexpr int CompanyAddress = 255; // COMPANYSETTINGS.COMPANYADDRESS
inline constexpr int StationName = 100;    // CHECKSTATIONS.STATIONNAME
inline constexpr int FilePath = 4096;      // logo, sounds, the local database file
inline constexpr int HostName = 261;       // a DNS name (253) and ":65535"
inline constexpr int DatabaseName = 4096;  // a Firebird database may be a path on the server
inline constexpr int UserName = 128;
inline constexpr int Password = 128;
inline constexpr int EmailAddress = 254;
inline constexpr int MailServer = 253;
inline constexpr int Port = 5;
inline constexpr int DisplayPictureTime = 1; // seconds, one digit
inline constexpr int SerialPort = 255;       // a device path such as /dev/ttyUSB0
inline constexpr int DoorCode = 255;
inline constexpr int WebAddress = 45;          // the longest IPv6 address text
inline constexpr int WebAllowedNetworks = 4096;
} // namespace OptionLimits

// What the options dialog edits, as the user sees it: every setting of the dialog's pages, the
// numeric fields as their text. Loaded from and stored into the settings object without a window,
// so the dialog and the setup wizard share one set of rules.
struct TAppOptions {
    // Company
    QString CompanyName;
    QString CompanyAddress;
    bool ShowCompanyName = false;
    QString CompanyLogoFile; // a picture to load, or the name the current logo was loaded from
    int AppLanguage = 1;     // 1 English, 2 Spanish
    QString StationName;
    int ReportPaperSize = 0; // TAppRegistry::ReportPaperSize

    // Time accounting
    int Rounding = 0;
    int ExtraTimeComp = 0;
    int TimeFormat = 0;

    // Database connection
    int DatabaseType = 0;
    QString HostName;
    QString DatabaseName; // LOCAL: the file's full path
    QString UserName;
    QString Password;

    // Security and operation
    bool PasswordWhenStarts = false;
    bool PasswordWhenFinish = false;
    bool DedicatedPC = false;
    bool MinimizeToTray = false;
    bool ContinuousScan = false;
    int ScanRepeatSeconds = 60;
    bool SynchronizeTime = false;
    bool ShowAppHints = false;
    bool MatchFingerprints = false;
    QString DisplayPictureTime;

    // E-mail account
    QString EmailAddress;
    QString PopServer;
    QString PopPort;
    QString SMTPServer;
    QString SMTPPort;
    QString EmailUsername;
    QString EmailPassword;
    bool EmailRequireTLS = false;
    QString EmailCaFile; // the office's own server certificate; empty: the system's authorities only

    // Access control
    bool EACEnabled = false;
    QString CheckInPort;
    QString CheckInCode;
    QString CheckOutPort;
    QString CheckOutCode;
    QString CheckInSound;
    QString CheckOutSound;

    // Fingerprint reader (TAppRegistry::ReaderKind, FprintDriver)
    int ReaderKind = 0;
    QString FprintDriver;

    // Web pages (TAppRegistry::WebEnabled and the rest)
    bool WebEnabled = false;
    QString WebAddress;
    QString WebPort;
    QString WebCertificate; // empty with WebKey: the self-signed pair made on the first start
    QString WebKey;
    QString WebAllowedNetworks;

    // The settings' values; an unset mail port shows the protocol's usual one (110, 25), the local
    // database its full path.
    static TAppOptions From(const TAppRegistry& settings);
    // Writes every value into the settings (nothing is saved). Texts the user typed around blanks
    // are trimmed where blanks mean nothing; the logo file keeps only its name.
    void StoreTo(TAppRegistry& settings) const;
    // Only the five database connection settings.
    void StoreDatabaseTo(TAppRegistry& settings) const;

    TConnectionSettings ConnectionSettings() const;
    // The account fields are in use only with a valid address.
    bool HasEmailAddress() const;
    // Address, both servers and ports, user name and password are all given: the account can be tried.
    bool EmailAccountComplete() const;
    // The mail account as entered, sending under `productName`.
    TMailAccount MailAccount(const QString& productName) const;
};

// A value the options cannot be saved with: the page and setting it belongs to and what is wrong,
// in the user's language.
struct TOptionsProblem {
    TOptionsPage Page;
    QString Setting; // the TAppOptions member's name, e.g. "PopPort"
    QString Message;
};

// The checks of the options, by page. Validate gives the problems of the pages asked for, in page
// and field order; none means the options can be saved.
class TOptionsRules final
{
    Q_DECLARE_TR_FUNCTIONS(TOptionsRules)

public:
    static QList<TOptionsProblem> Validate(const TAppOptions& options, const QList<TOptionsPage>& pages);

    // A host name (RFC 1123 labels), an IPv4 address or an IPv6 address (brackets allowed).
    static bool IsHostName(const QString& text);
    // A host with an optional port, as the database settings take it ("host", "host:3307").
    static bool IsDatabaseHost(const QString& text);
    // The port number of a text of digits from 1 to 65535; 0 when it is not one.
    static int PortNumber(const QString& text);
    // Sound files the station can play: ".wav" or ".wave".
    static bool IsSoundFile(const QString& fileName);
    // Pictures the logo can be loaded from (TdtmAppData::LoadPictureFile): ".bmp", ".png", ".jpg", ".jpeg".
    static bool IsLogoFile(const QString& fileName);

private:
    static void CheckCompany(const TAppOptions& options, QList<TOptionsProblem>& problems);
    static void CheckDatabase(const TAppOptions& options, QList<TOptionsProblem>& problems);
    static void CheckSecurity(const TAppOptions& options, QList<TOptionsProblem>& problems);
    static void CheckEmail(const TAppOptions& options, QList<TOptionsProblem>& problems);
    static void CheckAccessControl(const TAppOptions& options, QList<TOptionsProblem>& problems);
    // Only while the pages are on: their fields are not in use otherwise.
    static void CheckWeb(const TAppOptions& options, QList<TOptionsProblem>& problems);
};

// Whether the program must start again for the options to take effect: another database type than
// the one it started with, or other connection settings than before.
bool RestartNeeded(int startedDialect, const TAppOptions& before, const TAppOptions& after);

// Stores the options into the settings and saves them: this computer's values, then, when the
// database is connected, the company settings, the logo and the station, in one transaction. A
// changed logo file is loaded (raises Exception "File not supported" or naming the file); an empty
// one removes the logo. When anything fails the settings object keeps its previous values, and the
// exception is passed on.
void SaveAppOptions(const TAppOptions& options, TAppRegistry& settings);
