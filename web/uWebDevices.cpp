/*
 * Keeps the registered web devices in a JSON file of entries, each a device plus the hexadecimal
 * SHA-256 of its key. ReadEntries reads the file, and WriteEntries replaces it whole through
 * QSaveFile with owner-only permissions. Every change goes through TLockedList: Register, Revoke,
 * and the noting of a use in Identify. TLockedList takes the file's lock before reading and keeps
 * it until the object is destroyed, so no other process can come between the read, the change and
 * Save. List, and Identify's first look, read without the lock.
 */
#include "web/uWebDevices.h"

#include "foundation/LibStringUtils.h"
#include "foundation/dmAppData.h"
#include "foundation/uClock.h"
#include "foundation/uExceptions.h"
#include "foundation/uLog.h"
#include "foundation/uOwnerOnly.h"
#include "web/uWebSessions.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace
{

// Gives the anonymous helpers below a tr() whose context is TWebDevices, so their messages are
// translated with that class's texts.
class TWebDevicesTexts
{
    Q_DECLARE_TR_FUNCTIONS(TWebDevices)
};

// The address of every device's station: no computer's address looks like it, so a device never
// takes over the station of a computer of the same name.
const QString DeviceAddress = u"web device"_s;
// How long a change waits for another process to release the list's lock before it gives up with
// the busy message.
constexpr int LockWaitMs = 5000;
// Noting when a device was used never holds up its page for long.
constexpr int UseLockWaitMs = 200;
// The tablet page asks every minute; noting each of those would rewrite the file as often.
constexpr int UseRecordedEverySeconds = 15 * 60;

// One stored device: the part that List and Identify hand out, plus the key's hash, which is never
// copied out of this file's functions.
struct TEntry {
    TWebDevice Device;
    QByteArray KeyHash; // hexadecimal SHA-256 of the key
};

// Hashes the canonical form, so a key typed with dashes, blanks or capitals gives the stored hash:
// "AB-cd" and "abcd" hash alike.
QByteArray KeyHashOf(const QString& key)
{
    return QCryptographicHash::hash(TWebDevices::CanonicalKey(key).toUtf8(), QCryptographicHash::Sha256)
        .toHex();
}

// Every stored time is UTC, so stamps compare alike whatever the computer's time zone.
QDateTime NowUtc()
{
    return TClock::CurrentDateTime().toUTC();
}

// An invalid time, as for a device never used, is stored as an empty string, and FromStamp reads
// that back as a null QDateTime.
QString Stamp(const QDateTime& time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODate) : QString();
}

QDateTime FromStamp(const QString& text)
{
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, Qt::ISODate).toUTC();
}

// Builds the exception without throwing it; the caller throws, so the message names the file and
// the details carry Qt's reason.
Exception Unreadable(const QString& file, const QString& details)
{
    return Exception(
        TWebDevicesTexts::tr("The list of registered devices (%1) cannot be read.", "stWEBDEVICESUNREADABLE")
            .arg(file),
        details);
}

// A missing file gives an empty list rather than an error, so the first registration creates the
// file. A file that cannot be opened, or whose JSON is not an object, raises Unreadable. Inside
// the object, a missing "devices" array or a missing field reads as empty or zero, with no error.
QList<TEntry> ReadEntries(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw Unreadable(path, file.errorString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject())
        throw Unreadable(path, error.errorString());
    QList<TEntry> entries;
    for (const QJsonValue& value : document.object()[u"devices"_s].toArray()) {
        const QJsonObject item = value.toObject();
        TEntry entry;
        entry.Device.Name = item[u"name"_s].toString();
        entry.Device.StationId = item[u"station"_s].toInt();
        entry.Device.Registered = FromStamp(item[u"registered"_s].toString());
        entry.Device.LastUsed = FromStamp(item[u"lastUsed"_s].toString());
        // The hash is written as hexadecimal text, so Latin-1 keeps it byte for byte.
        entry.KeyHash = item[u"keyHash"_s].toString().toLatin1();
        entries << entry;
    }
    return entries;
}

void WriteEntries(const QString& path, const QList<TEntry>& entries)
{
    QJsonArray devices;
    for (const TEntry& entry : entries)
        devices.append(QJsonObject{{u"name"_s, entry.Device.Name},
                                   {u"station"_s, entry.Device.StationId},
                                   {u"registered"_s, Stamp(entry.Device.Registered)},
                                   {u"lastUsed"_s, Stamp(entry.Device.LastUsed)},
                                   {u"keyHash"_s, QString::fromLatin1(entry.KeyHash)}});
    // The folder is protected first. QSaveFile then writes a temporary file, and commit puts it in
    // place of the list, so a failure at any step leaves the old list as it was; the message's
    // "NOT changed" rests on this.
    OwnerOnly::ProtectFolder(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The && chain stops at the first failing step. A step that is never reached leaves the
    // temporary file uncommitted, and QSaveFile discards it.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(QJsonDocument(QJsonObject{{u"devices"_s, devices}}).toJson()) >= 0 &&
                         file.commit();
    if (!written)
        throw Exception(TWebDevicesTexts::tr("The list of registered devices (%1) cannot be written; it "
                                             "was NOT changed.",
                                             "stWEBDEVICESUNWRITABLE")
                            .arg(path),
                        file.errorString());
}

// Names are unique without regard to case, so "Tablet" and "tablet" are the same device; gives -1
// when none matches.
qsizetype IndexOfName(const QList<TEntry>& entries, const QString& name)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].Device.Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

// The list read under the file's lock, for a change: no other process changes it meanwhile.
class TWebDevices::TLockedList
{
public:
    // The lock file sits beside the list, with ".lock" added to its name. If another process still
    // holds it after waitMs, the constructor throws before reading, so nothing changes. QLockFile
    // releases the lock when the object is destroyed, including when an exception leaves the
    // caller.
    explicit TLockedList(const QString& file, int waitMs = LockWaitMs)
        : m_file(file), m_lock(file + u".lock"_s)
    {
        // The folder is protected before the lock file is created in it.
        OwnerOnly::ProtectFolder(QFileInfo(file).absolutePath());
        if (!m_lock.tryLock(waitMs))
            throw Exception(TWebDevicesTexts::tr("The list of registered devices is being changed elsewhere; "
                                                 "nothing was changed. Please try again.",
                                                 "stWEBDEVICESBUSY"),
                            file);
        Entries = ReadEntries(file);
    }
    // Call it only during the object's life, while the lock is held; it replaces the file with
    // Entries as they now stand.
    void Save() const { WriteEntries(m_file, Entries); }

    // Callers change Entries directly and then call Save; changes that are not saved are lost when
    // the lock is released.
    QList<TEntry> Entries;

private:
    QString m_file;
    QLockFile m_lock;
};

TWebDevices::TWebDevices(TdtmAppData& appData) : TWebDevices(appData, DefaultFile(appData.AppRegistry())) {}

TWebDevices::TWebDevices(TdtmAppData& appData, QString file) : m_appData(appData), m_file(std::move(file)) {}

// Example: settings at /data/settings.ini give /data/web-devices.json.
QString TWebDevices::DefaultFile(const TAppRegistry& settings)
{
    return QFileInfo(settings.FileName()).absolutePath() + u"/web-devices.json"_s;
}

// Reads without the lock, because the file is only ever replaced whole. Sorting is by name without
// regard to case, the same rule IndexOfName uses for duplicates.
QList<TWebDevice> TWebDevices::List() const
{
    QList<TWebDevice> devices;
    for (const TEntry& entry : ReadEntries(m_file))
        devices << entry.Device;
    std::sort(devices.begin(), devices.end(), [](const TWebDevice& a, const TWebDevice& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    return devices;
}

QString TWebDevices::Register(const QString& name)
{
    // The name is simplified and passed through StorableText before any check, so the checks, the
    // station and the stored entry all use the same text.
    const QString wanted = StorableText(name.simplified());
    if (wanted.isEmpty())
        throw Exception(TWebDevicesTexts::tr("Give the device a name.", "stWEBDEVICENONAME"));
    if (ColumnLength(wanted) > NameLength)
        throw Exception(
            TWebDevicesTexts::tr("A device's name has at most %1 characters.", "stWEBDEVICENAMELONG")
                .arg(NameLength));
    // The lock is taken only after the checks that need no file. It is held through the duplicate
    // check, the station and Save, so two registrations of one name cannot both pass.
    TLockedList list(m_file);
    if (IndexOfName(list.Entries, wanted) >= 0)
        throw Exception(
            TWebDevicesTexts::tr("A device called \"%1\" is already registered. Revoke it first or "
                                 "choose another name.",
                                 "stWEBDEVICEEXISTS")
                .arg(wanted));
    TEntry entry;
    entry.Device.Name = wanted;
    // EnsureStation runs before Save; if Save then throws, no device is registered, even though
    // the station call has already been made.
    entry.Device.StationId = m_appData.AppRegistry().EnsureStation(wanted, DeviceAddress);
    entry.Device.Registered = NowUtc();
    // Only the key's hash goes into the entry, and the key itself is returned once. RandomToken's
    // lower-case hexadecimal is already canonical.
    const QByteArray key = RandomToken();
    entry.KeyHash = KeyHashOf(QString::fromLatin1(key));
    list.Entries << entry;
    list.Save();
    Log::Info(
        u"Web: the device \"%1\" was registered as station %2."_s.arg(wanted).arg(entry.Device.StationId));
    return QString::fromLatin1(key);
}

// Finds the name with the same simplification and case rule as Register, so any spelling Register
// would refuse as a duplicate finds the device. Returns false without saving when there is no
// match; the device's station is left in place.
bool TWebDevices::Revoke(const QString& name)
{
    TLockedList list(m_file);
    const qsizetype index = IndexOfName(list.Entries, StorableText(name.simplified()));
    if (index < 0)
        return false;
    list.Entries.removeAt(index);
    list.Save();
    Log::Info(u"Web: the device \"%1\" was revoked."_s.arg(name.simplified()));
    return true;
}

// Example: "AB12-cd34 EF" becomes "ab12cd34ef".
QString TWebDevices::CanonicalKey(const QString& key)
{
    QString plain = key.toLower();
    plain.removeIf([](QChar c) { return c.isSpace() || c == u'-'; });
    return plain;
}

// First looks the key up without the lock. If the device's use was noted less than
// UseRecordedEverySeconds ago, it is returned with no write. Otherwise the list is reread under a
// short lock, the entry is found again by hash, and LastUsed is set and saved.
std::optional<TWebDevice> TWebDevices::Identify(const QString& key)
{
    // A blank key is turned away before any hashing or file reading.
    if (key.trimmed().isEmpty())
        return std::nullopt;
    const QByteArray hash = KeyHashOf(key);
    // SameSecret refuses empty hashes, so an entry without keyHash never matches.
    const auto matches = [&](const TEntry& entry) { return SameSecret(entry.KeyHash, hash); };
    const QList<TEntry> entries = ReadEntries(m_file);
    const auto found = std::find_if(entries.begin(), entries.end(), matches);
    if (found == entries.end())
        return std::nullopt;
    TWebDevice device = found->Device;
    const QDateTime now = NowUtc();
    // Example: last used 10 minutes ago gives 600 seconds, under 900, so the file is not touched;
    // at 16 minutes, 960 seconds, the use is written.
    if (device.LastUsed.isValid() && device.LastUsed.secsTo(now) < UseRecordedEverySeconds)
        return device;
    // When the device was last used is for the administrator's eyes: failing to note it never
    // turns the device away.
    try {
        // Waits UseLockWaitMs (200 ms) rather than LockWaitMs; when the lock stays busy, the
        // warning below is logged and the device is still let in.
        TLockedList list(m_file, UseLockWaitMs);
        const auto stored = std::find_if(list.Entries.begin(), list.Entries.end(), matches);
        // The first read found the key, but the locked reread did not, so the key no longer
        // counts.
        if (stored == list.Entries.end())
            return std::nullopt; // revoked meanwhile
        stored->Device.LastUsed = now;
        list.Save();
        // The returned copy gets the new time only after Save has succeeded.
        device.LastUsed = now;
    } catch (const Exception& error) {
        Log::Warning(u"Web: when the device \"%1\" was used could not be noted: %2"_s.arg(device.Name,
                                                                                          error.Message()),
                     error.Details());
    }
    return device;
}
