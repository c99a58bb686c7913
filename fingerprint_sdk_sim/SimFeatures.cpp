/*
 * Makes simulated fingerprint feature vectors and compares them. A finger name is hashed into a
 * seed, and a `SplitMix64` stream expands the seed into a vector of `int8` components, so one name
 * always gives the same finger. `ReadFinger` adds Gaussian noise that grows as image quality
 * falls, and `MeanOf` averages several readings into an enrolled vector. `Similarity` scores two
 * vectors by cosine, and `MatchThreshold` turns a security level into the score a match must
 * reach. The only changing state is the generator the caller passes in.
 */
#include "fingerprint_sdk_sim/SimFeatures.h"

#include <algorithm>
#include <cmath>

namespace trivsim {

namespace {

// Components of a finger's vector are spread evenly over [-kSpread, kSpread]; their standard
// deviation scales the noise, which may push a reading to the int8 limits.
constexpr int kSpread = 100;
// This is the standard deviation of integers spread evenly over -100..100. That is sqrt((201² − 1)
// / 12), which is about 58.02.
constexpr double kComponentDeviation = 58.0;

// Each call adds a fixed increment to `state` and mixes the sum, so a given starting state always
// yields the same sequence.
std::uint64_t SplitMix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::int8_t ClampToComponent(double value)
{
    // The value is rounded, then held to ±127, so -128 never appears. For example, 140.6 rounds to
    // 141 and is clamped to 127.
    return static_cast<std::int8_t>(std::clamp(std::lround(value), -127L, 127L));
}

// Relative noise of a reading: negligible for good images, overwhelming for very poor ones.
double NoiseOfQuality(int quality)
{
    // Quality is clamped to 0..100 first. At 100 the loss is 0 and so is the noise. At 50 the loss
    // is 0.5, giving 0.75 and a deviation of 43.5 once scaled by 58. At 0 the result is 3.0, a
    // deviation of 174.
    const double loss = (100 - std::clamp(quality, 0, 100)) / 100.0;
    return 3.0 * loss * loss;
}

} // namespace

// Each byte is xored in and then multiplied, with unsigned wraparound modulo 2⁶⁴, so the same
// bytes always give the same seed.
std::uint64_t HashOf(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

Features FeaturesOfFinger(std::string_view fingerName)
{
    std::uint64_t state = HashOf(fingerName);
    Features features{};
    for (auto& component : features)
        component = static_cast<std::int8_t>(static_cast<int>(SplitMix64(state) % (2 * kSpread + 1)) - kSpread);
    return features;
}

Features ReadFinger(const Features& finger, int quality, std::mt19937_64& random)
{
    std::normal_distribution<double> noise(0.0, NoiseOfQuality(quality) * kComponentDeviation);
    Features reading{};
    for (int i = 0; i < kFeatureLength; ++i)
        reading[i] = ClampToComponent(finger[i] + noise(random));
    return reading;
}

Features MeanOf(const std::vector<Features>& readings)
{
    Features mean{};
    // With no readings the result is all zeros, which `Similarity` scores as 0 against any vector.
    if (readings.empty())
        return mean;
    for (int i = 0; i < kFeatureLength; ++i) {
        double sum = 0;
        for (const auto& reading : readings)
            sum += reading[i];
        mean[i] = ClampToComponent(sum / static_cast<double>(readings.size()));
    }
    return mean;
}

double Similarity(const Features& a, const Features& b)
{
    std::int64_t dot = 0, normA = 0, normB = 0;
    for (int i = 0; i < kFeatureLength; ++i) {
        // The `int8` products are promoted to `int` before being summed into 64-bit totals.
        dot += a[i] * b[i];
        normA += a[i] * a[i];
        normB += b[i] * b[i];
    }
    // A zero vector has no direction, so it scores 0 instead of dividing by zero.
    if (normA == 0 || normB == 0)
        return 0.0;
    return static_cast<double>(dot) / std::sqrt(static_cast<double>(normA) * static_cast<double>(normB));
}

double MatchThreshold(int securityLevel)
{
    const int level = std::clamp(securityLevel, kMinSecurityLevel, kMaxSecurityLevel);
    // The level is clamped into range. Each step above the minimum adds 0.06 to 0.40, so four
    // steps above gives 0.64.
    return 0.40 + 0.06 * (level - kMinSecurityLevel);
}

} // namespace trivsim
