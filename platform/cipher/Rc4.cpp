/*
 * RC4: the constructor runs the key schedule over the 256-byte state, and apply runs the output
 * generator. The state and both indexes persist between calls, so successive blocks continue one
 * key stream.
 */
#include "platform/cipher/Rc4.h"

#include <QCryptographicHash>
#include <stdexcept>
#include <utility>

namespace platform::cipher {

Rc4::Rc4(QByteArrayView key)
{
    if (key.isEmpty() || key.size() > 256)
        throw std::invalid_argument("An RC4 key takes 1 to 256 bytes");
    for (int index = 0; index < 256; ++index)
        m_state[index] = quint8(index);
    quint8 j = 0;
    for (int index = 0; index < 256; ++index) {
        // The quint8 arithmetic wraps modulo 256, and the key repeats cyclically; with a 16-byte
        // key, index 17 uses key[1].
        j = quint8(j + m_state[index] + quint8(key[index % key.size()]));
        std::swap(m_state[index], m_state[j]);
    }
}

void Rc4::apply(std::span<char> data)
{
    for (char& byte : data) {
        m_i = quint8(m_i + 1);
        m_j = quint8(m_j + m_state[m_i]);
        std::swap(m_state[m_i], m_state[m_j]);
        // Each byte is XORed with the key stream, so a fresh object with the same key applied to
        // the output restores the input.
        byte = char(quint8(byte) ^ m_state[quint8(m_state[m_i] + m_state[m_j])]);
    }
}

QByteArray rc4KeyFromSecret(QByteArrayView secret)
{
    // SHA-1 gives 20 bytes, of which the first 16 form the key.
    return QCryptographicHash::hash(secret, QCryptographicHash::Sha1).left(16);
}

} // namespace platform::cipher
