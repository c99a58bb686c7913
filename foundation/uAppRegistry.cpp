/*
 * Keeps a QObject's properties in the user's QSettings and builds the station's settings on top of
 * that. TRegistrySettings walks the meta-object's properties that come after QObject's own, reads
 * or writes each property of a stored kind by name, and calls four virtual events around each load
 * and save. TAppRegistry uses those events in two ways. Around a load and a save it moves the two
 * passwords into the secret store when one is available, and KeptInFile then keeps them out of the
 * file. After a save with a connected database manager it writes the company row and registers the
 * station.
 */
#include "foundation/uAppRegistry.h"
#include "foundation/uOwnerOnly.h"
#include "foundation/uSecretStore.h"

#include <algorithm>

#include "foundation/uDBManager.h"
#include "foundation/uExceptions.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QHostInfo>
#include <optional>

// ---------------------------------------------------------------------------------------------
// TRegistrySettings

namespace
{

// Properties of QObject itself (objectName) are not settings.
int FirstSettingProperty()
{
    // Subclass properties come after QObject's own, so starting at this index skips objectName and
    // visits every declared Q_PROPERTY.
    return QObject::staticMetaObject.propertyCount();
}

bool IsStoredKind(int typeId)
{
    // Only these four kinds go through Load and Save; a property of any other type is skipped both
    // ways.
    return typeId == QMetaType::QString || typeId == QMetaType::Int || typeId == QMetaType::Bool ||
           typeId == QMetaType::Double;
}

// A boolean is stored as 0/1; "true"/"false" (as other tools write them) are read too.
std::optional<bool> ReadBool(const QVariant& value)
{
    bool isNumber = false;
    // The number is tried first, so "1" and "2" read as true and "0" as false. Only after that is
    // text accepted: " TRUE " gives true, while "yes" gives nullopt and the property keeps its
    // value.
    const int number = value.toString().toInt(&isNumber);
    if (isNumber)
        return number != 0;
    const QString text = value.toString().trimmed().toLower();
    if (text == u"true" || text == u"false")
        return text == u"true";
    return std::nullopt;
}

} // namespace

TRegistrySettings::TRegistrySettings(QString organisation, QString application, QObject* parent)
    : QObject(parent), m_organisation(std::move(organisation)), m_application(std::move(application))
{
}

QSettings::Format TRegistrySettings::StoreFormat() const
{
#ifdef Q_OS_WIN
    // Every opener of the store (Load, Save, SaveValue, FileName) uses this format, so they all
    // reach the same location.
    return QSettings::NativeFormat;
#else
    return QSettings::IniFormat;
#endif
}

QString TRegistrySettings::FileName() const
{
    // This QSettings is opened only to ask where its values live.
    return QSettings(StoreFormat(), QSettings::UserScope, m_organisation, m_application).fileName();
}

void TRegistrySettings::Load()
{
    BeforeLoad();
    const QSettings store(StoreFormat(), QSettings::UserScope, m_organisation, m_application);
    for (int i = FirstSettingProperty(); i < metaObject()->propertyCount(); ++i)
        ReadProperty(store, i);
    AfterLoad();
}

void TRegistrySettings::ReadProperty(const QSettings& store, int index)
{
    const QMetaProperty property = metaObject()->property(index);
    QVariant value = store.value(QLatin1String(property.name()));
    // A missing value leaves the member at its default, so a new key added to the class starts
    // with its initializer.
    if (!value.isValid() || !IsStoredKind(property.typeId()))
        return;
    if (property.typeId() == QMetaType::Bool) {
        // Booleans skip QVariant conversion so that both 0/1 and true/false are accepted.
        if (const auto flag = ReadBool(value))
            property.write(this, *flag);
    } else if (value.convert(property.metaType())) {
        property.write(this, value);
    }
}

void TRegistrySettings::Save()
{
    BeforeSave();
    QSettings store(StoreFormat(), QSettings::UserScope, m_organisation, m_application);
    for (int i = FirstSettingProperty(); i < metaObject()->propertyCount(); ++i)
        WriteProperty(store, i);
    // Sync runs before AfterSave, so anything the event writes through SaveValue goes in its own
    // later round.
    Sync(store);
    AfterSave();
}

void TRegistrySettings::SaveValue(const char* propertyName)
{
    QSettings store(StoreFormat(), QSettings::UserScope, m_organisation, m_application);
    WriteProperty(store, metaObject()->indexOfProperty(propertyName));
    Sync(store);
}

void TRegistrySettings::WriteProperty(QSettings& store, int index) const
{
    const QMetaProperty property = metaObject()->property(index);
    if (!IsStoredKind(property.typeId()))
        return;
    // When the secret store holds a secret, the save deletes it from the file so that no plain
    // copy stays behind.
    if (!KeptInFile(property.name())) {
        store.remove(QLatin1String(property.name()));
        return;
    }
    QVariant value = property.read(this);
    if (property.typeId() == QMetaType::Bool)
        value = value.toBool() ? 1 : 0;
    store.setValue(QLatin1String(property.name()), value);
}

void TRegistrySettings::Sync(QSettings& store) const
{
    if (store.isWritable()) {
        // The file is narrowed to its owner right after the sync, even if the status below then
        // raises.
        store.sync();
        // It holds the database and mail passwords.
        OwnerOnly::ProtectFileAndFolder(store.fileName());
    }
    // Sync raises unless the store is writable and reports no error after syncing.
    if (!store.isWritable() || store.status() != QSettings::NoError)
        throw Exception(tr("Can not save information to the registry!", "stREGISTRYSAVEERROR"));
}

// ---------------------------------------------------------------------------------------------
// TAppRegistry

TAppRegistry::TAppRegistry(QObject* parent)
    : TRegistrySettings(QStringLiteral("Ostrelo"), QStringLiteral("KronvikClock2"), parent),
      m_sqlStrings(QStringLiteral("uAppRegistry"))
{
    m_sqlStrings.SetBindsValues(true);
}

bool TAppRegistry::IsConnected() const
{
    // Both conditions are needed: a manager must be set and its connection must be open.
    return m_dbManager && m_dbManager->IsConnected();
}

void TAppRegistry::LoadCompanySettings()
{
    if (!m_dbManager)
        throw Exception(tr("Database is not opened!", "stDBNOTOPENED"));
    // Clears values left by earlier statements; GETCOMPANYSETTINGS runs with no parameters.
    m_sqlStrings.ClearParams();
    {
        // The braces end the company query before the station query opens.
        const auto company =
            m_dbManager->Open(m_sqlStrings.GetStatement(QStringLiteral("GETCOMPANYSETTINGS")));
        // With no company row, every company field keeps its current value.
        if (!company->Eof()) {
            CompanyName = company->FieldByName(QStringLiteral("COMPANYNAME")).AsString();
            CompanyAddress = company->FieldByName(QStringLiteral("COMPANYADDRESS")).AsString();
            CompanyLogo = company->FieldByName(QStringLiteral("COMPANYLOGO")).AsBytes();
            Rounding = company->FieldByName(QStringLiteral("ROUNDING")).AsInteger();
            ExtraTimeComp = company->FieldByName(QStringLiteral("EXTRATIMECOMP")).AsInteger();
            TimeFormat = company->FieldByName(QStringLiteral("TIMEFORMAT")).AsInteger();
        }
    }
    m_sqlStrings.AddParam(QStringLiteral("STATIONID"), StationId);
    const auto station = m_dbManager->Open(m_sqlStrings.GetStatement(QStringLiteral("GETSTATION")));
    // An unknown station id becomes 1 only in memory; StationName stays as it was and nothing is
    // saved here.
    if (station->Eof())
        StationId = 1;
    else
        StationName = station->FieldByName(QStringLiteral("STATIONNAME")).AsString();
}

void TAppRegistry::SetCompanyLogo(const QByteArray& jpeg)
{
    if (!IsConnected())
        return;
    CompanyLogo = jpeg;
    m_sqlStrings.ClearParams();
    // The logo's bytes go as a binary parameter of a prepared statement, not through the holder's
    // parameters.
    const auto update = m_dbManager->Prepare(m_sqlStrings.GetStatement(QStringLiteral("UPDATECOMPANYLOGO")));
    m_dbManager->SetBinaryParam(update.get(), QStringLiteral("PICTURE"), jpeg);
    m_dbManager->ExecPrepared(update.get());
}

void TAppRegistry::SetHideGroupChanged(bool hide)
{
    SetAndSave(HideGroupChanged, hide);
}
void TAppRegistry::SetHideSuccEditEmp(bool hide)
{
    SetAndSave(HideSuccEditEmp, hide);
}
void TAppRegistry::SetHideScanFingerMsg(bool hide)
{
    SetAndSave(HideScanFingerMsg, hide);
}
void TAppRegistry::SetHideNoHardwareMsg(bool hide)
{
    SetAndSave(HideNoHardwareMsg, hide);
}
void TAppRegistry::SetHideSuccScanMsg(bool hide)
{
    SetAndSave(HideSuccScanMsg, hide);
}

void TAppRegistry::SetAndSave(bool& setting, bool value)
{
    setting = value;
    // Saves every setting, so a connected save also writes the company row and registers the
    // station.
    Save();
}

QString TAppRegistry::GetIPAddress()
{
    // The address the computer's name resolves to, not whichever interface comes first: a VPN or
    // container interface appearing must not make the same computer a new station.
    const QList<QHostAddress> addresses = QHostInfo::fromName(QHostInfo::localHostName()).addresses();
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return addresses.isEmpty() ? QStringLiteral("Unknown") : addresses.first().toString();
}

namespace
{

// The settings that are secrets: the database's and the mail server's passwords.
const char* const SecretSettings[] = {"Password", "emailPassword"};

} // namespace

void TAppRegistry::AfterLoad()
{
    // Without a secret store the passwords stay in the file and m_secretsInStore keeps its value.
    if (!SecretStore::Available())
        return;
    QStringList leftInFile;
    for (const char* name : SecretSettings) {
        // A stored secret overrides the file's copy; a non-empty file value with no stored copy is
        // queued to move.
        if (const auto stored = SecretStore::Read(QLatin1String(name)))
            setProperty(name, *stored);
        else if (!property(name).toString().isEmpty())
            leftInFile.append(QLatin1String(name));
    }
    // Set before the moves so that KeptInFile returns false and SaveValue below removes each moved
    // secret from the file.
    m_secretsInStore = true;
    for (const QString& name : std::as_const(leftInFile)) {
        if (!SecretStore::Write(name, property(name.toLatin1().constData()).toString())) {
            m_secretsInStore = false; // both stay where they are
            return;
        }
    }
    try {
        for (const QString& name : std::as_const(leftInFile))
            SaveValue(name.toLatin1().constData()); // removes it from the file
    } catch (const Exception&) {
        // Still in the file as well; the next save removes it.
    }
}

void TAppRegistry::BeforeSave()
{
    if (!SecretStore::Available())
        return;
    // all_of stops at the first failed write, which leaves the flag false so that the next save
    // keeps both passwords in the file.
    m_secretsInStore = std::all_of(std::begin(SecretSettings), std::end(SecretSettings), [this](const char* name) {
        return SecretStore::Write(QLatin1String(name), property(name).toString());
    });
}

bool TAppRegistry::KeptInFile(const char* propertyName) const
{
    // For example, with the flag set, "Password" gives false and is removed from the file; with
    // the flag clear, every property stays.
    return !m_secretsInStore || std::none_of(std::begin(SecretSettings), std::end(SecretSettings), [&](const char* name) {
        return qstrcmp(name, propertyName) == 0;
    });
}

void TAppRegistry::AfterSave()
{
    // Without a connected manager the save stays local: neither the company row nor the station is
    // touched.
    if (!IsConnected())
        return;
    WriteCompanySettings();
    const int savedStationId = StationId;
    RegisterStation();
    // The store was written before the station was known: keep it in step, so the next start
    // does not fall back to station 1.
    if (StationId != savedStationId)
        SaveValue("StationId");
}

void TAppRegistry::WriteCompanySettings()
{
    // UPDATECOMPANYSETTINGS takes exactly these five values; clearing first drops any station
    // parameters left by an earlier statement.
    m_sqlStrings.ClearParams();
    m_sqlStrings.AddParam(QStringLiteral("COMPANYNAME"), CompanyName);
    m_sqlStrings.AddParam(QStringLiteral("COMPANYADDRESS"), CompanyAddress);
    m_sqlStrings.AddParam(QStringLiteral("ROUNDING"), Rounding);
    m_sqlStrings.AddParam(QStringLiteral("TIMEFORMAT"), TimeFormat);
    m_sqlStrings.AddParam(QStringLiteral("EXTRATIMECOMP"), ExtraTimeComp);
    m_dbManager->Execute(m_sqlStrings.GetStatement(QStringLiteral("UPDATECOMPANYSETTINGS")));
}

void TAppRegistry::RegisterStation()
{
    // An empty station name makes this station 1 without querying CHECKSTATIONS.
    StationId = StationName.isEmpty() ? 1 : EnsureStation(StationName, GetIPAddress());
}

int TAppRegistry::EnsureStation(const QString& name, const QString& address)
{
    if (!IsConnected())
        throw Exception(tr("Database is not opened!", "stDBNOTOPENED"));
    m_sqlStrings.ClearParams();
    m_sqlStrings.AddParam(QStringLiteral("STATIONNAME"), name);
    m_sqlStrings.AddParam(QStringLiteral("LASTIPADDRESS"), address);
    // FINDSTATION and INSERTSTATION both use the two values added above. After the insert the
    // lookup runs again to read the new id, which is still 0 if no row matches.
    int stationId = FindStation();
    if (stationId == 0) {
        m_dbManager->Execute(m_sqlStrings.GetStatement(QStringLiteral("INSERTSTATION")));
        stationId = FindStation();
    }
    return stationId;
}

int TAppRegistry::FindStation()
{
    const auto station = m_dbManager->Open(m_sqlStrings.GetStatement(QStringLiteral("FINDSTATION")));
    // 0 when no row matches, which EnsureStation reads as "not yet added".
    return station->Eof() ? 0 : station->FieldByName(QStringLiteral("STATIONID")).AsInteger();
}

// ---------------------------------------------------------------------------------------------
// TAppVerInfo

QString TAppVerInfo::FileVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    // An empty application version falls back to the version compiled in.
    return version.isEmpty() ? QStringLiteral(HORAVANT_VERSION) : version;
}
