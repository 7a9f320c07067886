#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <span>

namespace platform::cipher {

// The RC4 stream cipher. Enciphering and deciphering are the same operation; one object
// continues its key stream across calls, so data may be passed in blocks.
class Rc4
{
public:
    // The key takes 1 to 256 bytes.
    explicit Rc4(QByteArrayView key);

    void apply(std::span<char> data);

private:
    std::array<quint8, 256> m_state{};
    quint8 m_i = 0;
    quint8 m_j = 0;
};

// The 16-byte RC4 key made from secret bytes of any length: the start of their SHA-1.
QByteArray rc4KeyFromSecret(QByteArrayView secret);

} // namespace platform::cipher
