#pragma once

// The cipher of secrets that older settings keep enciphered: RC4 under a key made from
// key bytes, on text (Base64 on the enciphered side) or bytes, and an older
// alphabet-substitution unscrambler. New secrets go to the secret store instead.

#include <QByteArray>
#include <QString>

// The registry value that may replace the built-in key table: 100 bytes as hexadecimal
// digits under the program's key.
inline const QString QZCryptKeyTableKey = QStringLiteral("\\SOFTWARE\\BRANNICK\\Quorvel LQ");
inline const QString QZCryptKeyTableValue = QStringLiteral("CryptKeyTable");

// The 100-byte key table; raises EQZException when the setting holds something else.
QByteArray GetCryptKeyTable();
// Every third byte of the key table from the second on: 32 bytes.
QByteArray GetCryptKey();

// Enciphering takes the text as Windows-1252 and answers Base64; deciphering takes that
// Base64 (read leniently) and answers the text.
QString CryptString(const QString& text, const QByteArray& key, bool encipher);
// RC4 is its own inverse: both directions are the same operation.
QByteArray CryptBytes(const QByteArray& bytes, const QByteArray& key, bool encipher);

// Shifts each character back in the substitution alphabet by the position of the key
// byte that falls on it. Raises EQZAssertion for an empty key.
QString UnscrambleText(const QString& text, const QByteArray& key);
