#include "emailpasswordcipher.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("0123456789abcdefghijklmnopqrstuv");

TEST(EmailPasswordCipher, EncryptsTheStandardAes256Example)
{
    QByteArray key;
    for (int i = 0; i < 32; ++i)
        key.append(char(i));
    const QByteArray block = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(emailcipher::encryptBlocks(key, block).toHex(), QByteArray("8ea2b7ca516745bfeafc49904b496089"));
    // Each block on its own: two equal blocks give two equal cipher blocks.
    EXPECT_EQ(emailcipher::encryptBlocks(key, block + block).toHex(),
              QByteArray("8ea2b7ca516745bfeafc49904b496089").repeated(2));
}

struct LengthCase
{
    int characters;
    int bytes;
};

class PasswordLengthTest : public ::testing::TestWithParam<LengthCase>
{
};

TEST_P(PasswordLengthTest, PadsToWholeBlocks)
{
    const QString password(GetParam().characters, QLatin1Char('p'));
    EXPECT_EQ(emailcipher::encryptPassword(password, kKey).size(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PasswordLengthTest,
                         ::testing::Values(LengthCase{0, 0}, LengthCase{5, 16}, LengthCase{16, 16},
                                           LengthCase{17, 32}),
                         [](const auto& info) { return "Characters" + std::to_string(info.param.characters); });

TEST(EmailPasswordCipher, ZeroPaddingAndBlocksWithoutChaining)
{
    QByteArray key = kKey.toLatin1();
    const QByteArray padded = QByteArray("secret") + QByteArray(10, '\0');
    EXPECT_EQ(emailcipher::encryptPassword("secret", kKey), emailcipher::encryptBlocks(key, padded));

    const QByteArray first = emailcipher::encryptPassword("0123456789ABCDEF-one", kKey);
    const QByteArray second = emailcipher::encryptPassword("0123456789ABCDEF-two", kKey);
    EXPECT_EQ(first.left(16), second.left(16));
    EXPECT_NE(first.mid(16), second.mid(16));
    EXPECT_NE(emailcipher::encryptPassword("secret", QString(32, QLatin1Char('z'))),
              emailcipher::encryptPassword("secret", kKey));
}

TEST(EmailPasswordCipher, RefusesWrongSizes)
{
    EXPECT_TRUE(emailcipher::encryptBlocks(QByteArray(31, 'k'), QByteArray(16, 'p')).isEmpty());
    EXPECT_TRUE(emailcipher::encryptBlocks(QByteArray(32, 'k'), QByteArray(15, 'p')).isEmpty());
}

} // namespace
