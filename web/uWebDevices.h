#pragma once

// The tablets (or any browser) an administrator registered as stations of the web pages. Each has
// a name, a station of its own in CHECKSTATIONS (so its punches show its name) and a key of 256
// random bits, given once at registration; only the key's SHA-256 is kept. The list lives beside
// this computer's settings (the computer that serves the pages), in a file its owner alone can
// read; every change takes the file's lock and replaces the file whole, so the command line, the
// options and the running server can share it, and a revoked key stops working at once.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class TdtmAppData;
class TAppRegistry;

struct TWebDevice {
    QString Name;
    int StationId = 0;    // CHECKSTATIONS.STATIONID
    QDateTime Registered; // UTC
    QDateTime LastUsed;   // UTC; null while never used (kept to the minute)
};

class TWebDevices final
{
public:
    // The longest name, in characters: a station's name (CHECKSTATIONS.STATIONNAME).
    static constexpr int NameLength = 100;

    // The list beside the settings of `appData`, or in `file` (tests).
    explicit TWebDevices(TdtmAppData& appData);
    TWebDevices(TdtmAppData& appData, QString file);

    static QString DefaultFile(const TAppRegistry& settings);
    QString File() const { return m_file; }

    // The registered devices, by name. Raises Exception when the list cannot be read.
    QList<TWebDevice> List() const;
    // Registers a device and gives its key (64 hexadecimal digits), the only time it is seen. The
    // name is taken with its blanks simplified. Raises Exception with a message for the user when
    // the name is empty, too long or already registered, or the list or the station cannot be
    // written (then nothing is registered).
    QString Register(const QString& name);
    // Forgets the device of this name (its punches keep their station); false when there is none.
    bool Revoke(const QString& name);

    // The device whose key this is (blanks and dashes in it ignored, any case), marked as used
    // now; nullopt for a key that is not, or no longer, registered.
    std::optional<TWebDevice> Identify(const QString& key);
    // The key as a device keeps it: without blanks and dashes, in lower case.
    static QString CanonicalKey(const QString& key);

private:
    class TLockedList;

    TdtmAppData& m_appData;
    QString m_file;
};
