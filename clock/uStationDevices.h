#pragma once

#include <QObject>
#include <QString>
#include <memory>

class TdtmAppData;
class TVelloxBSP;
class QSoundEffect;
class QMediaPlayer;

// The station's devices: the fingerprint reader wrapper, the speaker and the door opener's serial
// port. They belong to the clock station, not to the data module below it, yet live as long as the
// data module does: the part is a child object of it, made on first use (Of). Main thread only.
//
//   TStationDevices& devices = TStationDevices::Of(appData);
//   if (devices.ReaderAvailable()) devices.Reader()->Capture();
class TStationDevices final : public QObject
{
    Q_OBJECT

public:
    // The devices of the station `appData` belongs to.
    static TStationDevices& Of(TdtmAppData& appData);

    explicit TStationDevices(QObject* parent = nullptr);
    ~TStationDevices() override;

    // The fingerprint reader wrapper, set by the station's start-up (clock/uAppStartup.h); null until
    // then.
    const std::shared_ptr<TVelloxBSP>& Reader() const { return m_reader; }
    void SetReader(std::shared_ptr<TVelloxBSP> reader);
    bool ReaderAvailable() const { return m_readerAvailable; }
    void SetReaderAvailable(bool available) { m_readerAvailable = available; }

    // Plays the file asynchronously; false when it is missing or cannot be played.
    bool PlaySound(const QString& fileName);
    // Writes `code` to the device `portName` (an existing device, opened exclusively) in one write
    // and closes it. An empty code writes nothing and gives false. Raises Exception "Port %s could
    // not be opened!" (stCOMERROROPEN) or "Could not write to: %s" (stCOMERRORWRITE).
    static bool SendCodeToSerialPort(const QString& portName, const QString& code);

private:
    std::shared_ptr<TVelloxBSP> m_reader;
    bool m_readerAvailable = false;
    std::unique_ptr<QSoundEffect> m_soundEffect;
    std::unique_ptr<QMediaPlayer> m_mediaPlayer;
};
