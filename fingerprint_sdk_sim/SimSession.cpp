/*
 * Runs one session of the simulated reader library. It holds the init settings, the opened device
 * and its lock, templates stored by handle, and buffers lent to callers. A device must be opened
 * before any reading. `TakeReading` then writes a `WaitingMarker` into the spool and loops on
 * `Spool::Take`, sleeping in `poll` on an inotify watch and a cancel eventfd. `Capture`, `Enroll`
 * and `Verify` build `Template`s from those readings with the `SimFeatures` functions. `Lend`
 * allocates with `malloc` and records each buffer, and the destructor frees any still outstanding.
 */
#include "fingerprint_sdk_sim/SimSession.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace trivsim {

namespace {

// Without a watch on the spool (inotify unavailable) the wait looks for a finger this often.
constexpr int kRescanWithoutWatchMs = 20;
constexpr std::uint32_t kDefaultMaxFingers = kMaxFingers;
constexpr std::uint32_t kDefaultSamplesPerFinger = 2;
// `SetInitInfo` rejects a `samplesPerFinger` above this cap.
constexpr std::uint32_t kMaxSamplesPerFinger = 5;
constexpr std::uint32_t kDefaultEnrollQuality = 50;
constexpr std::uint32_t kDefaultVerifyQuality = 30;
constexpr std::uint32_t kDefaultIdentifyQuality = 50;
constexpr std::uint32_t kDefaultSecurityLevel = 5;
const TrivAPI_DEVICE_INFO kDefaultDeviceInfo{0, 248, 292, 50, 50, 100};

bool IsQuality(std::uint32_t value) { return value <= 100; }

bool Contains(const std::vector<DeviceId>& devices, DeviceId device)
{
    return std::find(devices.begin(), devices.end(), device) != devices.end();
}

// A watch for samples arriving in the spool: they are renamed into place, so a name moved in or a
// file closed after writing is what counts. Invalid (-1) when the watch could not be set up.
class SpoolWatch final {
public:
    explicit SpoolWatch(const std::filesystem::path& directory)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // If the watch cannot be added, the fd is closed and set to -1, and `TakeReading` then
        // rescans every `kRescanWithoutWatchMs`.
        if (m_fd >= 0 && inotify_add_watch(m_fd, directory.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~SpoolWatch()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    SpoolWatch(const SpoolWatch&) = delete;
    SpoolWatch& operator=(const SpoolWatch&) = delete;
    int Fd() const { return m_fd; }
    // Reads the pending events away, so that the next wait blocks again.
    void Drain() const
    {
        // The fd is non-blocking, so `read` fails once no events are left, which ends the loop.
        // The alignment lets the buffer hold `inotify_event` records.
        alignas(inotify_event) char buffer[4096];
        while (read(m_fd, buffer, sizeof buffer) > 0) {
        }
    }

private:
    int m_fd;
};

} // namespace

// If `eventfd` fails, `m_cancel` is -1 and cancelling becomes a no-op. The generator is seeded
// from `std::random_device`, so reading noise differs from one session to the next.
Session::Session(Spool spool)
    : m_spool(std::move(spool)), m_cancel(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), m_random(std::random_device{}())
{
    m_initInfo.structureType = 0;
    m_initInfo.maxFingersForEnroll = kDefaultMaxFingers;
    m_initInfo.samplesPerFinger = kDefaultSamplesPerFinger;
    m_initInfo.captureTimeout = static_cast<std::uint32_t>(m_spool.Config().captureTimeoutMs);
    m_initInfo.enrollImageQuality = kDefaultEnrollQuality;
    m_initInfo.verifyImageQuality = kDefaultVerifyQuality;
    m_initInfo.identifyImageQuality = kDefaultIdentifyQuality;
    m_initInfo.securityLevel = kDefaultSecurityLevel;
}

Session::~Session()
{
    // This frees buffers callers never handed back through `GiveBack`.
    for (void* buffer : m_lent)
        std::free(buffer);
    if (m_cancel >= 0)
        close(m_cancel);
}

void Session::CancelCapture()
{
    const std::uint64_t one = 1;
    // Each write adds 1 to the eventfd counter. A cancel sent while no capture is waiting stays
    // pending and ends the next capture.
    if (m_cancel >= 0)
        [[maybe_unused]] const auto written = write(m_cancel, &one, sizeof one);
}

bool Session::TakeCancel()
{
    std::uint64_t count = 0;
    // The non-blocking read fails while the counter is zero. A successful read resets the counter,
    // so several cancels are consumed as one.
    return m_cancel >= 0 && read(m_cancel, &count, sizeof count) == sizeof count;
}

Code Session::SetInitInfo(const TrivAPI_INIT_INFO& info)
{
    // Any field out of range rejects the whole structure and leaves the current settings
    // unchanged.
    const bool valid = info.structureType == 0 && info.maxFingersForEnroll >= 1
                       && info.maxFingersForEnroll <= kMaxFingers && info.samplesPerFinger >= 1
                       && info.samplesPerFinger <= kMaxSamplesPerFinger
                       && info.captureTimeout <= static_cast<std::uint32_t>(kMaxCaptureTimeoutMs)
                       && IsQuality(info.enrollImageQuality) && IsQuality(info.verifyImageQuality)
                       && IsQuality(info.identifyImageQuality) && info.securityLevel >= kMinSecurityLevel
                       && info.securityLevel <= kMaxSecurityLevel;
    if (!valid)
        return InvalidParameter;
    m_initInfo = info;
    return Ok;
}

const std::vector<DeviceId>& Session::EnumerateDevices()
{
    // The cached list is refreshed from the spool configuration on every call. The returned
    // reference shows whatever the latest call stored.
    m_devices = m_spool.Config().devices;
    return m_devices;
}

Code Session::OpenDevice(DeviceId device)
{
    const auto connected = m_spool.Config().devices;
    // `TRIVAPI_DEVICE_AUTO` picks the first configured device. With an empty list it stays as is
    // and fails the `Contains` check.
    if (device == TRIVAPI_DEVICE_AUTO && !connected.empty())
        device = connected.front();
    if (!Contains(connected, device))
        return UnknownDevice;
    if (m_openDevice)
        return DeviceAlreadyOpen;
    // The spool is prepared and the lock is taken before any member changes, so every failure
    // leaves the session with no device open.
    if (!m_spool.Prepare())
        return SpoolUnavailable;
    auto lock = std::make_unique<DeviceLock>(m_spool, device);
    if (!lock->Held())
        return DeviceBusy;
    m_deviceLock = std::move(lock);
    m_openDevice = device;
    m_deviceInfo = kDefaultDeviceInfo;
    return Ok;
}

Code Session::CloseDevice(DeviceId device)
{
    // An id that is neither auto, nor the open device, nor configured gives `UnknownDevice`. A
    // configured device that is not open falls through to `DeviceNotOpen`.
    if (device != TRIVAPI_DEVICE_AUTO && device != m_openDevice && !Contains(m_spool.Config().devices, device))
        return UnknownDevice;
    if (const Code open = CheckOpen(device); open != Ok)
        return open;
    m_deviceLock.reset();
    m_openDevice.reset();
    return Ok;
}

Code Session::CheckOpen(DeviceId device) const
{
    const bool named = device == TRIVAPI_DEVICE_AUTO || device == m_openDevice;
    // `TRIVAPI_DEVICE_AUTO` names whichever device is open.
    return m_openDevice && named ? Ok : DeviceNotOpen;
}

int Session::TimeoutMs(std::int32_t timeout) const
{
    // A negative value uses the configured timeout. A timeout of 0 sets the deadline to now, so
    // the loop checks once for cancel and a sample, then returns `CaptureTimeout`.
    return timeout < 0 ? static_cast<int>(m_initInfo.captureTimeout) : timeout;
}

Code Session::TakeReading(int minimumQuality, std::int32_t timeout, const std::string& what, Reading& reading)
{
    if (!m_openDevice)
        return DeviceNotOpen;
    const auto deadline = NowMs() + TimeoutMs(timeout);
    // Watched before the marker is written: a finger placed once the marker shows must wake the wait.
    const SpoolWatch watch(m_spool.Directory());
    WaitingMarker marker(m_spool, *m_openDevice, what, deadline);
    for (;;) {
        // Cancel is checked before the spool, so a pending cancel beats a sample that is already
        // waiting.
        if (TakeCancel())
            return UserCancel;
        if (const auto placement = m_spool.Take(*m_openDevice)) {
            if (placement->kind == Placement::Kind::Cancel)
                return UserCancel;
            // A reading below the required quality is refused, as a reader asks to place again.
            if (placement->quality >= minimumQuality) {
                reading.features = ReadFinger(FeaturesOfFinger(placement->finger), placement->quality, m_random);
                reading.quality = placement->quality;
                return Ok;
            }
            // The weak sample has already been taken from the spool. The loop looks for another
            // one straight away, without sleeping.
            continue;
        }
        const auto left = deadline - NowMs();
        if (left <= 0)
            return CaptureTimeout;
        // Sleeps until a sample arrives, a cancel comes or the time is up; nothing wakes it otherwise.
        pollfd waits[] = {{m_cancel, POLLIN, 0}, {watch.Fd(), POLLIN, 0}};
        // With a watch, the wait may last the whole remaining time. Without one, it lasts at most
        // 20 ms, so 5000 ms left still means `poll` returns after 20 ms.
        const int limit = watch.Fd() >= 0 ? static_cast<int>(std::min<std::int64_t>(left, INT32_MAX))
                                          : static_cast<int>(std::min<std::int64_t>(left, kRescanWithoutWatchMs));
        // The result of `poll` is ignored, because every wake, including a timeout, goes back
        // through the cancel, sample and deadline checks.
        poll(waits, std::size(waits), limit);
        // The events are drained so that the next `poll` blocks instead of returning at once on
        // events already seen.
        if (watch.Fd() >= 0)
            watch.Drain();
    }
}

Code Session::Capture(Purpose purpose, std::int32_t timeout, HeldTemplate& captured)
{
    // Any purpose other than `Enroll` or `Identify` uses the verify quality.
    const std::uint32_t minimum = purpose == Purpose::Enroll     ? m_initInfo.enrollImageQuality
                                  : purpose == Purpose::Identify ? m_initInfo.identifyImageQuality
                                                                 : m_initInfo.verifyImageQuality;
    Reading reading;
    if (const Code code = TakeReading(static_cast<int>(minimum), timeout, "capture", reading); code != Ok)
        return code;
    // The held template is replaced by a single-finger template holding this one reading.
    captured.fir = Template{};
    captured.fir.fingers.push_back(reading.features);
    captured.purpose = purpose;
    captured.quality = reading.quality;
    return Ok;
}

Code Session::Enroll(const Template* extended, std::optional<std::string> payload, std::int32_t timeout,
                     HeldTemplate& enrolled)
{
    // The finger limit is checked on a copy with a placeholder finger added, before any sample is
    // taken. With a limit of 2 and an extended template of 2 fingers, the count becomes 3 and the
    // call fails without waiting.
    Template fir = extended ? *extended : Template{};
    fir.fingers.emplace_back();
    if (!FitsFingerLimit(fir))
        return TooManyFingers;

    const auto samples = m_initInfo.samplesPerFinger;
    std::vector<Features> readings;
    int poorest = 100;
    for (std::uint32_t i = 1; i <= samples; ++i) {
        Reading reading;
        const auto what = "enrolment, sample " + std::to_string(i) + " of " + std::to_string(samples);
        const Code code = TakeReading(static_cast<int>(m_initInfo.enrollImageQuality), timeout, what, reading);
        // An enrolment nobody completes ends like a cancelled one: nothing taken, nothing to report.
        if (code == CaptureTimeout)
            return UserCancel;
        if (code != Ok)
            return code;
        // Every later sample is compared with the first sample, not with the one just before it.
        if (!readings.empty() && Similarity(readings.front(), reading.features) < MatchThreshold(static_cast<int>(m_initInfo.securityLevel)))
            return EnrollSamplesDiffer;
        readings.push_back(reading.features);
        // The template records the quality of its worst accepted sample.
        poorest = std::min(poorest, reading.quality);
    }
    // The mean of the samples replaces the placeholder added before the limit check.
    fir.fingers.back() = MeanOf(readings);
    if (payload)
        fir.payload = std::move(*payload);
    enrolled = {std::move(fir), Purpose::Enroll, poorest};
    return Ok;
}

Code Session::Verify(const Template& stored, std::int32_t timeout, bool& matched)
{
    // `matched` stays false on every failure path.
    matched = false;
    Reading reading;
    const Code code = TakeReading(static_cast<int>(m_initInfo.verifyImageQuality), timeout, "verification", reading);
    if (code != Ok)
        return code;
    Template captured;
    captured.fingers.push_back(reading.features);
    matched = Matches(captured, stored);
    return Ok;
}

bool Session::Matches(const Template& captured, const Template& stored) const
{
    return BestSimilarity(captured, stored) >= MatchThreshold(static_cast<int>(m_initInfo.securityLevel));
}

bool Session::FitsFingerLimit(const Template& fir) const
{
    return fir.fingers.size() <= m_initInfo.maxFingersForEnroll;
}

TrivAPI_FIR_HANDLE Session::Hold(HeldTemplate held)
{
    const auto handle = m_nextHandle++;
    // When the counter wraps it skips 0, so 0 is never issued as a handle after a wrap.
    if (m_nextHandle == 0)
        m_nextHandle = 1;
    m_held[handle] = std::move(held);
    return handle;
}

const HeldTemplate* Session::Held(TrivAPI_FIR_HANDLE handle) const
{
    const auto found = m_held.find(handle);
    // The pointer refers to storage the session owns, and it dangles once `Release` removes that
    // handle.
    return found == m_held.end() ? nullptr : &found->second;
}

bool Session::Release(TrivAPI_FIR_HANDLE handle)
{
    return m_held.erase(handle) == 1;
}

char* Session::Lend(std::string_view bytes)
{
    // One extra byte holds the terminator, so callers get a C string. Embedded zero bytes are
    // copied as well.
    auto* buffer = static_cast<char*>(std::malloc(bytes.size() + 1));
    if (!buffer)
        return nullptr;
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = '\0';
    m_lent.insert(buffer);
    return buffer;
}

bool Session::GiveBack(void* buffer)
{
    // Only a pointer returned by `Lend` and not yet given back is freed. Anything else returns
    // false and is left alone.
    if (m_lent.erase(buffer) == 0)
        return false;
    std::free(buffer);
    return true;
}

} // namespace trivsim
