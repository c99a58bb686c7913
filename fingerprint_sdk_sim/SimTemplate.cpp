/*
 * Turns templates into their one-line text form and back. ToRecord packs the header, the payload,
 * each finger's components as signed bytes and a 32-bit checksum, and the record is then
 * base64-encoded behind the prefix. Reading goes the other way and rejects anything with a wrong
 * prefix, base64 that is not strict, a bad checksum, an unknown version or a length that does not
 * match its header. Comparison and ideal templates are built on the feature functions.
 */
#include "fingerprint_sdk_sim/SimTemplate.h"

#include <algorithm>
#include <array>

namespace trivsim {

namespace {

constexpr std::string_view kPrefix = "TRVSIM1:";
constexpr std::uint8_t kRecordVersion = 1;
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

using Bytes = std::string;

// Narrows HashOf's result to the 32 bits stored in the record.
std::uint32_t ChecksumOf(std::string_view bytes)
{
    return static_cast<std::uint32_t>(HashOf(bytes));
}

// Lowest byte first: 500 with size 2 gives 0xF4, 0x01.
void PutLittleEndian(Bytes& out, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetLittleEndian(std::string_view in, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return value;
}

// Every three bytes become four characters. A final group of n bytes gives n+1 characters and the
// rest is '=': one byte gives two characters and "==", two bytes give three and "=".
std::string Base64Encode(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0U);
        for (std::size_t k = 0; k < 4; ++k)
            text.push_back(k <= n ? kBase64[(group >> (18 - 6 * k)) & 0x3F] : '=');
    }
    return text;
}

// Strict: whole groups of four, padding only at the end.
std::optional<Bytes> Base64Decode(std::string_view text)
{
    // Built once: characters outside the alphabet, '=' among them, map to -1.
    static const auto values = [] {
        std::array<int, 256> table{};
        table.fill(-1);
        for (std::size_t i = 0; i < kBase64.size(); ++i)
            table[static_cast<unsigned char>(kBase64[i])] = static_cast<int>(i);
        return table;
    }();
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    // A '=' anywhere else than the last two places maps to -1 and fails the decode.
    const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Padded places count as zero bits; the bytes they produce are cut off afterwards.
            const bool padded = i + k >= text.size() - padding;
            const int value = padded ? 0 : values[static_cast<unsigned char>(text[i + k])];
            if (value < 0)
                return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        for (int k = 2; k >= 0; --k)
            bytes.push_back(static_cast<char>((group >> (8 * k)) & 0xFF));
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

// Record: version (8), dpi (16), finger count (8), payload length (16), payload, the fingers'
// components, checksum (32) of everything before it.
constexpr std::size_t kHeaderSize = 1 + 2 + 1 + 2;
constexpr std::size_t kChecksumSize = 4;

// The finger count is stored in one byte and the payload length in two. The checksum covers every
// byte before it and is appended little-endian.
Bytes ToRecord(const Template& fir)
{
    Bytes record;
    record.push_back(static_cast<char>(kRecordVersion));
    PutLittleEndian(record, fir.dpi, 2);
    PutLittleEndian(record, static_cast<std::uint32_t>(fir.fingers.size()), 1);
    PutLittleEndian(record, static_cast<std::uint32_t>(fir.payload.size()), 2);
    record += fir.payload;
    for (const auto& finger : fir.fingers)
        for (auto component : finger)
            record.push_back(static_cast<char>(component));
    PutLittleEndian(record, ChecksumOf(record), 4);
    return record;
}

std::optional<Template> FromRecord(std::string_view record)
{
    // The checksum is checked before any field is trusted. The body must then be exactly header,
    // payload and kFeatureLength bytes per finger, so one finger with a 3-byte payload needs a
    // body of 6 + 3 + kFeatureLength bytes.
    if (record.size() < kHeaderSize + kChecksumSize)
        return std::nullopt;
    const std::size_t body = record.size() - kChecksumSize;
    if (GetLittleEndian(record, body, 4) != ChecksumOf(record.substr(0, body)))
        return std::nullopt;
    const auto fingerCount = GetLittleEndian(record, 3, 1);
    const auto payloadLength = GetLittleEndian(record, 4, 2);
    if (static_cast<std::uint8_t>(record[0]) != kRecordVersion || fingerCount < 1 || fingerCount > kMaxFingers
        || payloadLength > kMaxPayload || body != kHeaderSize + payloadLength + fingerCount * kFeatureLength)
        return std::nullopt;
    Template fir;
    fir.dpi = static_cast<std::uint16_t>(GetLittleEndian(record, 1, 2));
    fir.payload = std::string(record.substr(kHeaderSize, payloadLength));
    fir.fingers.resize(fingerCount);
    std::size_t at = kHeaderSize + payloadLength;
    // Each stored byte is read back as the signed component it was written from.
    for (auto& finger : fir.fingers)
        for (auto& component : finger)
            component = static_cast<std::int8_t>(record[at++]);
    return fir;
}

} // namespace

std::string TemplateToText(const Template& fir)
{
    return std::string(kPrefix) + Base64Encode(ToRecord(fir));
}

std::optional<Template> TemplateFromText(std::string_view text)
{
    if (!text.starts_with(kPrefix))
        return std::nullopt;
    const auto record = Base64Decode(text.substr(kPrefix.size()));
    return record ? FromRecord(*record) : std::nullopt;
}

// Stays -1.0 when either template has no fingers; templates read from text have at least one.
double BestSimilarity(const Template& a, const Template& b)
{
    double best = -1.0;
    for (const auto& fa : a.fingers)
        for (const auto& fb : b.fingers)
            best = std::max(best, Similarity(fa, fb));
    return best;
}

// The dpi stays at kDefaultDpi.
Template IdealTemplate(std::string_view fingerName, std::string payload)
{
    Template fir;
    fir.fingers.push_back(FeaturesOfFinger(fingerName));
    fir.payload = std::move(payload);
    return fir;
}

} // namespace trivsim
