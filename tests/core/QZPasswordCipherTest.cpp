/*
 * Tests the password cipher. CryptString and CryptBytes encipher and decipher under a key, and
 * GetCryptKey derives that key from a key table. GetCryptKeyTable reads the table from a user
 * registry setting or falls back to a built-in one, and UnscrambleText reads the older scrambled
 * form. The fixture points the registry at an empty temporary folder for each test, so only the
 * settings a test writes are seen.
 */
#include "core/QZPasswordCipher.h"

#include "core/QZRegistryUtils.h"
#include "core/delphi/Exceptions.h"
#include "platform/registry/Registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PasswordCipher : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        platform::registry::setRegistryFolder(m_folder.path());
    }
    // Resetting the registry folder after each test keeps the next test from seeing these
    // settings.
    void TearDown() override { platform::registry::setRegistryFolder(QString()); }

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(PasswordCipher, TextRoundTripsThroughBase64UnderTheSameKey)
{
    const QByteArray key = GetCryptKey();
    for (const QString& text : {QStringLiteral("p\u00e4ssw\u00f6rd"), QString(), QStringLiteral("x")}) {
        const QString enciphered = CryptString(text, key, true);
        EXPECT_EQ(CryptString(enciphered, key, false), text);
        // Empty text enciphers to empty text, and non-empty text never to empty text.
        EXPECT_EQ(enciphered.isEmpty(), text.isEmpty());
    }
    // Using the table itself as the key gives another result than the key derived from it.
    EXPECT_NE(CryptString(QStringLiteral("secret"), key, true),
              CryptString(QStringLiteral("secret"), GetCryptKeyTable(), true));
}

TEST_F(PasswordCipher, StoredFormIsRc4UnderTheSha1OfTheKeyInWindows1252)
{
    // Existing stored values depend on this exact form.
    EXPECT_EQ(CryptString(QStringLiteral("p\u00e4ssw\u00f6rd"), "key", true), QStringLiteral("vwsLgkTbVfA="));
    EXPECT_EQ(CryptString(QStringLiteral("vwsLgkTbVfA="), "key", false),
              QStringLiteral("p\u00e4ssw\u00f6rd"));
}

TEST_F(PasswordCipher, BytesDecipherWithTheSameKey)
{
    const QByteArray bytes("\x00\x01\xff secret", 10);
    const QByteArray enciphered = CryptBytes(bytes, "key", true);
    EXPECT_NE(enciphered, bytes);
    EXPECT_EQ(CryptBytes(enciphered, "key", false), bytes);
}

TEST_F(PasswordCipher, BytesUnderTheBuiltInKeyKeepTheirStoredForm)
{
    // Proxy passwords in settings files were written in this form.
    EXPECT_EQ(CryptBytes("proxy", GetCryptKey(), true).toHex(), "3dfa833cc6");
    // The five bytes of "proxy" encipher to five bytes, so the stored form keeps the length.
    EXPECT_EQ(CryptBytes(QByteArray::fromHex("3dfa833cc6"), GetCryptKey(), false), "proxy");
}

TEST_F(PasswordCipher, KeyIsEveryThirdByteOfTheTableAndTheTableASetting)
{
    // Table bytes run from 0 to 99 and are stored as hex, so the setting is read in place of the
    // built-in table.
    QByteArray table(100, '\0');
    for (int index = 0; index < table.size(); ++index)
        table[index] = char(index);
    ASSERT_TRUE(WriteUserRegistryString(QZCryptKeyTableKey, QZCryptKeyTableValue,
                                        QString::fromLatin1(table.toHex())));

    EXPECT_EQ(GetCryptKeyTable(), table);
    const QByteArray key = GetCryptKey();
    // The key takes every third byte from index 1: 1, 4, 7 and on up to 1 + 3 × 31 = 94, 32 bytes
    // in all.
    ASSERT_EQ(key.size(), 32);
    EXPECT_EQ(key[0], 1);
    EXPECT_EQ(key[31], 94);

    // "0102" is hex but only two bytes long, and "zz" is not hex; each makes GetCryptKeyTable
    // raise.
    for (const char* setting : {"0102", "zz"}) {
        ASSERT_TRUE(
            WriteUserRegistryString(QZCryptKeyTableKey, QZCryptKeyTableValue, QString::fromLatin1(setting)));
        EXPECT_THROW(GetCryptKeyTable(), EQZException) << setting;
    }
}

TEST_F(PasswordCipher, BuiltInTableHasItsSizeWithoutTheSetting)
{
    // The built-in table has 100 bytes, and the key derived from it is the same on every call.
    EXPECT_EQ(GetCryptKeyTable().size(), 100);
    EXPECT_EQ(GetCryptKey(), GetCryptKey());
}

TEST_F(PasswordCipher, UnscramblerShiftsByTheKeysAlphabetPosition)
{
    // A character equal to its key character lands on the alphabet's first position, and
    // so does one outside the alphabet under a key byte outside it.
    const QString first = UnscrambleText(QStringLiteral("A"), "A");
    EXPECT_EQ(UnscrambleText(QStringLiteral("\u20ac\u20ac\u20ac"), "\x80"), first.repeated(3));
    EXPECT_EQ(UnscrambleText(QStringLiteral("abc"), "abc"), first.repeated(3));
    EXPECT_NE(UnscrambleText(QStringLiteral("b"), "a"), first);
    // Empty text gives empty text under any key, while an empty key raises EQZAssertion.
    EXPECT_EQ(UnscrambleText(QString(), "k"), QString());
    EXPECT_THROW(UnscrambleText(QStringLiteral("abc"), QByteArray()), EQZAssertion);
}
