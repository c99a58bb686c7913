/*
 * Converts between the stored settings (TAppRegistry) and TAppOptions, the editable copy of the
 * options, checks such a copy page by page, and saves it back. From puts stored values into the
 * form's shape: ports become text with usual defaults, a local database becomes a full path and
 * the picture time is clamped. StoreTo reverses this, trimming text and turning number text back
 * into integers. TOptionsRules::Validate runs the checks for the listed pages only and collects
 * every problem with its page and setting name. SaveAppOptions snapshots the settings and writes
 * inside a database transaction when connected; on an Exception it restores the snapshot, tries to
 * save that and rethrows.
 */
#include "admin/uAppOptions.h"

#include "foundation/LibStringUtils.h"
#include "foundation/dmAppData.h"
#include "foundation/uAppRegistry.h"
#include "foundation/uDBManager.h"
#include "foundation/uExceptions.h"
#include "web/uWebCertificate.h"
#include "web/uWebConfig.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QMetaProperty>
#include <QRegularExpression>
#include <optional>

using namespace Qt::StringLiterals;

namespace
{

// Shown when a stored port is 0 or negative, so the form offers the usual POP and SMTP ports
// instead of a zero.
const QString DefaultPopPort = u"110"_s;
const QString DefaultSmtpPort = u"25"_s;

// PortText(0, "110") gives "110"; PortText(995, "110") gives "995".
QString PortText(int port, const QString& usual)
{
    return port > 0 ? QString::number(port) : usual;
}

// Every value of a settings object, to put back after a failed save.
class TSettingsSnapshot final
{
public:
    // Captures, in declaration order, every property the settings class adds beyond QObject's own.
    // Seven members are copied by hand next to that: the three company texts, the logo bytes, the
    // rounding, the extra time compensation and the time format.
    explicit TSettingsSnapshot(const TAppRegistry& settings)
        : m_company{settings.CompanyName, settings.CompanyAddress, settings.StationName},
          m_logo(settings.CompanyLogo), m_numbers{settings.Rounding, settings.ExtraTimeComp,
                                                  settings.TimeFormat}
    {
        const QMetaObject* meta = settings.metaObject();
        // Starting at QObject's property count skips objectName. Property i lands at
        // m_properties[i - that count], the same offset RestoreTo uses to write it back.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
            m_properties.append(meta->property(i).read(&settings));
    }

    void RestoreTo(TAppRegistry& settings) const
    {
        const QMetaObject* meta = settings.metaObject();
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
            meta->property(i).write(&settings,
                                    m_properties.at(i - QObject::staticMetaObject.propertyCount()));
        settings.CompanyName = m_company[0];
        settings.CompanyAddress = m_company[1];
        settings.StationName = m_company[2];
        settings.CompanyLogo = m_logo;
        // The hand-copied members are written after the property loop.
        settings.Rounding = m_numbers[0];
        settings.ExtraTimeComp = m_numbers[1];
        settings.TimeFormat = m_numbers[2];
    }

private:
    // Property values in meta-object order.
    QVariantList m_properties;
    // Company name, address and station name, in that order. m_numbers holds the rounding, the
    // extra time compensation and the time format.
    QString m_company[3];
    QByteArray m_logo;
    int m_numbers[3];
};

} // namespace

// ---- TAppOptions ------------------------------------------------------------------------------

TAppOptions TAppOptions::From(const TAppRegistry& settings)
{
    TAppOptions options;
    options.CompanyName = settings.CompanyName;
    options.CompanyAddress = settings.CompanyAddress;
    options.ShowCompanyName = settings.ShowCompanyName;
    options.CompanyLogoFile = settings.CompanyLogoFileName;
    // Any stored language other than 2 shows as 1, so the form always gets one of its two choices.
    options.AppLanguage = settings.AppLanguage == 2 ? 2 : 1;
    options.StationName = settings.StationName;
    options.ReportPaperSize = settings.ReportPaperSize;

    options.Rounding = settings.Rounding;
    options.ExtraTimeComp = settings.ExtraTimeComp;
    // A stored 0 stays 0; every other value becomes 1.
    options.TimeFormat = settings.TimeFormat == 0 ? 0 : 1;

    options.DatabaseType = settings.DatabaseType;
    options.HostName = settings.HostName;
    // A local database shows as the full path that LocalDatabasePath resolves, even when the
    // stored name is empty. StoreDatabaseTo turns the default path back into the empty name.
    options.DatabaseName = settings.DatabaseType == Dialect::LOCAL
                               ? TdtmAppData::LocalDatabasePath(settings.DatabaseName)
                               : settings.DatabaseName;
    options.UserName = settings.UserName;
    options.Password = settings.Password;

    options.PasswordWhenStarts = settings.PasswordWhenStarts;
    options.PasswordWhenFinish = settings.PasswordWhenFinish;
    options.DedicatedPC = settings.DedicatedPC;
    options.MinimizeToTray = settings.MinimizeToTray;
    options.ContinuousScan = settings.ContinuousScan;
    options.ScanRepeatSeconds = settings.ScanRepeatSeconds;
    options.ReaderKind = settings.ReaderKind;
    options.FprintDriver = settings.FprintDriver;
    options.SynchronizeTime = settings.SynchronizeTime;
    options.ShowAppHints = settings.ShowAppHints;
    options.MatchFingerprints = settings.MatchFingerprints;
    // Clamped to 0..9 and shown as one digit, which CheckSecurity requires: a stored 15 shows "9"
    // and -3 shows "0".
    options.DisplayPictureTime = QString::number(qBound(0, settings.DisplayPictureTime, 9));

    options.EmailAddress = settings.EmailAddress;
    options.PopServer = settings.PopServer;
    options.PopPort = PortText(settings.PopPort, DefaultPopPort);
    options.SMTPServer = settings.SMTPServer;
    options.SMTPPort = PortText(settings.SMTPPort, DefaultSmtpPort);
    options.EmailUsername = settings.emailUsername;
    options.EmailPassword = settings.emailPassword;
    options.EmailRequireTLS = settings.emailRequireTLS;
    options.EmailCaFile = settings.emailCaFile;

    options.EACEnabled = settings.EACEnabled;
    options.CheckInPort = settings.CheckInPort;
    options.CheckInCode = settings.CheckInCode;
    options.CheckOutPort = settings.CheckOutPort;
    options.CheckOutCode = settings.CheckOutCode;
    options.CheckInSound = settings.CheckInSound;
    options.CheckOutSound = settings.CheckOutSound;

    options.WebEnabled = settings.WebEnabled;
    options.WebAddress = settings.WebAddress;
    // Unlike the mail ports, a web port of 0 shows as "0" with no default. CheckWeb refuses that
    // while the web pages are enabled.
    options.WebPort = QString::number(settings.WebPort);
    options.WebCertificate = settings.WebCertificate;
    options.WebKey = settings.WebKey;
    options.WebAllowedNetworks = settings.WebAllowedNetworks;
    return options;
}

void TAppOptions::StoreTo(TAppRegistry& settings) const
{
    settings.CompanyName = CompanyName.trimmed();
    settings.CompanyAddress = CompanyAddress.trimmed();
    settings.ShowCompanyName = ShowCompanyName;
    // Only the bare file name of the logo is stored, so "pictures/logo.png" is kept as "logo.png".
    // The picture itself is written by SaveAppOptions.
    settings.CompanyLogoFileName = QFileInfo(CompanyLogoFile.trimmed()).fileName();
    settings.AppLanguage = AppLanguage;
    settings.StationName = StationName.trimmed();
    settings.ReportPaperSize = ReportPaperSize;

    settings.Rounding = Rounding;
    settings.ExtraTimeComp = ExtraTimeComp;
    settings.TimeFormat = TimeFormat;

    StoreDatabaseTo(settings);

    settings.PasswordWhenStarts = PasswordWhenStarts;
    settings.PasswordWhenFinish = PasswordWhenFinish;
    settings.DedicatedPC = DedicatedPC;
    // Minimizing to the tray is switched off whenever the dedicated-PC option is on, whatever the
    // form said.
    settings.MinimizeToTray = MinimizeToTray && !DedicatedPC;
    settings.ContinuousScan = ContinuousScan;
    settings.ScanRepeatSeconds = ScanRepeatSeconds;
    settings.ReaderKind = ReaderKind;
    settings.FprintDriver = FprintDriver;
    settings.SynchronizeTime = SynchronizeTime;
    settings.ShowAppHints = ShowAppHints;
    settings.MatchFingerprints = MatchFingerprints;
    settings.DisplayPictureTime = TextToIntOrZero(DisplayPictureTime);

    settings.EmailAddress = EmailAddress.trimmed();
    settings.PopServer = PopServer.trimmed();
    settings.PopPort = TextToIntOrZero(PopPort);
    settings.SMTPServer = SMTPServer.trimmed();
    settings.SMTPPort = TextToIntOrZero(SMTPPort);
    // The account name and password are stored untrimmed, unlike the server names.
    settings.emailUsername = EmailUsername;
    settings.emailPassword = EmailPassword;
    settings.emailRequireTLS = EmailRequireTLS;
    settings.emailCaFile = EmailCaFile.trimmed();

    settings.EACEnabled = EACEnabled;
    settings.CheckInPort = CheckInPort.trimmed();
    settings.CheckInCode = CheckInCode;
    settings.CheckOutPort = CheckOutPort.trimmed();
    settings.CheckOutCode = CheckOutCode;
    settings.CheckInSound = CheckInSound.trimmed();
    settings.CheckOutSound = CheckOutSound.trimmed();

    settings.WebEnabled = WebEnabled;
    settings.WebAddress = WebAddress.trimmed();
    settings.WebPort = TextToIntOrZero(WebPort);
    // The service starts elsewhere than this program: a file is kept as the one checked here.
    const auto absolute = [](const QString& path) {
        // A relative path is resolved against this program's current directory; an empty name
        // stays empty.
        return path.trimmed().isEmpty() ? QString() : QFileInfo(path.trimmed()).absoluteFilePath();
    };
    settings.WebCertificate = absolute(WebCertificate);
    settings.WebKey = absolute(WebKey);
    settings.WebAllowedNetworks = WebAllowedNetworks.trimmed();
}

void TAppOptions::StoreDatabaseTo(TAppRegistry& settings) const
{
    // A local file is kept as its full path; the default file stays the empty name, so it follows
    // the data directory.
    settings.DatabaseName = DatabaseName.trimmed();
    if (DatabaseType == Dialect::LOCAL) {
        const QString path = TdtmAppData::LocalDatabasePath(settings.DatabaseName);
        // If LocalDatabasePath("") resolves to a default file, typing that same full path stores
        // "", while any other file is stored as its full path.
        settings.DatabaseName = path == TdtmAppData::LocalDatabasePath(QString()) ? QString() : path;
    }
    settings.DatabaseType = DatabaseType;
    settings.HostName = HostName.trimmed();
    settings.UserName = UserName.trimmed();
    settings.Password = Password;
}

TConnectionSettings TAppOptions::ConnectionSettings() const
{
    // Built from these options, not from stored settings. The password alone is not trimmed.
    return {HostName.trimmed(), DatabaseName.trimmed(), UserName.trimmed(), Password};
}

bool TAppOptions::HasEmailAddress() const
{
    return IsEmailAddress(EmailAddress.trimmed());
}

bool TAppOptions::EmailAccountComplete() const
{
    // All six fields must be non-blank and the address must be valid. Only blankness is tested
    // here, so a port of "0" still counts as filled.
    for (const QString* field :
         {&SMTPServer, &SMTPPort, &PopServer, &PopPort, &EmailPassword, &EmailUsername}) {
        if (field->trimmed().isEmpty())
            return false;
    }
    return HasEmailAddress();
}

TMailAccount TAppOptions::MailAccount(const QString& productName) const
{
    // StoreTo fills a throwaway settings object, so unsaved options reach TMailAccount by the same
    // conversion as saved ones: port text "587" arrives as the integer 587.
    TAppRegistry settings;
    StoreTo(settings);
    return TMailAccount::FromSettings(settings, productName);
}

// ---- TOptionsRules ----------------------------------------------------------------------------

QList<TOptionsProblem> TOptionsRules::Validate(const TAppOptions& options, const QList<TOptionsPage>& pages)
{
    // Only the listed pages are checked; an empty list gives no problems. Problems come back in
    // page order (company, database, security, e-mail, access control, web), each page in the
    // order of its own checks.
    QList<TOptionsProblem> problems;
    if (pages.contains(opCompany))
        CheckCompany(options, problems);
    if (pages.contains(opDatabase))
        CheckDatabase(options, problems);
    if (pages.contains(opSecurity))
        CheckSecurity(options, problems);
    if (pages.contains(opEmail))
        CheckEmail(options, problems);
    if (pages.contains(opAccessControl))
        CheckAccessControl(options, problems);
    if (pages.contains(opWeb))
        CheckWeb(options, problems);
    return problems;
}

void TOptionsRules::CheckCompany(const TAppOptions& options, QList<TOptionsProblem>& problems)
{
    if (options.CompanyName.trimmed().isEmpty())
        problems.append(
            {opCompany, u"CompanyName"_s, tr("Please enter the name of the company.", "stNOCOMPANYNAME")});
    const QString logo = options.CompanyLogoFile.trimmed();
    // The name the current logo came from is kept as it is; a new file must be a picture we can load.
    if (!logo.isEmpty() && QFileInfo(logo).isAbsolute()) {
        // Existence is tested before the extension, so a missing file reports only that it does
        // not exist.
        if (!QFileInfo(logo).isFile())
            problems.append({opCompany, u"CompanyLogoFile"_s,
                             tr("The picture file %1 does not exist.", "stLOGONOTFOUND")
                                 .arg(QDir::toNativeSeparators(logo))});
        else if (!IsLogoFile(logo))
            problems.append({opCompany, u"CompanyLogoFile"_s,
                             tr("The company logo must be a JPEG, PNG or BMP picture.", "stLOGOKIND")});
    }
}

void TOptionsRules::CheckDatabase(const TAppOptions& options, QList<TOptionsProblem>& problems)
{
    // A type outside LOCAL..POSTGRES ends the check with one problem. A local database needs no
    // host or name check at all.
    if (options.DatabaseType < Dialect::LOCAL || options.DatabaseType > Dialect::POSTGRES) {
        problems.append(
            {opDatabase, u"DatabaseType"_s, tr("Please choose a database.", "stNODATABASECHOSEN")});
        return;
    }
    if (options.DatabaseType == Dialect::LOCAL)
        return;
    const QString host = options.HostName.trimmed();
    // "server:70000" fails IsDatabaseHost because of its port.
    if (host.isEmpty())
        problems.append({opDatabase, u"HostName"_s,
                         tr("Please enter the name or address of the database server.", "stNODBHOST")});
    else if (!IsDatabaseHost(host))
        problems.append({opDatabase, u"HostName"_s,
                         tr("\"%1\" is not a valid server name or address. Write it as \"server\" or "
                            "\"server:port\", with a port from 1 to 65535.",
                            "stBADDBHOST")
                             .arg(host)});
    // Only blankness is checked for the database name; the user name and password are not checked.
    if (options.DatabaseName.trimmed().isEmpty())
        problems.append(
            {opDatabase, u"DatabaseName"_s, tr("Please enter the name of the database.", "stNODBNAME")});
}

void TOptionsRules::CheckSecurity(const TAppOptions& options, QList<TOptionsProblem>& problems)
{
    // Exactly one digit after trimming: "10", "" and "-1" are all refused, which matches the clamp
    // in From.
    static const QRegularExpression digit(u"^\\d$"_s);
    if (!digit.match(options.DisplayPictureTime.trimmed()).hasMatch())
        problems.append(
            {opSecurity, u"DisplayPictureTime"_s,
             tr("Please enter for how many seconds (0 to 9) the picture is displayed.", "stBADPICTURETIME")});
}

void TOptionsRules::CheckEmail(const TAppOptions& options, QList<TOptionsProblem>& problems)
{
    const QString address = options.EmailAddress.trimmed();
    if (address.isEmpty())
        return; // no e-mail account: the other fields are not in use
    // An invalid address ends the e-mail checks, so that single problem is the only one reported.
    if (!options.HasEmailAddress()) {
        problems.append(
            {opEmail, u"EmailAddress"_s,
             tr("\"%1\" is not a valid e-mail address. Write it as name@example.com.", "stBADEMAILADDRESS")
                 .arg(address)});
        return;
    }
    // A server may name its protocol ("smtps://host" speaks TLS from the first byte).
    const auto checkServer = [&](const QString& server, const char* setting, const QString& what) {
        static const QRegularExpression scheme(u"^(smtps?|pop3s?)://"_s,
                                               QRegularExpression::CaseInsensitiveOption);
        const QString host = server.trimmed().remove(scheme);
        if (!server.trimmed().isEmpty() && !IsHostName(host))
            problems.append({opEmail, QLatin1String(setting),
                             tr("\"%1\" is not a valid %2 name or address.", "stBADMAILSERVER")
                                 .arg(server.trimmed(), what)});
    };
    const auto checkPort = [&](const QString& port, const char* setting, const QString& what) {
        // Unlike a blank server, a blank port is a problem once an address is given, since
        // PortNumber returns 0 for it.
        if (PortNumber(port) == 0)
            problems.append({opEmail, QLatin1String(setting),
                             tr("The %1 port must be a number from 1 to 65535.", "stBADMAILPORT").arg(what)});
    };
    checkServer(options.PopServer, "PopServer", tr("POP server", "stPOPSERVERWORD"));
    // The protocol words "POP" and "SMTP" are passed untranslated.
    checkPort(options.PopPort, "PopPort", u"POP"_s);
    checkServer(options.SMTPServer, "SMTPServer", tr("SMTP server", "stSMTPSERVERWORD"));
    checkPort(options.SMTPPort, "SMTPPort", u"SMTP"_s);
    const QString caFile = options.EmailCaFile.trimmed();
    // A blank name passes; any other name must be an existing file.
    if (!caFile.isEmpty() && !QFileInfo(caFile).isFile())
        problems.append({opEmail, u"EmailCaFile"_s,
                         tr("The server certificate file \"%1\" does not exist.", "stBADEMAILCAFILE").arg(caFile)});
}

void TOptionsRules::CheckAccessControl(const TAppOptions& options, QList<TOptionsProblem>& problems)
{
    // Codes need a port only while access control is enabled; the sound files below are checked
    // either way.
    if (options.EACEnabled) {
        if (!options.CheckInCode.trimmed().isEmpty() && options.CheckInPort.trimmed().isEmpty())
            problems.append({opAccessControl, u"CheckInPort"_s,
                             tr("Please choose the port the check-in code is sent to.", "stNOCHECKINPORT")});
        if (!options.CheckOutCode.trimmed().isEmpty() && options.CheckOutPort.trimmed().isEmpty())
            problems.append(
                {opAccessControl, u"CheckOutPort"_s,
                 tr("Please choose the port the check-out code is sent to.", "stNOCHECKOUTPORT")});
    }
    const auto checkSound = [&](const QString& file, const char* setting) {
        const QString path = file.trimmed();
        if (path.isEmpty())
            return;
        // Existence is tested first, then the extension, as with the logo.
        if (!QFileInfo(path).isFile())
            problems.append({opAccessControl, QLatin1String(setting),
                             tr("The sound file %1 does not exist.", "stSOUNDNOTFOUND")
                                 .arg(QDir::toNativeSeparators(path))});
        else if (!IsSoundFile(path))
            problems.append({opAccessControl, QLatin1String(setting),
                             tr("This file is not a valid sound! (Only wav files)", "stCANTPLAY")});
    };
    checkSound(options.CheckInSound, "CheckInSound");
    checkSound(options.CheckOutSound, "CheckOutSound");
}

void TOptionsRules::CheckWeb(const TAppOptions& options, QList<TOptionsProblem>& problems)
{
    // While the web pages are off, none of their settings are checked.
    if (!options.WebEnabled)
        return;
    // The web pages' own rules, so the options refuse what the service would.
    const auto check = [&](const char* setting, const auto& parse) {
        // Any Exception thrown by parse becomes a problem on the named setting, carrying the
        // exception's own message. Exceptions of other types are not caught.
        try {
            parse();
        } catch (const Exception& error) {
            problems.append({opWeb, QLatin1String(setting), error.Message()});
        }
    };
    check("WebAddress", [&] { TWebConfig::ParseAddress(options.WebAddress); });
    if (PortNumber(options.WebPort) == 0)
        problems.append({opWeb, u"WebPort"_s,
                         tr("The port of the web pages must be a number from 1 to 65535.", "stBADWEBPORT")});
    check("WebAllowedNetworks", [&] {
        // ParseNetworks may throw its own message for malformed text; an empty result is reported
        // with the example message instead.
        if (TWebConfig::ParseNetworks(options.WebAllowedNetworks).isEmpty())
            throw Exception(tr("Please name the networks the web pages may be opened from, such as "
                               "192.168.1.0/24.",
                               "stNOWEBNETWORKS"));
    });
    // The self-signed pair is made on the first start; one the administrator names must be usable now.
    const bool namesCertificate = !options.WebCertificate.trimmed().isEmpty();
    const bool namesKey = !options.WebKey.trimmed().isEmpty();
    // A certificate named without a key puts the problem on WebKey; every other case puts it on
    // WebCertificate.
    check(namesCertificate && !namesKey ? "WebKey" : "WebCertificate", [&] {
        const auto [certificate, key] = TWebConfig::CredentialPaths(options.WebCertificate, options.WebKey);
        // CredentialPaths runs even when neither file is named, so its own errors are still
        // reported. The pair is read only when at least one path was named.
        if (namesCertificate || namesKey)
            WebCertificate::Read(certificate, key);
    });
}

bool TOptionsRules::IsHostName(const QString& text)
{
    QString host = text;
    // Brackets are stripped from a literal such as "[::1]" before it is parsed.
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    QHostAddress address;
    // Any address QHostAddress accepts passes at once, without the name rules.
    if (address.setAddress(host))
        return true;
    // Letters, digits and inner hyphens, labels of 1-63 characters, 253 in all; not all digits
    // (that would be a malformed IPv4 address).
    static const QRegularExpression name(
        u"^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"_s);
    static const QRegularExpression numeric(u"^[0-9.]+$"_s);
    return name.match(host).hasMatch() && !numeric.match(host).hasMatch();
}

bool TOptionsRules::IsDatabaseHost(const QString& text)
{
    const auto [host, port] = DBConnection::SplitHostPort(text);
    if (port == 0 || port > 65535)
        return false;
    return IsHostName(host);
}

int TOptionsRules::PortNumber(const QString& text)
{
    // One to five digits after trimming, so "+80", "8 0" and "" are refused. The result is 0 for
    // refused text and for "0" itself; "65536" gives 0 and "443" gives 443.
    static const QRegularExpression digits(u"^\\d{1,5}$"_s);
    const QString port = text.trimmed();
    if (!digits.match(port).hasMatch())
        return 0;
    const int number = port.toInt();
    return number <= 65535 ? number : 0;
}

bool TOptionsRules::IsSoundFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    // Only the extension is judged; the file's content is not opened.
    return extension == u"wav" || extension == u"wave";
}

bool TOptionsRules::IsLogoFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    return extension == u"bmp" || extension == u"png" || extension == u"jpg" || extension == u"jpeg";
}

// ---- Free functions ---------------------------------------------------------------------------

bool RestartNeeded(int startedDialect, const TAppOptions& before, const TAppOptions& after)
{
    // The type is compared with the dialect the program started with, not with the earlier form
    // value. The other connection fields are compared trimmed, and the password exactly.
    return after.DatabaseType != startedDialect || after.HostName.trimmed() != before.HostName.trimmed() ||
           after.DatabaseName.trimmed() != before.DatabaseName.trimmed() ||
           after.UserName.trimmed() != before.UserName.trimmed() || after.Password != before.Password;
}

void SaveAppOptions(const TAppOptions& options, TAppRegistry& settings)
{
    // Taken before anything is written, so the catch below can put every value back.
    const TSettingsSnapshot previous(settings);
    const QString logoFile = options.CompanyLogoFile.trimmed();
    // The trimmed form value is compared with the stored bare name. An unchanged logo shows that
    // bare name, so the two match.
    const bool logoChanged = logoFile != settings.CompanyLogoFileName;
    // Read the picture before anything is written: an unreadable one changes nothing.
    const bool newLogo = logoChanged && QFileInfo(logoFile).isFile();
    const QByteArray logo = newLogo ? TdtmAppData::LoadPictureFile(logoFile) : QByteArray();
    // Only a name the user cleared removes the logo: a station that never loaded it shows an empty
    // field while the company has one.
    const bool removeLogo = logoFile.isEmpty() && !settings.CompanyLogoFileName.isEmpty();

    TDBManager* db = settings.DBManager();
    // Without a connection no transaction is opened and the logo picture is not written; the other
    // settings are still stored and saved.
    const bool connected = db && db->IsConnected();
    try {
        std::optional<TDBTransaction> transaction;
        if (connected)
            transaction.emplace(*db);
        options.StoreTo(settings);
        // When the logo is removed, `logo` is empty, so SetCompanyLogo receives no bytes.
        if (connected && (newLogo || removeLogo))
            settings.SetCompanyLogo(logo);
        settings.Save();
        // Commit comes after Save and the logo, so those writes are committed together.
        if (transaction)
            transaction->Commit();
    } catch (const Exception&) {
        // Put back what was there: the values in memory and, as far as it goes, on this computer.
        previous.RestoreTo(settings);
        // A failure of this second save is swallowed, so the original error is the one that
        // reaches the caller.
        try {
            settings.Save();
        } catch (const Exception&) {
        }
        throw;
    }
}
