/*
 * Multiplies in GF(256) through the log and antilog tables. The generator polynomials for 1 to 68
 * error codewords are built once, and calculateErrorCorrection divides the data by one of them
 * with a shift register.
 */
#include "formats/QRReedSolomon.h"

#include "formats/QRTables.h"

#include <array>

namespace qr {
namespace {

// Symbols use at most 30 error-correction codewords per block; the generators up to 68 are kept.
constexpr int kMaxErrorCodewords = 68;

using TGenerator = std::array<std::uint8_t, kMaxErrorCodewords>;

const std::array<TGenerator, kMaxErrorCodewords + 1>& Generators()
{
    static const auto generators = [] {
        std::array<TGenerator, kMaxErrorCodewords + 1> all{};
        // Coefficients lowest power first while multiplying; poly[e] is the leading 1.
        std::array<std::uint8_t, kMaxErrorCodewords + 1> poly{};
        poly[0] = 1;
        for (int e = 1; e <= kMaxErrorCodewords; ++e) {
            const std::uint8_t root = gfAntilog(e - 1);
            // Runs downward, so poly[i - 1] is read before it is overwritten. The factor is (x -
            // alpha^(e-1)), and subtraction in GF(256) is XOR; for e = 1 the result is x + 1.
            for (int i = e; i >= 1; --i)
                poly[i] = std::uint8_t(poly[i - 1] ^ gfMultiply(poly[i], root));
            poly[0] = gfMultiply(poly[0], root);
            for (int j = 0; j < e; ++j)
                all[e][j] = poly[e - 1 - j];
        }
        return all;
    }();
    return generators;
}

} // namespace

std::uint8_t gfMultiply(std::uint8_t a, std::uint8_t b)
{
    if (a == 0 || b == 0)
        return 0;
    return gfAntilog(gfLog(a) + gfLog(b));
}

std::uint8_t generatorCoefficient(int errorCodewords, int j)
{
    // Counts outside 1 to 68 fall back to 68.
    const bool known = errorCodewords >= 1 && errorCodewords <= kMaxErrorCodewords;
    return Generators()[known ? errorCodewords : kMaxErrorCodewords][j];
}

std::vector<std::uint8_t> calculateErrorCorrection(const std::uint8_t* data, int dataCount,
                                                   int errorCodewords)
{
    const int e =
        errorCodewords >= 1 && errorCodewords <= kMaxErrorCodewords ? errorCodewords : kMaxErrorCodewords;
    const TGenerator& generator = Generators()[e];
    // These are the logs of the coefficients, with -1 for zero, which has no log.
    std::array<int, kMaxErrorCodewords> generatorLogs{};
    for (int j = 0; j < e; ++j)
        generatorLogs[j] = generator[j] ? gfLog(generator[j]) : -1;
    // r[e] stays 0.
    std::vector<std::uint8_t> registers(std::size_t(e) + 1, 0);
    // Each data byte XORed with the top register gives the feedback. The registers move down one
    // place and add feedback times the generator, so they hold the remainder after the last byte.
    for (int i = 0; i < dataCount; ++i) {
        const std::uint8_t feedback = data[i] ^ registers[0];
        const int feedbackLog = feedback ? gfLog(feedback) : -1;
        for (int j = 0; j < e; ++j) {
            const std::uint8_t product =
                feedbackLog < 0 || generatorLogs[j] < 0 ? 0 : gfAntilog(feedbackLog + generatorLogs[j]);
            registers[j] = product ^ registers[j + 1];
        }
    }
    // The spare register that fed the last position is dropped, leaving e codewords.
    registers.pop_back();
    return registers;
}

} // namespace qr
